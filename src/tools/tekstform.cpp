#include "tools/tekstform.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "platform/picturebox.h"
#include "platform/vb.h"
#include "tools/palette.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace lumivex {
namespace {

const QString kPlaceholder = QStringLiteral("Plaats hier uw tekst");
const QColor kListGreen(190, 230, 190);

} // namespace

FloatingText::FloatingText(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void FloatingText::setPrint(const TextStyle& style, const QString& text)
{
    style_ = style;
    setText(text);
    resize(floatingTextSize(style, text));
    update();
}

void FloatingText::paintEvent(QPaintEvent*)
{
    // The part inside the view only.
    QRect visible = rect();
    if (parentWidget())
        visible &= parentWidget()->rect().translated(-pos());
    if (visible.isEmpty() || text().isEmpty())
        return;
    QImage part(visible.size(), QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    printText(part, style_, -visible.x(), -visible.y(), text());
    QPainter p(this);
    p.drawImage(visible.topLeft(), part);
}

TekstForm::TekstForm(MainServices& main) : ViewToolWindow(main, QStringLiteral("TekstForm"))
{
    Form_Load();
}

void TekstForm::Form_Load()
{
    // 1. Size, background, layout.
    setWindowTitle(QStringLiteral(" Tekst op Afbeelding"));
    sizeTwips(12000, 7500);
    const QColor back = applyBackground();
    buildView({{"Label1", Label1}, {"Label2", Label2}, {"Label3", Label3}},
              QRect(8, 8, 545, 398), QRect(17, 17, 527, 380));
    buildLayout(
        this,
        {
            {"Text1", ControlKind::Text, nullptr, 8, 442, 545, 24, QColor(30, 30, 50), "Tekst", Text1},
            {"Label5", ControlKind::Label, nullptr, 592, 8, 200, 18, QColor(), "Lettertype", Label5},
            {"ListFonts", ControlKind::EditCombo, nullptr, 592, 26, 200, 22, kListGreen, "Lettertype", ListFonts},
            {"Label6", ControlKind::Label, nullptr, 592, 54, 100, 18, QColor(), "Grootte", Label6},
            {"Combo1", ControlKind::EditCombo, nullptr, 592, 72, 80, 22, kListGreen, "Grootte", Combo1},
            {"Check1_0", ControlKind::CheckBox, nullptr, 592, 102, 200, 18, back, "Schuinschrift", Check1[0]},
            {"Check1_1", ControlKind::CheckBox, nullptr, 592, 122, 200, 18, back, "Onderstreept", Check1[1]},
            {"Check1_2", ControlKind::CheckBox, nullptr, 592, 142, 200, 18, back, "Bold", Check1[2]},
            {"Check1_3", ControlKind::CheckBox, nullptr, 592, 162, 200, 18, back, "Schaduwrand", Check1[3]},
            {"Label8", ControlKind::Label, nullptr, 592, 188, 100, 18, QColor(), "Color", Label8},
            {"Label7", ControlKind::Block, nullptr, 592, 206, 200, 76, QColor(120, 120, 120), "Kader kleur", Label7},
            {"HScroll1_0", ControlKind::HScroll, nullptr, 598, 213, 140, 17, QColor(), "Rood", HScroll1[0]},
            {"HScroll1_1", ControlKind::HScroll, nullptr, 598, 235, 140, 17, QColor(), "Groen", HScroll1[1]},
            {"HScroll1_2", ControlKind::HScroll, nullptr, 598, 257, 140, 17, QColor(), "Blauw", HScroll1[2]},
            {"Label9", ControlKind::Block, nullptr, 746, 213, 40, 61, QColor(0, 0, 0), "Tekstkleur", Label9},
            {"Label11", ControlKind::Label, nullptr, 592, 292, 60, 60, QColor(), "Abc", Label11},
            {"Label4", ControlKind::Label, nullptr, 660, 292, 132, 18, QColor(), nullptr, Label4},
            {"Label10", ControlKind::Label, nullptr, 592, 356, 180, 80, QColor(), nullptr, Label10},
            {"CancelKnop", ControlKind::HoverButton, nullptr, 640, 462, 72, 24, QColor(), "Cancel", CancelKnop},
            {"ExportKnop", ControlKind::HoverButton, nullptr, 720, 462, 72, 24, QColor(), "Export", ExportKnop},
        },
        Units::Pixels);

    setControlText(Text1, QColor(230, 230, 250));
    Text1->setAccessibleName(QStringLiteral("Tekst"));
    Label9->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QScrollBar* s : HScroll1) {
        s->setRange(0, 255);
        s->setValue(0);
        s->setTracking(false);   // the colour follows a changed value, not the dragged thumb
    }
    Layer = make<FloatingText>(Pic, "Layer");
    Layer->setAccessibleName(QStringLiteral("Zwevende tekst"));
    Layer->hide();

    connect(ListFonts, &QComboBox::editTextChanged, this, [this] { ListFonts_Change(); });
    connect(ListFonts, &QComboBox::activated, this, [this] { ListFonts_Change(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Change(); });

    // 2. The fonts of the screen, sorted, and "Arial".
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    ListFonts->clear();
    ListFonts->addItems(families);
    ListFonts->setEditText(QStringLiteral("Arial"));
    ListFonts_Change();

    // 3. The sizes 8 to 80 and "16".
    for (int s = 8; s <= 80; s += 2)
        Combo1->addItem(QString::number(s));
    Combo1->setCurrentIndex(4);
    Combo1_Change();

    // 4. The texts.
    Text1->setText(kPlaceholder);
    Label10->setText(QStringLiteral("Plaats met ingedrukte linker muisknop de tekst zoals hierboven ingegeven over de "
                                    "afbeelding heen. ") +
                     QStringLiteral("Klik op de rechter muisknop om de laatste bewerking weer ongedaan te maken."));
    HScroll1_Change();

    // 5. The copy and the undo copy; 6. the view.
    UndoPic = BackPic->image();
    ScrollPicture();

    for (QCheckBox* b : Check1)
        connect(b, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    for (QScrollBar* s : HScroll1)
        connect(s, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    Text1->installEventFilter(this);
    connect(Pic, &ToolPicture::MouseDown, this, [this](int b, int s, int x, int y) { Pic_MouseDown(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseMove, this, [this](int b, int s, int x, int y) { Pic_MouseMove(b, s, x, y); });
    connect(Pic, &ToolPicture::MouseUp, this, [this](int b, int s, int x, int y) { Pic_MouseUp(b, s, x, y); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

bool TekstForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress)
        Text1_Click();
    return ViewToolWindow::eventFilter(watched, event);
}

TextStyle TekstForm::textStyle() const
{
    TextStyle s;
    s.fontName = ListFonts->currentText();
    s.size = fontSizeFromText(Combo1->currentText());
    s.italic = Check1[0]->isChecked();
    s.underline = Check1[1]->isChecked();
    s.bold = Check1[2]->isChecked();
    s.colour = swatchColour(Label9);
    return s;
}

void TekstForm::ListFonts_Change()
{
    QFont f = Label11->font();
    f.setFamily(ListFonts->currentText());
    Label11->setFont(f);
    Label11->setText(QStringLiteral("Abc"));
}

void TekstForm::Combo1_Change()
{
    QFont f = Label11->font();
    f.setPointSizeF(fontSizeFromText(Combo1->currentText()));
    Label11->setFont(f);
    Label11->setText(QStringLiteral("Abc"));
}

void TekstForm::Check1_Click()
{
    QFont f = Label11->font();
    f.setItalic(Check1[0]->isChecked());
    f.setUnderline(Check1[1]->isChecked());
    f.setBold(Check1[2]->isChecked());
    Label11->setFont(f);
    Label11->setText(QStringLiteral("Abc"));
}

void TekstForm::HScroll1_Change()
{
    const int colour = vbRgb(HScroll1[0]->value(), HScroll1[1]->value(), HScroll1[2]->value());
    setSwatchColour(Label9, colour);
    setControlText(Label11, QColor(vbColorToRgb(colour)));
}

void TekstForm::Text1_Click()
{
    if (Text1->text() == kPlaceholder)
        Text1->clear();
}

void TekstForm::placeLayer(double x, double y)
{
    // The text's lower-right corner floats 5 pixels above and to the left of the pointer.
    Layer->move(roundHalfEven(x - Layer->width() - 5), roundHalfEven(y - Layer->height() - 5));
}

void TekstForm::Pic_MouseDown(int button, int, double x, double y)
{
    if (button != 1)
        return;
    Layer->setPrint(textStyle(), Text1->text());
    Layer->show();
    Layer->raise();
    placeLayer(x, y);
}

void TekstForm::Pic_MouseMove(int, int, double x, double y)
{
    const QPoint scroll = view_->scrollPosition();
    Label4->setText(QStringLiteral("%1, %2 (x,y)").arg(scroll.x() + x).arg(scroll.y() + y));
    placeLayer(x, y);
}

void TekstForm::Pic_MouseUp(int button, int, double x, double y)
{
    if (button == 1) {
        // 1. The drop: the picture position of the floating copy's top-left corner.
        const QPoint scroll = view_->scrollPosition();
        const double dropX = scroll.x() + x - Layer->width() - 5;
        const int dropY = roundHalfEven(scroll.y() + y - Layer->height() - 5);
        // 2 to 5. The undo copy, then the print with the controls' settings.
        const TextStyle style = textStyle();
        UndoPic = BackPic->image();
        if (Check1[3]->isChecked())
            printOutlined(BackPic->image(), style, dropX, dropY, Text1->text());
        else
            printText(BackPic->image(), style, dropX, dropY, Text1->text());
        // 6, 7.
        Layer->hide();
        view_->paintViewport();
    } else if (button == 2) {
        BackPic->image() = UndoPic;
        view_->paintViewport();
    }
}

} // namespace lumivex
