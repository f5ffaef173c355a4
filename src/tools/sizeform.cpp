#include "tools/sizeform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/infolines.h"
#include "core/mainservices.h"
#include "core/workingpicture.h"
#include "core/screencapture.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "tools/scalebar.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <vector>

namespace lumivex {
namespace {

const QColor kGrey(150, 150, 150);
const QColor kTextsOff(220, 220, 190);
const QColor kTextsOn(220, 220, 250);
const QColor kBarText(230, 230, 250);

// The status bar holds the size at its left and the instruction, aligned right, at its right:
// the size's box ends with its text, and the instruction may take the rest of the bar.
void showSize(QLabel* size, QLabel* instruction, const QString& text)
{
    size->setText(text);
    const int right = instruction->geometry().right();
    size->resize(size->sizeHint().width(), size->height());
    instruction->setGeometry(QRect(QPoint(std::min(size->geometry().right() + 8, right), instruction->y()),
                                   QPoint(right, instruction->geometry().bottom())));
}

} // namespace

SizeForm::SizeForm(MainServices& main) : ToolWindow(main, QStringLiteral("SizeForm"))
{
    Form_Load();
}

SizeForm::~SizeForm() = default;

void SizeForm::Form_Load()
{
    // 1. The whole screen, without border or title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect sg = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    setGeometry(sg);
    setFixedSize(sg.size());
    setAccessibleName(QStringLiteral("Bijknippen"));
    const QColor back = applyBackground();

    // 2. The layout against the screen's size.
    const int SW = sg.width() * 15;
    const int SH = sg.height() * 15;
    const int f2w = SW - 2835;
    const int f2h = SH - 990;
    const int f3w = SW - 285;
    const int f3h = 750;
    const int l3w = f3w - 2400;
    const std::vector<LayoutRow> rows{
        {"Frame1", ControlKind::Frame, nullptr, 150, 90, 2400, 6000, back, nullptr, Frame1},
        {"Label8", ControlKind::Label, "Frame1", 120, 300, 2160, 480, QColor(0, 0, 0), nullptr, Label8},
        {"ProcentScroll", ControlKind::HScroll, "Frame1", 180, 390, 2040, 300, QColor(), nullptr, ProcentScroll},
        {"Label9", ControlKind::Label, "Frame1", 180, 900, 2040, 285, QColor(), "Grootte : 100%", Label9},
        {"Check1", ControlKind::CheckBox, "Frame1", 180, 1500, 2040, 285, back, "Vaste afmeting", Check1},
        {"Text1", ControlKind::Text, "Frame1", 180, 1950, 900, 315, QColor(), "400", Text1},
        {"Label1", ControlKind::Label, "Frame1", 1200, 1980, 1100, 285, QColor(), "Breedte", Label1},
        {"Text2", ControlKind::Text, "Frame1", 180, 2400, 900, 315, QColor(), "300", Text2},
        {"Label5", ControlKind::Label, "Frame1", 1200, 2430, 1100, 285, QColor(), "Hoogte", Label5},
        {"Label13", ControlKind::Label, "Frame1", 180, 6000 - 360, 2160, 285, QColor(), "Coordinaten", Label13},
        {"Frame4", ControlKind::Frame, nullptr, 150, 6150, 2400, std::max(600, SH - 7050), back, nullptr, Frame4},
        {"ResetKnop", ControlKind::HoverButton, "Frame4", 120, 240, 900, 360, QColor(), "Reset", ResetKnop},
        {"Label4", ControlKind::Label, "Frame4", 1095, 300, 1290, 285, QColor(), "Orginele grootte", Label4},
        {"Frame2", ControlKind::Frame, nullptr, 2700, 90, f2w, f2h, back, nullptr, Frame2},
        {"Label2", ControlKind::Label, "Frame2", 180, 240, f2w - 330, f2h - 390, kGrey, nullptr, Label2},
        {"Frame3", ControlKind::Frame, nullptr, 150, SH - 870, f3w, f3h, back, nullptr, Frame3},
        {"Label3", ControlKind::Label, "Frame3", 150, 240, l3w, f3h - 375, QColor(30, 30, 50), nullptr, Label3},
        {"Label7", ControlKind::Label, "Frame3", 300, 300, l3w / 2 - 300, 285, QColor(), nullptr, Label7},
        // The instruction sits at the right of the dark bar, clear of the buttons.
        {"Label14", ControlKind::Label, "Frame3", 150 + l3w / 2, 300, l3w / 2 - 150, 285, QColor(),
         "Selecteer met ingedrukte linkermuisknop een rechthoek t.b.v. copy afbeelding.", Label14},
        {"CancelKnop", ControlKind::HoverButton, "Frame3", f3w - 2070, 240, 960, 360, QColor(), "Cancel", CancelKnop},
        {"OkKnop", ControlKind::HoverButton, "Frame3", f3w - 1080, 240, 900, 360, QColor(), "Export", OkKnop},
    };
    buildLayout(this, rows);

    Pic1 = make<ToolPicture>(Frame2, "Pic1");
    Pic1->setAccessibleName(QStringLiteral("Afbeelding"));
    Pic1->setBackground(kGrey);
    placeTwips(Pic1, 270, 330, f2w - 540, f2h - 600);
    fullView_ = Pic1->size();
    Label2->setAccessibleName(QStringLiteral("Achtergrond"));
    Label8->setAccessibleName(QStringLiteral("Achtergrond schuifbalk"));
    Label3->setAccessibleName(QStringLiteral("Achtergrond statusbalk"));
    for (QLabel* l : {Label7, Label14})
        setControlText(l, kBarText);
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8->setText({});

    Shape1 = new ShapeOutline(this, QStringLiteral("Shape1"));
    Shape1->setBorderColour(QColor(192, 0, 0));
    Shape1->setBorderWidth(2);
    Shape1->place(15 / 15, 15 / 15, (SW - 15) / 15, (SH - 15) / 15);

    // The scale bar: 30 (150 %) at its left end, 1 (5 %) at its right end.
    setUpScaleBar(ProcentScroll, 30, 1, 20);
    ProcentScroll->setAccessibleName(QStringLiteral("Grootte"));

    // 3. The fixed size is off.
    Text1->setAccessibleName(QStringLiteral("Breedte"));
    Text2->setAccessibleName(QStringLiteral("Hoogte"));
    Check1_Click();

    // 4. The band.
    Layer = new ShapeOutline(Pic1, QStringLiteral("Layer"));
    Layer->setBorderColour(Qt::white);
    Layer->setDotted(true);
    Layer->hide();

    // 5. The copies and the view.
    state_ = std::make_unique<CropScale>(picture().image(), fullView_);
    showResult();
    // 6.
    showSize(Label7, Label14, CropScale::sizeText(state_->original().size()));

    connect(ProcentScroll, &QScrollBar::valueChanged, this, [this] { ProcentScroll_Change(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Pic1, &ToolPicture::MouseDown, this, &SizeForm::Pic1_MouseDown);
    connect(Pic1, &ToolPicture::MouseMove, this, &SizeForm::Pic1_MouseMove);
    connect(Pic1, &ToolPicture::MouseUp, this, &SizeForm::Pic1_MouseUp);
    controls::onClick(ResetKnop, this, [this] { ResetKnop_Click(); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void SizeForm::showResult()
{
    // The view holds only the block it shows: never the whole result.
    const QSize view = state_->viewSize();
    Pic1->resize(view);
    const QImage& r = state_->result();
    const QRect block = QRect(QPoint(0, 0), view).intersected(r.rect());
    QImage shown(block.size(), QImage::Format_RGB32);
    if (!shown.isNull())
        for (int y = 0; y < block.height(); ++y)
            std::memcpy(shown.scanLine(y), r.constScanLine(y), static_cast<std::size_t>(block.width()) * 4);
    Pic1->setImage(shown);
}

void SizeForm::ProcentScroll_Change()
{
    const int v = ProcentScroll->value();
    Label9->setText(QStringLiteral("Grootte : %1%").arg(v * 5));
    const QString error = state_->scale(v);
    if (!error.isEmpty()) {
        showMessage(error, MsgIcon::Warning, this);
        return;
    }
    showResult();
    showSize(Label7, Label14, CropScale::sizeText(QSize(state_->ScaledWidth, state_->ScaledHeight)));
}

void SizeForm::Check1_Click()
{
    const bool on = Check1->isChecked();
    for (QLineEdit* t : {Text1, Text2}) {
        t->setEnabled(on);
        setControlBase(t, on ? kTextsOn : kTextsOff);
    }
}

std::optional<QSize> SizeForm::fixedSize() const
{
    const auto w = CropScale::fixedSide(Text1->text());
    const auto h = CropScale::fixedSide(Text2->text());
    if (!w || !h)
        return std::nullopt;
    return QSize(*w, *h);
}

void SizeForm::Pic1_MouseDown(int button, int, int x, int y)
{
    band_.press(button, x, y);
    if (button != 1)
        return;
    if (Check1->isChecked()) {
        const QSize fixed = fixedSize().value_or(QSize(0, 0));
        Layer->place(x, y, fixed.width(), fixed.height());
        SelectionWidth = static_cast<float>(fixed.width() * 15);
        SelectionHeight = fixed.height() * 15;
    } else {
        Layer->place(band_.outline().x(), band_.outline().y(), 0, 0);
    }
    Layer->show();
}

void SizeForm::Pic1_MouseMove(int button, int, int x, int y)
{
    Label13->setText(QStringLiteral("Co\u00f6r. %1 x %2 Pixels").arg(x).arg(y));
    if (button != 1 || !band_.visible())
        return;
    if (Check1->isChecked()) {
        const QSize fixed = fixedSize().value_or(QSize(0, 0));
        Layer->place(x, y, fixed.width(), fixed.height());
        SelectionWidth = static_cast<float>(fixed.width() * 15);
        SelectionHeight = fixed.height() * 15;
        return;
    }
    Label13->setText(QStringLiteral("Size %1 x %2 Pixels")
                         .arg(shortestNumber(x - band_.startX()))
                         .arg(y - band_.startY()));
    band_.move(button, x, y);
    const QRect o = band_.outline();
    Layer->place(o.x(), o.y(), o.width(), o.height());
    SelectionWidth = static_cast<float>((band_.raisedX() - band_.startX()) * 15);
    SelectionHeight = (band_.raisedY() - band_.startY()) * 15;
}

void SizeForm::Pic1_MouseUp(int button, int, int x, int y)
{
    const bool held = band_.visible();
    Layer->hide();
    band_.release();
    if (button != 1 || !held)
        return;
    if (Check1->isChecked()) {
        const auto fixed = fixedSize();
        if (!fixed) {
            showMessage(CropScale::fixedSizeMessage(), MsgIcon::Warning, this);
            return;
        }
        SelectionWidth = static_cast<float>(fixed->width() * 15);
        SelectionHeight = fixed->height() * 15;
        doCrop(QPoint(x, y), *fixed);
        return;
    }
    if (x > band_.startX() && y > band_.startY()) {
        // The selection reaches to the release point, also when no move came before it.
        SelectionWidth = static_cast<float>((x - band_.startX()) * 15);
        SelectionHeight = (y - band_.startY()) * 15;
        const QSize size(static_cast<int>(SelectionWidth / 15), SelectionHeight / 15);
        doCrop(QPoint(static_cast<int>(band_.startX()), band_.startY()), size);
    }
}

void SizeForm::doCrop(QPoint source, QSize size)
{
    const QString error = state_->crop(source, size);
    if (!error.isEmpty()) {
        showMessage(error, MsgIcon::Warning, this);
        return;
    }
    showResult();
    showSize(Label7, Label14, CropScale::sizeText(size));
}

void SizeForm::ResetKnop_Click()
{
    state_->reset();
    showResult();
    showSize(Label7, Label14, CropScale::sizeText(state_->result().size()));
    ProcentScroll->setValue(20);
    Label9->setText(QStringLiteral("Grootte : 100%"));
}

void SizeForm::OkKnop_Click()
{
    const QImage& r = state_->result();
    if (r.isNull())
        return reject();   // there was no picture: nothing to write back
    mainWindow().setInfoLine(InfoLine::Size, captureSizeText(r.size()));
    exportPicture(r);
}

void SizeForm::CancelKnop_Click() { reject(); }

} // namespace lumivex
