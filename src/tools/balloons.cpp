#include "tools/balloons.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "platform/picturebox.h"
#include "platform/vb.h"
#include "tools/framedview.h"
#include "tools/palette.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace lumivex {

Balloons::Balloons(MainServices& main) : ViewToolWindow(main, QStringLiteral("Balloons"))
{
    Form_Load();
}

void Balloons::Form_Load()
{
    // 1. Size, background, layout and the swatches.
    setWindowTitle(QStringLiteral(" Tekst Balloons"));
    sizeTwips(9300, 5700);
    const QColor back = applyBackground();
    buildView({{"Label1", Label1}, {"Label2", Label2}, {"Label3", Label3}},
              QRect(8, 8, 360, 260), QRect(17, 17, 341, 241));
    buildLayout(
        this, {
                  {"Label4", ControlKind::Block, nullptr, 6120, 120, 660, 360, QColor(230, 230, 0),
                   "Achtergrondkleur", Label4},
                  {"Label10", ControlKind::Block, nullptr, 6900, 120, 660, 375, QColor(60, 60, 60),
                   "Randkleur", Label10},
                  {"Label7", ControlKind::Label, nullptr, 6120, 2610, 1140, 285, QColor(), "Achtergrond", Label7},
                  {"Label5", ControlKind::SunkenFrame, nullptr, 7290, 600, 1950, 690, back, "Kader ronde hoek", Label5},
                  {"ScrollDikte", ControlKind::HScroll, "Label5", 90, 90, 1770, 255, QColor(),
                   "Grootte ronde hoek", ScrollDikte},
                  {"Label6", ControlKind::Label, "Label5", 45, 390, 1880, 255, QColor(), nullptr, Label6},
                  {"Label8", ControlKind::Label, nullptr, 7350, 1410, 700, 285, QColor(), nullptr, Label8},
                  {"Combo1", ControlKind::EditCombo, nullptr, 8100, 1380, 690, 315, QColor(200, 200, 200),
                   "Lijndikte", Combo1},
                  {"Option1_0", ControlKind::Option, nullptr, 7350, 1800, 1830, 285, back,
                   "Pijl rechtsonder", Option1[0]},
                  {"Option1_1", ControlKind::Option, nullptr, 7350, 2100, 1830, 285, back,
                   "Pijl linksboven", Option1[1]},
                  {"Option1_2", ControlKind::Option, nullptr, 7350, 2400, 1830, 285, back,
                   "Circels rechtsonder", Option1[2]},
                  {"Option1_3", ControlKind::Option, nullptr, 7350, 2700, 1830, 285, back,
                   "Circels linksboven", Option1[3]},
                  {"Image1", ControlKind::Block, nullptr, 7350, 3060, 1515, 1200, QColor(), "Voorbeeld ballon", Image1},
                  {"Label9", ControlKind::Label, nullptr, 120, 4530, 6600, 450, QColor(), nullptr, Label9},
                  {"CancelKnop", ControlKind::HoverButton, nullptr, 7080, 4620, 960, 360, QColor(),
                   "Cancel", CancelKnop},
                  {"ExportKnop", ControlKind::HoverButton, nullptr, 8130, 4620, 960, 360, QColor(),
                   "Export", ExportKnop},
              });
    Label4->setToolTip(QStringLiteral(" Achtergrondkleur "));
    Label10->setToolTip(QStringLiteral(" Randkleur "));

    Pic->setCursor(Qt::CrossCursor);
    Picture1 = make<ToolPicture>(this, "Picture1");
    Picture1->setAccessibleName(QStringLiteral("Kleurenpalet"));
    placePixels(Picture1, 408, 40, kPaletteWidth, kPaletteHeight);
    Layer = new ShapeOutline(Pic, QStringLiteral("Layer"));
    Layer->setBorderColour(QColor(255, 0, 0));
    Layer->hide();
    for (int i = 0; i < 4; ++i)
        Ballon[static_cast<std::size_t>(i)] = balloonPreview(i);
    Label9->setWordWrap(true);

    // 2. The palette.
    Picture1->setImage(drawPalette());

    // 3. Captions.
    Label7->setText(QStringLiteral("Achtergrond"));
    Picture1->setToolTip(QStringLiteral(" Linkermuisknop is achtergrondkleur, rechter is randkleur. "));
    ScrollDikte->setRange(20, 99);
    ScrollDikte->setSingleStep(1);
    ScrollDikte->setPageStep(1);
    ScrollDikte->setValue(30);
    Label6->setText(QStringLiteral("Grootte ronde hoek(30)"));

    // 4. The line widths.
    Combo1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Combo1->setCurrentIndex(1);
    Label8->setText(QStringLiteral("Lijndikte"));

    // 5. The options and the help text.
    Option1[0]->setChecked(true);
    Image1->setPixmap(QPixmap::fromImage(Ballon[0]));
    Label9->setText(QStringLiteral("Selecteer een achergrondkleur, randkleur, grootte van de hoek, pijlrichting en lijndikte.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Teken dan met ingedrukte linkermuisknop een rechthoek over de afbeelding heen."));

    // 6.
    CornerSize = 30;
    PointerStyle = 0;

    // 7. The view shows the copy taken with the layout.
    ScrollPicture();

    for (int i = 0; i < 4; ++i)
        connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(ScrollDikte, &QScrollBar::valueChanged, this, [this] { ScrollDikte_Change(); });
    connect(Picture1, &ToolPicture::MouseDown, this,
            [this](int b, int s, int x, int y) { Picture1_MouseDown(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseDown, this, [this](int b, int s, int x, int y) { Pic_MouseDown(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseMove, this, [this](int b, int s, int x, int y) { Pic_MouseMove(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseUp, this, [this](int b, int s, int x, int y) { Pic_MouseUp(b, s, x, y); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void Balloons::Option1_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    Image1->setPixmap(QPixmap::fromImage(Ballon[static_cast<std::size_t>(index)]));
    PointerStyle = index;
}

void Balloons::ScrollDikte_Change()
{
    CornerSize = ScrollDikte->value();
    Label6->setText(QStringLiteral("Grootte ronde hoek(%1)").arg(CornerSize));
}

void Balloons::Picture1_MouseDown(int button, int, double x, double y)
{
    const int c = pickPaletteColour(Picture1->image(), x, y);
    if (c < 0)
        return;
    setSwatchColour(button == 1 ? Label4 : Label10, c);
    Label7->setText(colourText(c));
}

void Balloons::showBand()
{
    const QRect r = band_.outline();
    Layer->place(r.x(), r.y(), r.width(), r.height());
    Layer->setVisible(band_.visible());
}

void Balloons::Pic_MouseDown(int button, int, double x, double y)
{
    band_.press(button, x, y);
    if (button == 1)
        showBand();
}

void Balloons::Pic_MouseMove(int button, int, double x, double y)
{
    if (band_.visible() && band_.move(button, x, y))
        showBand();
}

int Balloons::lineWidth() const
{
    const int w = roundHalfEven(val(Combo1->currentText()));
    return std::max(w, 1);
}

BalloonStyle Balloons::style() const
{
    BalloonStyle s;
    s.fill = swatchColour(Label4);
    s.border = swatchColour(Label10);
    s.lineWidth = lineWidth();
    s.cornerSize = CornerSize;
    s.pointerStyle = PointerStyle;
    return s;
}

void Balloons::Pic_MouseUp(int button, int, double x, double y)
{
    const double sx = band_.startX();
    const int sy = band_.startY();
    // The band as a last move at the release point would leave it.
    if (button == 1 && band_.visible())
        band_.move(1, x, y);
    if (button == 1 && band_.visible() && x > sx && y > sy) {
        const QPoint scroll = view_->scrollPosition();
        const QRect band = band_.outline();
        const double x1 = sx + scroll.x();
        const int y1 = sy + scroll.y();
        const double x2 = x1 + band.width();
        const int y2 = y1 + band.height();
        drawBalloon(BackPic->image(), roundHalfEven(x1), y1, roundHalfEven(x2), y2, style());
    }
    band_.release();
    Layer->hide();
    view_->paintViewport();
}

} // namespace lumivex
