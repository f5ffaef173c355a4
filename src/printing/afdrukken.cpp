#include "printing/afdrukken.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "core/windowids.h"
#include "core/workingpicture.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filelist.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/pump.h"
#include "printing/pdfexport.h"
#include "printing/posterform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    setControlText(w, c, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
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

Afdrukken::Afdrukken(const QImage& picture, const QString& pictureName, const LayoutFiles& files, int listCount,
                     QWidget* parent)
    : DialogBase(parent, QStringLiteral("Afdrukken")), picture_(picture), files_(files), listCount_(listCount)
{
    if (picture_.format() != QImage::Format_RGB32)
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
    Form_Load(pictureName);
}

Afdrukken::~Afdrukken() = default;

void Afdrukken::Form_Load(const QString& pictureName)
{
    const Algemeen& g = algemeen();
    const QColor back = settingsBackground();
    // The outer size 6900 x 4800 twips holds a client area of 6810 x 4290 twips (454 x 286 pixels).
    setupWindow(QStringLiteral(" Afdrukken"), 6900 - 90, 4800 - 510, back);
    setFont(arial(8.25));

    // clang-format off
    const LayoutRow rows[] = {
        {"Label1",      ControlKind::Label,       nullptr,  180,  210, 2415, 3315, kDarkGrey, nullptr, Label1},
        {"A4",          ControlKind::Picture,     nullptr,  255,  285, 2250, 3150, QColor(), nullptr, A4},
        {"Label4",      ControlKind::Label,       nullptr,  240, 3570,   -1,   -1, QColor(), "1 foto bovenin", Label4},
        {"Text1",       ControlKind::Text,        nullptr,  180, 3760, 2415,  285, QColor(), nullptr, Text1},
        {"Label9",      ControlKind::Label,       nullptr, 2700, 3820,   -1,   -1, QColor(), "Naam Pdf-bestand", Label9},
        {"Frame1",      ControlKind::Group,       nullptr, 5640,  150,  960,  990, back, " Formaat ", Frame1},
        {"Formaat_0",   ControlKind::Option,      "Frame1", 210,  270,  600,  300, back, "A4", Formaat[0]},
        {"Formaat_1",   ControlKind::Option,      "Frame1", 210,  585,  600,  300, back, "A3", Formaat[1]},
        {"Label2",      ControlKind::Label,       nullptr, 2700,  210,  390, 3315, Qt::black, nullptr, Label2},
        {"VScroll1",    ControlKind::VScroll,     nullptr, 2730,  240,  330, 3255, QColor(), nullptr, VScroll1},
        {"TellerLabel", ControlKind::Label,       nullptr, 3240, 3270,   -1,   -1, QColor(), "1", TellerLabel},
        {"Combo1",      ControlKind::EditCombo,   nullptr, 3300,  210,  900,   -1, QColor(), nullptr, Combo1},
        {"Label5",      ControlKind::Label,       nullptr, 4260,  270,   -1,   -1, QColor(), "Jaartal", Label5},
        {"Combo2",      ControlKind::EditCombo,   nullptr, 3300,  660, 1500,   -1, QColor(), nullptr, Combo2},
        {"Label6",      ControlKind::Label,       nullptr, 4860,  720,   -1,   -1, QColor(), "Maand", Label6},
        {"Combo3",      ControlKind::EditCombo,   nullptr, 3300, 1500,  810,   -1, QColor(), nullptr, Combo3},
        {"Label7",      ControlKind::Label,       nullptr, 4170, 1560,   -1,   -1, QColor(), "Linkermarge", Label7},
        {"Combo4",      ControlKind::EditCombo,   nullptr, 3300, 1950,  810,   -1, QColor(), nullptr, Combo4},
        {"Label8",      ControlKind::Label,       nullptr, 4170, 2010,   -1,   -1, QColor(), "Topmarge", Label8},
        {"Frame2",      ControlKind::Group,       nullptr, 5100, 2460, 1500, 1050, back, " Afdrukken naar ", Frame2},
        {"Option1_1",   ControlKind::Option,      "Frame2", 150,  330, 1275,  225, back, "Printer", Option1[1]},
        {"Option1_2",   ControlKind::Option,      "Frame2", 150,  690, 1275,  225, back, "Pdf bestand", Option1[2]},
        {"CancelKnop",  ControlKind::HoverButton, nullptr, 4800, 3790,  870,  330, QColor(), "Cancel", CancelKnop},
        {"PrintKnop",   ControlKind::HoverButton, nullptr, 5715, 3790,  870,  330, QColor(), "Print", PrintKnop},
        {"Picture1",    ControlKind::Picture,     nullptr,    0,    0, 2100, 3000, QColor(), nullptr, Picture1},
        {"Tumbnail",    ControlKind::Picture,     nullptr,    0,    0,   15,   15, QColor(), nullptr, Tumbnail},
    };
    // clang-format on
    buildLayout(this, rows);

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
    setControlText(Text1, QColor(230, 230, 250), {QPalette::Text});
    Text1->setText(pictureName);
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
    // Cancel, Escape and the close box stop the run at its next step; the window closes then.
    DialogBase::Run run(*this);
    if (!run)
        return;
    QPointer<Afdrukken> self(this);
    const LayoutRequest req = request();
    const bool sheet = req.layout == kContactSheetLayout;
    if (sheet)
        setRunning(true);
    RunPump pump = [self] {
        pumpMessages();
        return self && !self->closeAsked();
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
    if (running())
        return;
    if (Option1[1]->isChecked())
        PrintLayout();
    if (Option1[2]->isChecked() && pdfExport()) {
        const QString name = pdfExport()(*this);
        if (!name.isEmpty())
            pdfName_ = name;
    }
}

void Afdrukken::CancelKnop_Click()
{
    reject();
}

void registerPrintingWindows(MainServices& m)
{
    Afdrukken::setPdfExport(&ExportLayoutToPdf);
    registerPosterWindow(m);
    m.menus().registerWindow(WindowId::Afdrukken, [&m] {
        LayoutFiles files;
        files.folder = m.pictureFiles().path();
        files.names = m.pictureFiles().items();
        WorkingPicture& picture = m.picture();
        Afdrukken f(picture.image(), picture.name(), files, m.pictureListCount(), m.window());
        f.openModal();
        // The name of a PDF export becomes the working picture's name.
        if (!f.pdfName().isEmpty())
            picture.setName(f.pdfName());
    });
}

} // namespace lumivex
