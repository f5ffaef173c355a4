#include "slideshow/slidetick.h"

#include "controls/form.h"
#include "picture/pictureio.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/random.h"
#include "platform/vb.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace lumivex {
namespace {

constexpr int kTwipsPerPixel = 15;

// The picture as the show keeps it: 32 bits, transparent parts on the show's background.
QImage onBackground(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return toWorkingFormat(picture);
    QImage out(picture.size(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(slideshowBackground());
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

} // namespace

QColor slideshowBackground() { return QColor(20, 20, 40); }

QImage waitingPicture()
{
    QImage img(90, 35, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);   // text sized at 96 pixels an inch
    img.setDotsPerMeterY(3780);
    img.fill(slideshowBackground());
    QPainter p(&img);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Wait..."));
    return img;
}

QSize coverScreen(QWidget* window, const QScreen* screen)
{
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    window->setGeometry(area);
    window->setWindowState(Qt::WindowFullScreen);
    setControlBackground(window, slideshowBackground());
    return QSize(area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel);
}

void styleCounterLabel(QLabel* label)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    label->setFont(font);
    setDesignedText(label, QColor(90, 90, 110));
}

QRect SlideGeometry::pixels() const
{
    const int w = roundHalfEven(width / kTwipsPerPixel);
    const int h = roundHalfEven(static_cast<double>(height) / kTwipsPerPixel);
    return QRect(roundHalfEven(left / kTwipsPerPixel), roundHalfEven(static_cast<double>(top) / kTwipsPerPixel),
                 std::max(w, 0), std::max(h, 0));
}

SlideGeometry slideGeometry(QSize screenTwips, QSize picture)
{
    SlideGeometry g;
    g.height = screenTwips.height() - 2400;
    const float ratio = picture.height() > 0 ? static_cast<float>(static_cast<double>(picture.width()) / picture.height())
                                             : 0.0f;
    g.width = static_cast<double>(ratio) * g.height;
    if (g.width > screenTwips.width())
        g.width = screenTwips.width() - 1200;
    g.left = screenTwips.width() / 2.0 - g.width / 2.0;
    return g;
}

int drawTransitionEffect()
{
    random::reseed(static_cast<std::uint32_t>(clock().now().time().msecsSinceStartOfDay()));
    const int effect = static_cast<int>(kTransitionEffectCount * static_cast<double>(random::next()) + 1);
    return std::clamp(effect, 1, kTransitionEffectCount);
}

QString slideCounterText(int index, int count)
{
    return QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count);
}

TickResult slideTick(SlideControls& c, const QStringList& paths, int& itemCounter, int wrapCount)
{
    BusyGuard guard;
    if (!guard)
        return TickResult::Busy;
    const int count = static_cast<int>(paths.size());
    if (count == 0 || !c.Picture1)
        return TickResult::Unreadable;

    // The next picture that can be read, at most once round the list.
    int index = itemCounter >= 0 && itemCounter < count ? itemCounter : 0;
    // Read no larger than the largest slide the screen takes: the screen's width by the slide
    // height (a JPEG is then decoded at the smallest reduction that still covers it).
    const QSize largestSlide(c.screenTwips.width() / kTwipsPerPixel, slideGeometry(c.screenTwips, {1, 1}).pixels().height());
    QImage back;
    QSize ownSize;
    for (int tried = 0; tried < count && back.isNull(); ++tried) {
        const PictureLoad load = loadPictureReduced(paths[index], largestSlide);
        if (load.ok() && !load.image.isNull()) {
            back = onBackground(load.image);   // null when there is no memory to convert it
            ownSize = load.fullSize.isValid() ? load.fullSize : load.image.size();
        }
        if (back.isNull())
            index = (index + 1) % count;
    }
    if (back.isNull())
        return TickResult::Unreadable;
    c.BackPic = std::move(back);
    c.backPicSize = ownSize;

    const QRect box = slideGeometry(c.screenTwips, c.backPicSize).pixels();
    c.Picture1->setGeometry(box);
    const int effect = drawTransitionEffect();
    if (c.Label1) {
        c.Label1->setText(slideCounterText(index, count));
        c.Label1->adjustSize();
    }

    // The picture scaled to fill the slide.
    QImage slide(box.size(), QImage::Format_RGB32);
    if (!slide.isNull()) {
        slide.fill(slideshowBackground());
        renderCall(slide, c.BackPic,
                   {{0, 0, static_cast<double>(box.width()), static_cast<double>(box.height())},
                    {0, 0, static_cast<double>(c.BackPic.width()), static_cast<double>(c.BackPic.height())}});
    }
    c.ShowPic = std::move(slide);
    c.Picture1->clearImage();

    if (!runTransition(*c.Picture1, c.ShowPic, effect, c.hooks))
        return TickResult::Stopped;

    int next = index + 1;
    if (next == (wrapCount < 0 ? count : wrapCount) || next >= count)
        next = 0;
    itemCounter = next;
    return TickResult::Shown;
}

} // namespace lumivex
