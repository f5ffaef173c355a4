#include "tools/histogram.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/mainservices.h"
#include "core/progressdisplay.h"
#include "core/workingpicture.h"
#include "platform/busy.h"
#include "tools/toolpicture.h"

#include <QFrame>
#include <QLabel>

#include <cmath>

namespace lumivex {

Histogram::Histogram(MainServices& main) : PassWindow(main, QStringLiteral("Histogram")) { Form_Load(); }

void Histogram::Form_Load()
{
    sizeTwips(8220, 4500);
    applyBackground();
    // 1. The caption.
    setWindowTitle(QStringLiteral(" Histogram (") + picture().name() + QStringLiteral(")"));
    // 2. The layout.
    buildLayout(
        this, {
                  {"Label1", ControlKind::Block, nullptr, 150, 180, 7860, 3195, QColor(0, 128, 0),
                   "Rand histogram", Label1},
                  {"PicRand", ControlKind::Shape, nullptr, 240, 270, 7665, 3000, QColor(), "Rand grafiek", PicRand},
                  {"Label2", ControlKind::Label, nullptr, 1140, 3570, 5800, 285, QColor(), nullptr, Label2},
                  {"ShowKnop", ControlKind::HoverButton, nullptr, 180, 3510, 870, 330, QColor(), "Show", ShowKnop},
                  {"ExitKnop", ControlKind::HoverButton, nullptr, 7080, 3510, 870, 330, QColor(), "Exit", ExitKnop},
              });
    Pic = make<ToolPicture>(this, "Pic");
    Pic->setAccessibleName(QStringLiteral("Histogram"));
    placeTwips(Pic, 255, 285, kGraphWidthTwips, kGraphHeightTwips);
    Pic->setMouseTracking(true);
    // 3. The empty graph.  4. The read-out.
    QImage graph(Pic->size(), QImage::Format_RGB32);
    drawEmptyHistogram(graph);
    Pic->setImage(graph);
    Label2->setText(QStringLiteral("Level 0 / Waarde 0"));

    controls::onClick(ShowKnop, this, [this] { ShowKnop_Click(); });
    controls::onClick(ExitKnop, this, [this] { ExitKnop_Click(); });
    connect(Pic, &ToolPicture::MouseMove, this,
            [this](int button, int shift, int x, int y) { Pic_MouseMove(button, shift, x * 15.0, y * 15.0); });
}

void Histogram::ShowKnop_Click()
{
    Pass pass(*this);
    if (!pass)
        return;   // a count is running
    mainWindow().progress().clear();
    const QImage& working = picture().image();
    const int last = working.height() - 1;
    bool counted;
    {
        WaitCursor wait;
        counted = ShowHistogram(working, counts_, [this, last](int y) {
            progressSink().show(y, last);
            return !stopRequested();
        });
    }
    if (!counted)
        return;   // the window closes
    BarScale = ComputeBarScale(counts_);
    DrawHistogram(Pic->image(), counts_, BarScale);
    Pic->update();
    Label2->setText(QStringLiteral("Beweeg de muis over het Histogram voor de waardes."));
}

void Histogram::ExitKnop_Click() { reject(); }

void Histogram::Pic_MouseMove(int, int, double x, double)
{
    const double level = std::floor(x / 30.0);
    if (level < 0 || level > 255)
        return;
    const int i = static_cast<int>(level);
    Label2->setText(QStringLiteral("Kleurwaarde %1 heeft %2 Pixels / Totaal aantal pixels : %3")
                        .arg(i)
                        .arg(counts_.LevelCount[static_cast<std::size_t>(i)])
                        .arg(counts_.PixelTotal));
}

} // namespace lumivex
