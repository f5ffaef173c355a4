#include "tools/rodeogen.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/workingpicture.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "tools/framedview.h"
#include "tools/palette.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

namespace lumivex {

Rodeogen::Rodeogen(MainServices& main) : ViewToolWindow(main, QStringLiteral("Rodeogen"))
{
    Form_Load();
}

void Rodeogen::Form_Load()
{
    // 1. Size, background, layout and the swatches.
    setWindowTitle(QStringLiteral(" Rode Ogen"));
    sizeTwips(9300, 5700);
    const QColor back = applyBackground();
    buildView({{"Label1", Label1}, {"Label2", Label2}, {"Label3", Label3}},
              QRect(8, 8, 360, 260), QRect(17, 17, 341, 241));
    buildLayout(
        this, {
                  {"Label7", ControlKind::Label, nullptr, 6120, 2130, 1140, 285, QColor(), "Kleurenpalet", Label7},
                  {"Label10", ControlKind::Block, nullptr, 7350, 120, 1080, 360, QColor(120, 0, 0),
                   "Nieuwe oogkleur", Label10},
                  {"Label11", ControlKind::Label, nullptr, 7350, 510, 1850, 285, QColor(),
                   "Oogkleur wijzigen in...", Label11},
                  {"Label4", ControlKind::Block, nullptr, 7350, 900, 1080, 360, QColor(250, 0, 0),
                   "Huidige oogkleur", Label4},
                  {"Label8", ControlKind::Label, nullptr, 7350, 1290, 1850, 285, QColor(), "Huidige Oogkleur", Label8},
                  {"Label13", ControlKind::Label, nullptr, 7350, 1620, 1850, 285, QColor(), "0, 0, 0", Label13},
                  {"Image1", ControlKind::Block, nullptr, 7350, 1980, 1110, 930, QColor(), "Rode ogen", Image1},
                  {"Label5", ControlKind::SunkenFrame, nullptr, 6120, 2970, 3060, 690, back, "Kader oogcircel", Label5},
                  {"ScrollDiameter", ControlKind::HScroll, "Label5", 120, 90, 2820, 255, QColor(),
                   "Grootte oogcircel", ScrollDiameter},
                  {"Label6", ControlKind::Label, "Label5", 120, 390, 2820, 255, QColor(), nullptr, Label6},
                  {"Check1", ControlKind::CheckBox, nullptr, 6120, 3720, 1300, 285, back, "Circulair", Check1},
                  {"WijzigKnop", ControlKind::HoverButton, nullptr, 7500, 3690, 900, 360, QColor(),
                   "Change", WijzigKnop},
                  {"Label12", ControlKind::Label, nullptr, 8460, 3750, 780, 285, QColor(), "Wijzigen", Label12},
                  {"ResetKnop", ControlKind::HoverButton, nullptr, 6120, 4140, 900, 360, QColor(), "Reset", ResetKnop},
                  {"Label9", ControlKind::Label, nullptr, 120, 4530, 6690, 450, QColor(), nullptr, Label9},
                  {"CancelKnop", ControlKind::HoverButton, nullptr, 7080, 4620, 960, 360, QColor(),
                   "Cancel", CancelKnop},
                  {"ExportKnop", ControlKind::HoverButton, nullptr, 8130, 4620, 960, 360, QColor(),
                   "Export", ExportKnop},
              });

    Picture1 = make<ToolPicture>(this, "Picture1");
    Picture1->setAccessibleName(QStringLiteral("Kleurenpalet"));
    placePixels(Picture1, 408, 8, kPaletteWidth, kPaletteHeight);
    Image1->setPixmap(QPixmap::fromImage(redEyesPicture()));
    Label9->setWordWrap(true);

    // 2. The palette.
    Picture1->setImage(drawPalette());

    // 3. The captions.
    Label6->setText(QStringLiteral("Grootte Oogcircel (50)"));
    Label9->setText(QStringLiteral("Selecteer met de muis het midden van het oog, wijzig de grootte van de Oogcircel.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Klik op een kleur uit het kleurenpalet en dan op de button Change voor de wijziging."));

    // 4. The marker and the diameter.
    ScrollDiameter->setRange(20, 100);
    ScrollDiameter->setSingleStep(1);
    ScrollDiameter->setPageStep(1);
    ScrollDiameter->setValue(50);
    Layer = new ShapeOutline(Pic, QStringLiteral("Layer"), ShapeOutline::Shape::Circle);
    Layer->setBorderColour(QColor(255, 0, 0));
    EyeDiameter = 50;
    placeMarker();
    Layer->show();

    // 5. The view shows the copy taken with the layout.
    ScrollPicture();

    connect(ScrollDiameter, &QScrollBar::valueChanged, this, [this] { ScrollDiameter_Change(); });
    connect(Picture1, &ToolPicture::MouseDown, this,
            [this](int b, int s, int x, int y) { Picture1_MouseDown(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseDown, this, [this](int b, int s, int x, int y) { Pic_MouseDown(b, s, x, y); });
    controls::onClick(WijzigKnop, this, [this] { WijzigKnop_Click(); });
    controls::onClick(ResetKnop, this, [this] { ResetKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void Rodeogen::placeMarker()
{
    Layer->place(roundHalfEven(marker_.x()), roundHalfEven(marker_.y()), EyeDiameter, EyeDiameter);
}

void Rodeogen::ScrollDiameter_Change()
{
    EyeDiameter = ScrollDiameter->value();
    Label6->setText(QStringLiteral("Grootte Oogcircel (%1)").arg(EyeDiameter));
    placeMarker();   // from its top-left corner
}

void Rodeogen::Pic_MouseDown(int, int, double x, double y)
{
    // The picture as painted in the view, never the marker above it.
    const int c = pointVb(Pic->image(), roundHalfEven(x), roundHalfEven(y));
    if (c >= 0) {
        setSwatchColour(Label4, c);
        Label13->setText(colourText(c));
    }
    marker_ = QPointF(x - EyeDiameter / 2.0, y - EyeDiameter / 2.0);
    placeMarker();
    const QPoint scroll = view_->scrollPosition();
    EyeLeft = static_cast<float>(marker_.x() + scroll.x());
    EyeTop = static_cast<float>(marker_.y() + scroll.y());
}

void Rodeogen::Picture1_MouseDown(int, int, double x, double y)
{
    const int c = pickPaletteColour(Picture1->image(), x, y);
    if (c < 0)
        return;
    const VbChannels ch = splitVbColor(c);
    Pick = {ch.red, ch.green, ch.blue};
    setSwatchColour(Label10, c);
    Label7->setText(colourText(c));
}

void Rodeogen::WijzigKnop_Click()
{
    const int d = EyeDiameter;
    const double cx = EyeLeft + d / 2.0;
    const double cy = EyeTop + d / 2.0;
    const int colour = swatchColour(Label10);
    if (Check1->isChecked())
        paintEyeRings(BackPic->image(), cx, cy, d, colour, Pick);
    else
        paintEyeDisc(BackPic->image(), cx, cy, d, colour);
    view_->paintViewport();
}

void Rodeogen::ResetKnop_Click()
{
    BackPic->setImage(picture().image());
    view_->paintViewport();
}

} // namespace lumivex
