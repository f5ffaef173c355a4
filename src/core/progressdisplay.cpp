#include "core/progressdisplay.h"

#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/pump.h"
#include "platform/vb.h"

#include <QLabel>

#include <algorithm>

namespace lumivex {
namespace {
constexpr qint64 kRepaintMs = 16;
}

int progressPercent(double value, int max, int previous)
{
    if (max == 0)
        return previous;
    const double product = roundHalfEvenD(value * 100.0);   // nearbyint without the library call
    if (!(product > -2147483648.0 && product < 2147483648.0))
        return previous;
    return static_cast<int>(product) / max;
}

void drawProgressBar(QImage& bar, int percent)
{
    if (percent < 0)
        return;   // a negative percentage draws no visible bar
    // Beyond the bar's own width the boxes are cut off anyway; so is a doubled percentage
    // that would not fit a whole number.
    const int w = static_cast<int>(std::min<qint64>(2 * static_cast<qint64>(percent), bar.width()));
    for (int i = 0; i <= 7; ++i) {
        fillBoxVb(bar, 0, i, w, i + 1, vbRgb(0, 130 + 10 * i, 0));
        fillBoxVb(bar, 0, i + 7, w, i + 8, vbRgb(0, 200 - 10 * i, 0));
    }
}

ProgressDisplay::ProgressDisplay(PictureBox* bar, QLabel* label) : bar_(bar), label_(label)
{
    bar_->setProgressValue(0);
}

void ProgressDisplay::clear()
{
    QImage& img = bar_->image();
    if (img.size() != bar_->size())
        img = QImage(bar_->size(), QImage::Format_RGB32);
    img.fill(bar_->background());
    pending_ = false;
    drawnPercent_ = shownPercent_ = kNothing;
    bar_->setProgressValue(0);
    clockPercent_ = kNothing;
    bar_->update();
    // The first repaint of a run comes one interval after its start: a run shorter than that
    // shows only its end, and spends nothing on the screen meanwhile.
    sinceRepaint_.start();
}

void ProgressDisplay::flush()
{
    if (pending_)
        repaint();
}

void ProgressDisplay::finish()
{
    flush();
    label_->setText(QStringLiteral("100%"));
    bar_->setProgressValue(100);
    label_->repaint();
}

bool ProgressDisplay::clockDue()
{
    // Reading the clock costs more than the rest of a row's report: it is read when the
    // percentage has changed, and otherwise every few calls, so that the events still run
    // while one percent of a slow filter takes long.
    if (percent_ == clockPercent_ && ++callsSinceClock_ < kCallsPerClock)
        return false;
    clockPercent_ = percent_;
    callsSinceClock_ = 0;
    return !sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintMs;
}

void ProgressDisplay::show(double value, int max)
{
    record(value, max);
    if (clockDue()) {
        if (pending_)
            repaint();
        else
            sinceRepaint_.start();
        pumpMessages();
    }
}

void ProgressDisplay::showWithoutPump(double value, int max)
{
    record(value, max);
    if (pending_ && clockDue())
        repaint();
}

void ProgressDisplay::record(double value, int max)
{
    percent_ = progressPercent(value, max, percent_);
    QImage& img = bar_->image();
    if (img.size() != bar_->size()) {
        img = QImage(bar_->size(), QImage::Format_RGB32);
        img.fill(bar_->background());
        drawnPercent_ = kNothing;
    }
    // Drawing a percentage only ever adds columns, so drawing the same one again changes no
    // pixel: most rows of a picture leave the percentage as it was and cost nothing here.
    if (percent_ != drawnPercent_) {
        drawProgressBar(img, percent_);
        drawnPercent_ = percent_;
    }
    if (percent_ != shownPercent_)
        pending_ = true;
}

void ProgressDisplay::repaint()
{
    label_->setText(QString::number(percent_) + u'%');
    bar_->setProgressValue(percent_);
    shownPercent_ = percent_;
    bar_->repaint();
    label_->repaint();
    pending_ = false;
    sinceRepaint_.start();
}

} // namespace lumivex
