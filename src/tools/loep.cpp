#include "tools/loep.h"

#include "controls/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "tools/magnifier.h"
#include "tools/shapes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace lumivex {

Loep::Loep(MainServices& main) : ToolWindow(main, QStringLiteral("Loep")) { Form_Load(); }

void Loep::Form_Load()
{
    // 1, 2. Placed beside the main window, then the frame's size and colour.
    move(mainWindow().window()->pos() + QPoint(9900 / 15, 5400 / 15));
    sizeTwips(3165, 3465);
    const QColor back = applyBackground();
    setWindowTitle(QStringLiteral("Loep"));

    // 3. The layout.
    buildLayout(this, {
        {"BackKnop", ControlKind::Button, nullptr, 0, 0, 3120, 3045, back, nullptr, BackKnop},
        {"LoepRand", ControlKind::Frame, nullptr, 120, 120, 2415, 2415, QColor(), nullptr, LoepRand},
        {"Picture1", ControlKind::Frame, nullptr, 2625, 120, 360, 2415, QColor(), nullptr, Picture1},
        {"VScroll1", ControlKind::VScroll, "Picture1", 0, 0, 300, 2355, QColor(), nullptr, VScroll1},
    });
    BackKnop->setFocusPolicy(Qt::NoFocus);
    BackKnop->setAccessibleName(QStringLiteral("Achtergrond"));
    LoepRand->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LoepRand->setLineWidth(2);
    VScroll1->setRange(1, 19);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(2);
    VScroll1->setAccessibleName(QStringLiteral("Vergroting"));

    LoepPic = make<PictureBox>(LoepRand, "LoepPic");
    LoepPic->setBackground(kMagnifierBackground);
    LoepPic->setAccessibleName(QStringLiteral("Vergroot beeld"));
    placePixels(LoepPic, 2, 2, kMagnifierSide, kMagnifierSide);
    const QColor windowText = palette().color(QPalette::WindowText);
    Line1 = new LineShape(LoepPic, QStringLiteral("Line1"), {70, 81}, {92, 81}, windowText);
    Line2 = new LineShape(LoepPic, QStringLiteral("Line2"), {81, 70}, {81, 92}, windowText);

    Picture2 = make<PictureBox>(this, "Picture2");
    placeTwips(Picture2, 120, 2610, 2865, 315);
    Picture2->setBackground(QColor(200, 200, 220));
    // 4.
    printReadOut(QStringLiteral("Color"), QPoint(2, 1));

    LoepTimer = new QTimer(this);
    LoepTimer->setObjectName(QStringLiteral("LoepTimer"));
    LoepTimer->setInterval(25);
    connect(LoepTimer, &QTimer::timeout, this, &Loep::LoepTimer_Timer);
    LoepTimer->start();
}

void Loep::printReadOut(const QString& text, QPoint at)
{
    QImage strip(Picture2->size(), QImage::Format_RGB32);
    if (strip.isNull())
        return;
    strip.fill(Picture2->background());
    strip.setDotsPerMeterX(3780);
    strip.setDotsPerMeterY(3780);
    {
        QPainter p(&strip);
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(9);
        p.setFont(arial);
        p.setPen(QColor(20, 20, 20));
        p.drawText(at + QPoint(0, QFontMetrics(arial, &strip).ascent()), text);
    }
    Picture2->setImage(strip);
    Picture2->setAccessibleName(text);
    readOut_ = text;
}

void Loep::LoepTimer_Timer()
{
    // z is read at every tick.
    const MagnifierFrame f = magnifierTick(screenSource(), VScroll1->value(), LoepPic->size());
    if (!f.picture.isNull())
        LoepPic->setImage(f.picture);
    printReadOut(f.text, QPoint(3, 1));
}

} // namespace lumivex
