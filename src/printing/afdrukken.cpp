#include "printing/afdrukken.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/pump.h"
#include "platform/vb.h"
#include "printing/pdfexport.h"
#include "printing/posterform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace lumivex {
namespace {

Afdrukken::PdfExport& pdfExport()
{
    static Afdrukken::PdfExport e;
    return e;
}

const QColor kDarkGrey(0x40, 0x40, 0x40);
const QColor kComboBack(170, 220, 220);

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A margin in tens of twips as the box shows it: with a point, whatever the locale, so that
// the number read back is the number shown.
QString marginText(double twips)
{
    return QString::number(twips / 10, 'g', QLocale::FloatingPointShortest);
}

} // namespace

void Afdrukken::setPdfExport(PdfExport exporter)
{
    pdfExport() = std::move(exporter);
}

Afdrukken::Afdrukken(const QImage& picture, const LayoutFiles& files, int listCount, QWidget* parent)
    : QDialog(parent), picture_(picture), files_(files), listCount_(listCount)
{
    setObjectName(QStringLiteral("Afdrukken"));
    setModal(true);
    if (picture_.format() != QImage::Format_RGB32)
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
    Form_Load();
}

Afdrukken::~Afdrukken() = default;

void Afdrukken::Form_Load()
{
    const Algemeen& g = algemeen();
    const QColor back(vbColorToRgb(g.backgroundColor()));
    setWindowTitle(QStringLiteral(" Afdrukken"));
    setFont(arial(8.25));
    // The outer size 6900 x 4800 twips holds a client area of about 454 x 286 pixels.
    setFixedSize(6900 / 15 - 6, 4800 / 15 - 34);
    setControlBackground(this, back);

    // clang-format off
    const LayoutRow rows[] = {
        {"Label1",      ControlKind::Label,       nullptr,  180,  210, 2415, 3315, kDarkGrey},
        {"A4",          ControlKind::Picture,     nullptr,  255,  285, 2250, 3150},
        {"Label4",      ControlKind::Label,       nullptr,  240, 3570,   -1,   -1, QColor(), "1 foto bovenin"},
        {"Text1",       ControlKind::Text,        nullptr,  180, 3760, 2415,  285},
        {"Label9",      ControlKind::Label,       nullptr, 2700, 3820,   -1,   -1, QColor(), "Naam Pdf-bestand"},
        {"Frame1",      ControlKind::Group,       nullptr, 5640,  150,  960,  990, back, " Formaat "},
        {"Formaat_0",   ControlKind::Option,      "Frame1", 210,  270,  600,  300, back, "A4"},
        {"Formaat_1",   ControlKind::Option,      "Frame1", 210,  585,  600,  300, back, "A3"},
        {"Label2",      ControlKind::Label,       nullptr, 2700,  210,  390, 3315, Qt::black},
        {"VScroll1",    ControlKind::VScroll,     nullptr, 2730,  240,  330, 3255},
        {"TellerLabel", ControlKind::Label,       nullptr, 3240, 3270,   -1,   -1, QColor(), "1"},
        {"Combo1",      ControlKind::EditCombo,   nullptr, 3300,  210,  900,   -1},
        {"Label5",      ControlKind::Label,       nullptr, 4260,  270,   -1,   -1, QColor(), "Jaartal"},
        {"Combo2",      ControlKind::EditCombo,   nullptr, 3300,  660, 1500,   -1},
        {"Label6",      ControlKind::Label,       nullptr, 4860,  720,   -1,   -1, QColor(), "Maand"},
        {"Combo3",      ControlKind::EditCombo,   nullptr, 3300, 1500,  810,   -1},
        {"Label7",      ControlKind::Label,       nullptr, 4170, 1560,   -1,   -1, QColor(), "Linkermarge"},
        {"Combo4",      ControlKind::EditCombo,   nullptr, 3300, 1950,  810,   -1},
        {"Label8",      ControlKind::Label,       nullptr, 4170, 2010,   -1,   -1, QColor(), "Topmarge"},
        {"Frame2",      ControlKind::Group,       nullptr, 5100, 2460, 1500, 1050, back, " Afdrukken naar "},
        {"Option1_1",   ControlKind::Option,      "Frame2", 150,  330, 1275,  225, back, "Printer"},
        {"Option1_2",   ControlKind::Option,      "Frame2", 150,  690, 1275,  225, back, "Pdf bestand"},
        {"CancelKnop",  ControlKind::HoverButton, nullptr, 4800, 3790,  870,  330, QColor(), "Cancel"},
        {"PrintKnop",   ControlKind::HoverButton, nullptr, 5715, 3790,  870,  330, QColor(), "Print"},
        {"Picture1",    ControlKind::Picture,     nullptr,    0,    0, 2100, 3000},
        {"Tumbnail",    ControlKind::Picture,     nullptr,    0,    0,   15,   15},
    };
    // clang-format on
    const FormControls c = buildLayout(this, rows);
    Label1 = c.get<QLabel>("Label1");
    A4 = c.get<PictureBox>("A4");
    Label2 = c.get<QLabel>("Label2");
    VScroll1 = c.get<QScrollBar>("VScroll1");
    TellerLabel = c.get<QLabel>("TellerLabel");
    Label4 = c.get<QLabel>("Label4");
    Text1 = c.get<QLineEdit>("Text1");
    Label9 = c.get<QLabel>("Label9");
    Combo1 = c.get<QComboBox>("Combo1");
    Label5 = c.get<QLabel>("Label5");
    Combo2 = c.get<QComboBox>("Combo2");
    Label6 = c.get<QLabel>("Label6");
    Combo3 = c.get<QComboBox>("Combo3");
    Label7 = c.get<QLabel>("Label7");
    Combo4 = c.get<QComboBox>("Combo4");
    Label8 = c.get<QLabel>("Label8");
    Frame1 = c.get<QGroupBox>("Frame1");
    Formaat[0] = c.get<QRadioButton>("Formaat_0");
    Formaat[1] = c.get<QRadioButton>("Formaat_1");
    Frame2 = c.get<QGroupBox>("Frame2");
    Option1[1] = c.get<QRadioButton>("Option1_1");
    Option1[2] = c.get<QRadioButton>("Option1_2");
    CancelKnop = c.get<controls::VistaButton>("CancelKnop");
    PrintKnop = c.get<controls::VistaButton>("PrintKnop");
    Picture1 = c.get<PictureBox>("Picture1");
    Tumbnail = c.get<PictureBox>("Tumbnail");

    // Texts of labels, frames and options are dark grey; the panel labels are plain fills.
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(TellerLabel), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Formaat[0]),
                       static_cast<QWidget*>(Formaat[1]), static_cast<QWidget*>(Option1[1]),
                       static_cast<QWidget*>(Option1[2])})
        setTextColour(w, kDarkGrey);
    Label1->setAccessibleName(QStringLiteral("Rand van de voorbeeldpagina"));
    Label2->setAccessibleName(QStringLiteral("Rand van de lay-outkeuze"));
    Formaat[0]->setFont(arial(9.75));
    Formaat[1]->setFont(arial(9.75));
    TellerLabel->setFont(arial(9.75, true));
    TellerLabel->adjustSize();
    TellerLabel->setAccessibleName(QStringLiteral("Nummer van de lay-out"));
    Label4->setMinimumWidth(2415 / 15);
    Label4->adjustSize();

    // 2, 3: the miniature page with the first preview, the picture in a 100 x 70 box.
    A4->setBackground(Qt::white);
    A4->setAccessibleName(QStringLiteral("Voorbeeld van de pagina"));
    QImage first;
    drawOpeningPreview(picture_, first);
    A4->setImage(first);

    // 4: the PDF name box.
    setControlBase(Text1, QColor(60, 60, 80));
    {
        QPalette p = Text1->palette();
        p.setColor(QPalette::Text, QColor(230, 230, 250));
        Text1->setPalette(p);
    }
    Text1->setText(g.CurrentPictureName);
    Text1->setAccessibleName(QStringLiteral("Naam Pdf-bestand"));
    Text1->hide();
    Label9->hide();

    // 5: paper size.
    Formaat[0]->setChecked(true);

    // 6: the layout chooser.
    VScroll1->setRange(kFirstLayout, kLastLayout);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(1);
    VScroll1->setTracking(false);   // a dragged thumb changes the layout once, when released
    VScroll1->setAccessibleName(QStringLiteral("Lay-out"));

    // 7 to 10: the four drop-down boxes.
    auto combo = [&](QComboBox* box, const QString& accessible) {
        setControlBase(box, kComboBack);
        box->setFont(arial(9));
        box->setInsertPolicy(QComboBox::NoInsert);
        setComboName(box, accessible);
    };
    combo(Combo1, QStringLiteral("Jaartal"));
    for (int y = 2010; y <= 2020; ++y)
        Combo1->addItem(QString::number(y));
    Combo1->setEditText(QString::number(clock().now().date().year()).rightJustified(4, u'0'));
    Combo1->hide();
    Label5->hide();

    combo(Combo2, QStringLiteral("Maand"));
    Combo2->addItems({QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                      QStringLiteral("April"), QStringLiteral("Mei"), QStringLiteral("Juni"), QStringLiteral("Juli"),
                      QStringLiteral("Augustus"), QStringLiteral("September"), QStringLiteral("Oktober"),
                      QStringLiteral("November"), QStringLiteral("December")});
    Combo2->setCurrentIndex(0);
    Combo2->hide();
    Label6->hide();

    QStringList margins;
    for (int v = 0; v <= 900; v += 10)
        margins << QString::number(v);
    combo(Combo3, QStringLiteral("Linkermarge"));
    Combo3->addItems(margins);
    Combo3->setEditText(marginText(g.PrintMarginLeft));
    combo(Combo4, QStringLiteral("Topmarge"));
    Combo4->addItems(margins);
    Combo4->setEditText(marginText(g.PrintMarginTop));

    // 11: output.
    Option1[1]->setChecked(true);

    // 13: the hidden work pictures.
    Picture1->hide();
    Picture1->image() = QImage(2100 / 15, 3000 / 15, QImage::Format_RGB32);
    Picture1->image().fill(Qt::white);
    Tumbnail->hide();
    Tumbnail->setAutoSize(true);

    connect(Option1[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(1);
    });
    connect(Option1[2], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(2);
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(PrintKnop, &controls::VistaButton::Click, this, &Afdrukken::PrintKnop_Click);
    connect(CancelKnop, &controls::VistaButton::Click, this, &Afdrukken::CancelKnop_Click);

    // Centred on the screen.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void Afdrukken::Option1_Click(int index)
{
    const bool printer = index == 1;
    Text1->setVisible(!printer);
    Label9->setVisible(!printer);
    Label4->setVisible(printer);
}

void Afdrukken::VScroll1_Change()
{
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Label6)})
        w->hide();
    WaitCursor wait;
    const int n = VScroll1->value();
    TellerLabel->setText(QString::number(n));
    TellerLabel->adjustSize();

    if (n >= 16) {
        Formaat[0]->setChecked(true);
        Formaat[1]->setEnabled(false);
    } else {
        Formaat[1]->setEnabled(true);
    }
    if (n >= 6) {
        Option1[1]->setChecked(true);   // runs Option1_Click(1) when it changes
        Option1[2]->setEnabled(false);
    } else {
        Option1[2]->setEnabled(true);
    }

    QImage preview;
    drawLayoutPreview(n, picture_, preview, Picture1->image());
    A4->setImage(preview);
    if (layoutShowsYear(n)) {
        Combo1->show();
        Label5->show();
    }
    if (layoutShowsMonth(n)) {
        Combo2->show();
        Label6->show();
    }
    Label4->setText(layoutName(n, listCount_));
    Label4->adjustSize();
}

LayoutRequest Afdrukken::request() const
{
    LayoutRequest r;
    r.layout = VScroll1->value();
    r.a4 = Formaat[0]->isChecked();
    r.a3 = Formaat[1]->isChecked();
    r.marginLeftText = Combo3->currentText();
    r.marginTopText = Combo4->currentText();
    r.yearText = Combo1->currentText();
    r.monthText = Combo2->currentText();
    return r;
}

void Afdrukken::setRunning(bool on)
{
    running_ = on;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == CancelKnop || w == Picture1 || w == Tumbnail)
            continue;
        if (on) {
            w->setProperty("lumivexWasEnabled", w->isEnabled());
            w->setEnabled(false);
        } else {
            w->setEnabled(w->property("lumivexWasEnabled").toBool());
        }
    }
}

void Afdrukken::PrintLayout()
{
    if (running_)
        return;
    BusyGuard guard;
    if (!guard)
        return;
    QPointer<Afdrukken> self(this);
    cancelRequested_ = false;
    const LayoutRequest req = request();
    const bool sheet = req.layout == kContactSheetLayout;
    if (sheet)
        setRunning(true);
    RunPump pump = [self] {
        pumpMessages();
        return self && !self->cancelRequested_;
    };
    PrintTarget& target = target_ ? *target_ : printer();
    const LayoutRunResult r = printLayout(target, req, picture_, files_, pump);
    if (!self)
        return;
    if (sheet)
        setRunning(false);
    if (!r.lastThumbnail.isNull())
        Tumbnail->setImage(r.lastThumbnail);
    if (r.cancelled)
        return;
    if (!r.ok) {
        dialogs().message(r.error, MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    if (!r.unreadable.isEmpty()) {
        const int n = static_cast<int>(r.unreadable.size());
        dialogs().message(n == 1 ? QStringLiteral("1 afbeelding kon niet worden gelezen en is leeg gelaten: %1")
                                       .arg(r.unreadable.front())
                                 : QStringLiteral("%1 afbeeldingen konden niet worden gelezen en zijn leeg gelaten.")
                                       .arg(n),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
    }
}

void Afdrukken::PrintKnop_Click()
{
    if (running_)
        return;
    if (Option1[1]->isChecked())
        PrintLayout();
    if (Option1[2]->isChecked() && pdfExport())
        pdfExport()(*this);
}

void Afdrukken::CancelKnop_Click()
{
    reject();
}

void Afdrukken::reject()
{
    cancelRequested_ = true;
    QDialog::reject();
}

void Afdrukken::closeEvent(QCloseEvent* e)
{
    cancelRequested_ = true;
    QDialog::closeEvent(e);
}

void registerPrintingWindows(Main& m)
{
    Afdrukken::setPdfExport(&ExportLayoutToPdf);
    registerPosterWindow(m);
    m.menus().registerWindow(QStringLiteral("Afdrukken"), [&m] {
        LayoutFiles files;
        files.folder = m.File1.path();
        files.names = m.File1.items();
        Afdrukken f(m.SlideBackPic->image(), files, m.List1->count(), &m);
        f.exec();
    });
}

} // namespace lumivex
