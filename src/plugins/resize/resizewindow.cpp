#include "plugins/resize/resizewindow.h"

#include "controls/dialogbase.h"
#include "controls/form.h"
#include "controls/vistabutton.h"
#include "picture/pictureio.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/pump.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

namespace lumivex::resize {
namespace {

const QColor kWindow(210, 210, 180);
const QColor kList(240, 240, 220);
const QColor kCombo(230, 230, 230);

QStringList steps(int from, int to, int step)
{
    QStringList items;
    for (int v = from; v <= to; v += step)
        items << QString::number(v);
    return items;
}

void fillCombo(QComboBox* box, const QStringList& items, const QString& chosen, const QString& name)
{
    box->addItems(items);
    box->setCurrentIndex(static_cast<int>(items.indexOf(chosen)));
    box->setAccessibleName(name);
}

// One line of the help text with the top-left of its text cell at (x, y).
void printAt(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(x, y + QFontMetrics(p.font(), p.device()).ascent(), text);
}

// Lines 13 pixels apart, the first at (x, y).
template <std::size_t N>
void printLines(QPainter& p, int x, int y, const char* const (&lines)[N])
{
    for (const char* line : lines) {
        printAt(p, x, y, QString::fromUtf8(line));
        y += 13;
    }
}

} // namespace

QImage helpPicture(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(QColor(30, 30, 60));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(155, 250, 150));
    printAt(p, 7, 5, QStringLiteral("Resize Pictures"));

    QFont body(QStringLiteral("Arial"));
    body.setPointSize(8);
    p.setFont(body);
    p.setPen(QColor(255, 255, 255));
    const char* const story[] = {
        "Met de huidige digitale camera's kunt u tegenwoordig snel en eenvoudig",
        "mooie foto's maken in een zeer hoge resolutie. Deze zijn soms te groot",
        "voor de wat oudere tekenprogramma's waarbij een foutmelding ontstaat.",
        "Met dit programma kunt u in korte tijd grote aantallen foto's (t/m 999 stuks)",
        "verkleinen tot handelbare foto-bestanden. De foto's worden opgeslagen",
        "met de orginele bestands-namen en worden in dezelfde map geplaatst",
        "met als enige toevoeging 001-, 002-, 003- enz. De orginele foto's worden",
        "niet gewijzigd en blijven onaangeroerd, tenzij anders aangegeven.",
    };
    printLines(p, 7, 38, story);
    p.setPen(QColor(255, 255, 0));
    const char* const how[] = {
        "1. Selecteer een map met foto-bestanden",
        "2. Maak een keuze in procenten of afmeting",
        "3. Selecteer of u de foto's wilt opslaan als Jpg of Bmp bestand",
        "4. Druk op de startknop om het proces te beginnen",
    };
    printLines(p, 20, 170, how);
    p.setPen(QColor(0, 255, 255));
    printAt(p, 7, 243, QStringLiteral("Klik nogmaals op de helpknop voor sluiten helpmenu."));
    return img;
}

Main::Main(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Main"));
    useArial8(this);
    setupWindow(this, QStringLiteral("Resize Pictures"), 8100, 5400, kWindow);

    // The drive list and the folder tree come first, then the table.
    Drive1 = make<QComboBox>(this, "Drive1");
    Drive1->addItems(driveList());
    Drive1->setAccessibleName(QStringLiteral("Station"));
    placeTwips(Drive1, 150, 180, 2715);
    setControlBase(Drive1, kList);
    Dir1 = make<FolderList>(this, "Dir1");
    Dir1->setAccessibleName(QStringLiteral("Map"));
    placeTwips(Dir1, 150, 630, 2700, 2970);
    setControlBase(Dir1, kList);

    // The controls as laid out at load, in twips; controls in a frame relative to it.
    buildLayout(this, {
        {"Bar", ControlKind::Picture, nullptr, 150, 3750, 2715, 300, QColor(0, 64, 0), nullptr, Bar},
        {"HelpPic", ControlKind::Picture, nullptr, 150, 180, 5580, 4035, QColor(30, 30, 60), nullptr, HelpPic},
        {"List1", ControlKind::List, nullptr, 3000, 180, 2730, 3450, kList, nullptr, List1},
        {"Label5", ControlKind::Label, nullptr, 3000, 3795, -1, -1, QColor(), "0 Afbeeldingen", Label5},
        {"Label6", ControlKind::Label, nullptr, 4920, 3795, -1, -1, QColor(), "0 x 0 Pixels", Label6},
        {"Check1", ControlKind::CheckBox, nullptr, 3240, 4425, 2400, 300, kWindow, "Orginele foto's verwijderen", Check1},
        {"Frame1", ControlKind::Group, nullptr, 5910, 75, 1920, 1260, kWindow, " Afmeting ", Frame1},
        {"Combo1", ControlKind::EditCombo, "Frame1", 180, 300, 900, -1, kCombo, nullptr, Combo1},
        {"Label1", ControlKind::Label, "Frame1", 1170, 360, -1, -1, QColor(), "Breedte"},
        {"Combo2", ControlKind::EditCombo, "Frame1", 180, 750, 900, -1, kCombo, nullptr, Combo2},
        {"Label2", ControlKind::Label, "Frame1", 1170, 810, -1, -1, QColor(), "Hoogte"},
        {"Frame2", ControlKind::Group, nullptr, 5910, 1380, 1920, 810, kWindow, " Procent ", Frame2},
        {"Combo3", ControlKind::EditCombo, "Frame2", 180, 300, 900, -1, kCombo, nullptr, Combo3},
        {"Label4", ControlKind::Label, "Frame2", 1170, 360, -1, -1, QColor(), "%"},
        {"Frame3", ControlKind::Group, nullptr, 5910, 2250, 1920, 960, kWindow, " Opslaan als ", Frame3},
        {"Option3", ControlKind::Option, "Frame3", 180, 270, 1500, 300, kWindow, "Bmp image", Option3},
        {"Option4", ControlKind::Option, "Frame3", 180, 570, 1500, 300, kWindow, "Jpg image", Option4},
        {"Frame4", ControlKind::Group, nullptr, 5910, 3260, 1920, 960, kWindow, " Resize ", Frame4},
        {"Option1", ControlKind::Option, "Frame4", 180, 270, 1500, 300, kWindow, "Naar afmeting", Option1},
        {"Option2", ControlKind::Option, "Frame4", 180, 570, 1500, 300, kWindow, "In procenten", Option2},
        {"StartKnop", ControlKind::HoverButton, nullptr, 180, 4375, 810, 330, QColor(), "Start", StartKnop},
        {"Label8", ControlKind::Label, nullptr, 1080, 4450, -1, -1, QColor(), "Beginnen met verkleinen", Label8},
        {"HelpKnop", ControlKind::HoverButton, nullptr, 5925, 4375, 975, 330, QColor(), "Help", HelpKnop},
        {"ExitKnop", ControlKind::HoverButton, nullptr, 6930, 4375, 900, 330, QColor(), "Exit", ExitKnop},
    });

    Bar->setAccessibleName(QStringLiteral("Voortgang"));
    Bar->setBackground(QColor(0, 64, 0));
    QImage bar(Bar->size(), QImage::Format_RGB32);
    bar.fill(QColor(0, 64, 0));
    Bar->setImage(bar);
    HelpPic->setAccessibleName(QStringLiteral("Help"));
    HelpPic->setImage(helpPicture(HelpPic->size()));
    HelpPic->hide();
    List1->setAccessibleName(QStringLiteral("Afbeeldingen"));

    fillCombo(Combo1, steps(100, 3000, 10), QStringLiteral("1200"), QStringLiteral("Breedte"));
    fillCombo(Combo2, steps(100, 3000, 10), QStringLiteral("900"), QStringLiteral("Hoogte"));
    fillCombo(Combo3, steps(10, 90, 5), QStringLiteral("50"), QStringLiteral("Procent"));
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    Option2->setChecked(true);
    Option4->setChecked(true);

    // The folder tree starts at the current folder; the list stays empty until it changes.
    File1.setPattern(QString::fromLatin1(kPicturePatterns));
    Dir1->setPath(QDir::currentPath());
    File1.setPath(Dir1->path());

    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(StartKnop, &controls::VistaButton::Click, this, [this] { StartKnop_Click(); });
    connect(HelpKnop, &controls::VistaButton::Click, this, [this] { HelpKnop_Click(); });
    connect(ExitKnop, &controls::VistaButton::Click, this, [this] { ExitKnop_Click(); });
}

void Main::Drive1_Change()
{
    // A drive that cannot be read leaves the tree where it was.
    if (!Dir1->setPath(Drive1->currentText()))
        return;
}

void Main::refillList()
{
    File1.setPath(Dir1->path());
    // Only the regular, visible pictures, the same for the list and the run.
    pictures_ = resizablePictures(File1.path());
    List1->clear();
    for (const QString& name : std::as_const(pictures_))
        List1->addItem(listName(name));
    Label5->setText(QStringLiteral("%1 Afbeeldingen").arg(List1->count()));
}

void Main::Dir1_Change() { refillList(); }

void Main::List1_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= pictures_.size())
        return;
    WaitCursor wait;
    const PictureLoad r = loadPicture(QDir(File1.path()).filePath(pictures_[row]));
    if (!r.ok())
        return;
    Label6->setText(QStringLiteral("%1 x %2 Pixels").arg(r.image.width()).arg(r.image.height()));
}

void Main::Option1_Click()
{
    Combo1->setEnabled(true);
    Combo2->setEnabled(true);
    Combo3->setEnabled(false);
}

void Main::Option2_Click()
{
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    Combo3->setEnabled(true);
}

void Main::HelpKnop_Click()
{
    HelpPic->setHidden(!HelpPic->isHidden());
    HelpPic->raise();   // over the folder and the list
}

ResizeSettings Main::settings() const
{
    ResizeSettings s;
    s.toSize = Option1->isChecked();
    s.widthText = Combo1->currentText();
    s.heightText = Combo2->currentText();
    s.percentText = Combo3->currentText();
    s.jpeg = !Option3->isChecked();
    s.deleteOriginals = Check1->isChecked();
    return s;
}

void Main::StartKnop_Click()
{
    if (List1->count() == 0)
        return;
    BusyGuard busy;
    if (!busy)
        return;   // a run is going on already
    const QString folder = File1.path();
    const QStringList files = pictures_;
    if (files.size() > kMaxPicturesPerRun) {
        dialogs().message(QStringLiteral("Niet meer dan 999 afbeeldingen per keer!"), MsgButtons::Ok, MsgIcon::None,
                          {}, this);
        return;
    }
    if (files.isEmpty())
        return;
    const QString problem = settingsProblem(settings());
    if (!problem.isEmpty()) {
        dialogs().message(problem, MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    bool deleteConfirmed = false;
    if (Check1->isChecked()) {
        if (dialogs().message(QStringLiteral("Orginele bestanden worden verwijderd!"), MsgButtons::YesNo,
                              MsgIcon::Warning, QStringLiteral(" Delete"), this) != MsgAnswer::Yes)
            return;
        deleteConfirmed = true;
    }

    ResizeReport report;
    {
        WaitCursor wait;
        running_ = true;
        QPointer<Main> self(this);
        ResizeRun run;
        run.deleteConfirmed = deleteConfirmed;
        run.settings = [this] { return settings(); };
        run.pump = [] { pumpMessages(); };
        run.afterEach = [this, self](int i, int count) {
            ShowBar(i, count);
            Label5->setText(QStringLiteral("%1 / %2").arg(i + 1).arg(List1->count()));
            Label5->repaint();
            pumpMessages();
            return !self.isNull() && !closing_;
        };
        report = run.run(folder, files);
        if (self.isNull())
            return;
        running_ = false;
    }
    refillList();
    const QString message = reportMessage(report);
    if (!message.isEmpty())
        dialogs().message(message, MsgButtons::Ok, MsgIcon::Warning, {}, closing_ ? nullptr : this);
    if (closing_)
        close();
}

void Main::ExitKnop_Click() { close(); }

void Main::closeEvent(QCloseEvent* e)
{
    if (running_) {
        // The run stops after the picture it is making; the window closes when it has.
        closing_ = true;
        e->ignore();
        return;
    }
    e->accept();
}

void Main::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    placeOnScreen(this);
}

void Main::ShowBar(double value, int maximum)
{
    if (maximum == 0)
        return;
    const int percent = static_cast<int>(static_cast<std::int64_t>(value * 100) / maximum);
    fillBoxVb(Bar->image(), 0, 0, 2 * percent, 20, vbRgb(190, 0, 0));
    Bar->repaint();
}

} // namespace lumivex::resize
