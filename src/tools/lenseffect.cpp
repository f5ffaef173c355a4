#include "tools/lenseffect.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/workingpicture.h"
#include "platform/picturebox.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <QTransform>

#include <cmath>

namespace lumivex {
namespace {

// The accessible names of the pad's buttons without a caption.
const char* const kPadNames[12] = {"Linksboven", "Omhoog", "Rechtsboven", "Links", "Selectie Verwijderen", "Rechts",
                                   "Linksonder", "Omlaag", "Rechtsonder", "Flip Horizontaal", "Flip Vertikaal",
                                   "Reset Afbeelding"};

} // namespace

QImage padArrow(int index)
{
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(QColor(0, 255, 0));   // the buttons' mask colour: transparent
    if (index < 0 || index > 8 || index == 4)
        return img;
    const int dx = index % 3 - 1;
    const int dy = index / 3 - 1;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(12, 12);
    p.rotate(std::atan2(double(dy), double(dx)) * 180.0 / M_PI);
    // An arrow pointing to the right, turned to its direction.
    const QPolygonF arrow({{-9, -3}, {2, -3}, {2, -8}, {10, 0}, {2, 8}, {2, 3}, {-9, 3}});
    p.setPen(QPen(QColor(0, 90, 0), 1));
    p.setBrush(QColor(0, 170, 0));
    p.drawPolygon(arrow);
    return img;
}

Lenseffect::Lenseffect(MainServices& main) : ViewToolWindow(main, QStringLiteral("Lenseffect"))
{
    Form_Load();
}

void Lenseffect::Form_Load()
{
    // The frame's steps 1 to 3; this window is laid out in pixels.
    setWindowTitle(QStringLiteral(" Clone"));
    sizeTwips(11100, 6900);
    applyBackground();
    buildView({{"Label3", Label3}, {"Label6", Label6}, {"Label7", Label7}},
              QRect(10, 10, 540, 340), QRect(17, 17, 525, 325), 2);
    Pic->setBackground(Qt::white);
    buildLayout(
        this,
        {
            {"Label8", ControlKind::Label, nullptr, 10, 384, 540, 48, QColor(), nullptr, Label8},
            {"Label1", ControlKind::Block, nullptr, 596, 262, 130, 25, QColor(120, 120, 120),
             "Kader verplaatsing", Label1},
            {"HScrSize", ControlKind::HScroll, nullptr, 600, 266, 122, 17, QColor(), "Verplaatsing", HScrSize},
            {"Label4", ControlKind::Label, nullptr, 596, 292, 140, 20, QColor(), nullptr, Label4},
            {"CancelKnop", ControlKind::HoverButton, nullptr, 596, 400, 60, 22, QColor(), "Cancel", CancelKnop},
            {"ExportKnop", ControlKind::HoverButton, nullptr, 664, 400, 60, 22, QColor(), "Export", ExportKnop},
        },
        Units::Pixels);
    HScrSize->setRange(1, 10);
    HScrSize->setSingleStep(1);
    HScrSize->setPageStep(1);
    HScrSize->setValue(2);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // 1. The texts.
    Label4->setText(QStringLiteral("Verplaatsing (2) Pixels"));
    Label8->setText(QStringLiteral("Maak met ingedrukte linkermuisknop een rechthoek over het gedeelte van de afbeelding ") +
                    QStringLiteral("dat u wilt copyeren, druk dan op één van de buttons om de selectie te verplaatsen, ") +
                    QStringLiteral("verwijderen, horizontaal of vertikaal te copyeren."));

    // 2. The pad: a 3 x 3 block 32 pixels apart, and a row of three below it.
    for (int i = 0; i < 12; ++i) {
        auto* k = new controls::VistaButton(this, QStringLiteral("Knop_%1").arg(i));
        k->setObjectName(QStringLiteral("Knop_%1").arg(i));
        k->setCaption(QString());
        const int left = i < 9 ? 600 + 32 * (i % 3) : 600 + 32 * (i - 9);
        const int top = i < 9 ? 90 + 32 * (i / 3) : 216;
        placePixels(k, left, top, 30, 30);
        k->setAccessibleName(QString::fromUtf8(kPadNames[i]));
        if (i < 9 && i != 4) {
            k->setPictures(1);
            k->setUseMaskColor(true);
            k->setPicture(padArrow(i));
        }
        Knop[static_cast<std::size_t>(i)] = k;
        controls::onClick(k, this, [this, i] { Knop_Click(i); });
    }
    Knop[4]->setToolTip(QStringLiteral(" Selectie Verwijderen "));
    Knop[9]->setCaption(QStringLiteral("Hor"));
    Knop[9]->setToolTip(QStringLiteral(" Flip Horizontaal "));
    Knop[10]->setCaption(QStringLiteral("Ver"));
    Knop[10]->setToolTip(QStringLiteral(" Flip Vertikaal "));
    Knop[11]->setCaption(QStringLiteral("Res"));
    Knop[11]->setToolTip(QStringLiteral(" Reset Afbeelding "));

    // The band: dotted in the window-text colour, hidden, of its designed size.
    Layer = new ShapeOutline(Pic, QStringLiteral("Layer"));
    Layer->setBorderColour(Qt::black);
    Layer->setDotted(true);
    Layer->place(0, 0, designedBand_.width(), designedBand_.height());
    Layer->hide();

    // 3. The view shows the copy taken with the layout.
    ScrollPicture();

    connect(HScrSize, &QScrollBar::valueChanged, this, [this] { HScrSize_Change(); });
    connect(Pic, &ToolPicture::MouseDown, this, [this](int b, int s, int x, int y) { Pic_MouseDown(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseMove, this, [this](int b, int s, int x, int y) { Pic_MouseMove(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseUp, this, [this](int b, int s, int x, int y) { Pic_MouseUp(b, s, x, y); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

QSize Lenseffect::bandSize() const { return Layer->size(); }

void Lenseffect::HScrSize_Change()
{
    Label4->setText(QStringLiteral("Verplaatsing (%1) Pixels").arg(HScrSize->value()));
}

void Lenseffect::showBand()
{
    const QRect r = band_.outline();
    Layer->place(r.x(), r.y(), r.width(), r.height());
    Layer->show();
}

void Lenseffect::Pic_MouseDown(int button, int, double x, double y)
{
    band_.press(button, x, y);
    if (button == 1)
        showBand();
}

void Lenseffect::Pic_MouseMove(int button, int, double x, double y)
{
    if (band_.visible() && band_.move(button, x, y))
        showBand();
}

void Lenseffect::Pic_MouseUp(int button, int, double x, double y)
{
    const QPoint scroll = view_->scrollPosition();
    stamp_.OriginLeft = band_.startX() + scroll.x();
    stamp_.OriginTop = band_.startY() + scroll.y();
    if (button == 1 && band_.visible() && x > band_.startX() && y > band_.startY()) {
        // A valid release counts as a last move to the release point.
        band_.move(1, x, y);
        showBand();
        stamp_.take(BackPic->image(), stamp_.OriginLeft, stamp_.OriginTop, bandSize());
    }
    // The band stays on the view until the next left press.
    view_->paintViewport();
}

void Lenseffect::Knop_Click(int index)
{
    if (index < 0 || index > 11)
        return;
    if (index == 11) {
        const QImage& working = picture().image();
        if (!working.isNull())
            BackPic->setImage(working);
        stamp_.resetPosition();
    } else {
        stamp_.click(index, HScrSize->value(), BackPic->image(), bandSize());
    }
    view_->paintViewport();
}

} // namespace lumivex
