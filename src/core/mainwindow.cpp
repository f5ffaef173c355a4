#include "core/mainwindow.h"

#include "controls/dialogbase.h"
#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/frames.h"
#include "core/infolines.h"
#include "core/progressdisplay.h"
#include "core/settingsfile.h"
#include "core/startscreen.h"
#include "core/startup.h"
#include "core/workingpicture.h"
#include "picture/pictureio.h"
#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QApplication>
#include <QLocale>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace lumivex {
namespace {

Main* theMain = nullptr;

QColor fromVb(int c) { return QColor(vbColorToRgb(c)); }

// A folder browser panel: its frame with a drive list, a folder list and a picture list.
// The two panels differ only in names, heights and colour.
struct BrowserPanel {
    const char* frame;
    const char* drive;
    const char* dir;
    const char* list;
    const char* frameName;   // what screen readers call the frame and its three lists
    const char* driveName;
    const char* dirName;
    const char* listName;
    int frameHeight;
    int dirTop, dirHeight;
    int listTop, listHeight;
    int colour;   // of the three lists
    Bind frameMember, driveMember, dirMember, listMember;
};

void addBrowserPanel(std::vector<LayoutRow>& rows, const BrowserPanel& p, const QColor& back)
{
    const QColor lists = fromVb(p.colour);
    rows.push_back({p.frame, ControlKind::SunkenFrame, nullptr, 90, 600, 2925, p.frameHeight, back, p.frameName,
                    p.frameMember});
    rows.push_back({p.drive, ControlKind::Combo, p.frame, 150, 240, 2640, -1, lists, p.driveName, p.driveMember});
    rows.push_back({p.dir, ControlKind::FolderList, p.frame, 135, p.dirTop, 2640, p.dirHeight, lists, p.dirName,
                    p.dirMember});
    rows.push_back({p.list, ControlKind::List, p.frame, 135, p.listTop, 2640, p.listHeight, lists, p.listName,
                    p.listMember});
}

// A start picture; a missing or broken one leaves its box empty without a message.
QImage readPicture(const QString& path) { return loadPicture(path).image; }

} // namespace

Main* mainWindow() { return theMain; }

Main::Main(QWidget* parent) : QMainWindow(parent)
{
    installAccessibility();   // before the first control is made
    theMain = this;
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Lumivex"));
    Form_Load();
}

Main::~Main()
{
    if (theMain == this)
        theMain = nullptr;
}

void Main::Form_Load()
{
    Algemeen& a = algemeen();
    // Step 1: the colour; ShowExtensions has no value yet (the folder browser's first
    // filling happens before the defaults).
    a.BackgroundRed = 220;
    a.BackgroundGreen = 220;
    a.BackgroundBlue = 190;
    a.ShowExtensions = false;

    layoutControls();
    setupBrowser();
    setupCommands();
    setupPanels();

    // Step 6: the defaults.
    a.OutputFolder = defaultOutputFolder();
    a.BlockSize = 10;
    a.CalendarCaption = QStringLiteral("Tolvaner Software 2012");
    a.PrintMarginLeft = 300;
    a.PrintMarginTop = 300;
    a.StartPanOffset = 0;
    a.StartPanForward = true;
    a.BackgroundRed = 220;
    a.BackgroundGreen = 220;
    a.BackgroundBlue = 190;
    a.SlidePauseSeconds = 5;
    a.ShowExtensions = true;

    // Step 7: the settings file (written anew when it cannot be read).
    settingsKept_ = settingsfile::loadFile(settingsFilePath(), a) == settingsfile::LoadOutcome::Kept;
    if (settingsKept_)
        showMessage(settingsfile::keptMessage(settingsFilePath()), MsgIcon::Warning);

    // Step 8: the start-screen strip.
    BackStartPic->setImage(readPicture(programSubfolder(QStringLiteral("Plugins/startplaatje.img"))));

    // Step 9 and 10.
    Check1->setChecked(a.ShowExtensions);
    ApplyBackgroundColour();

    StartTimer->start();
    Timer1->start();
}

void Main::layoutControls()
{
    const Algemeen& a = algemeen();
    const QColor back = fromVb(a.backgroundColor());
    const QColor black(Qt::black);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    resize(14970 / 15, 9780 / 15);
    setControlColours(this, back);
    setControlColours(client, back);

    // The order of the table is the stacking order and the tab order.
    std::vector<LayoutRow> rows = {
        {"MenuPic", ControlKind::Frame, nullptr, 105, 75, 14685, 510, fromVb(vbRgb(130, 130, 0)), "Werkbalk", MenuPic},
    };
    // The toolbar: twenty slots of 24 pixels, 36 pixels apart.
    std::array<QByteArray, 20> knopNames;
    for (int i = 0; i < 20; ++i) {
        knopNames[i] = "Knop_" + QByteArray::number(i);
        rows.push_back({knopNames[i].constData(), ControlKind::ToolButton, "MenuPic", 60 + 540 * i, 45, 360, 360, QColor(),
                        nullptr, Knop[i]});
    }
    rows.insert(rows.end(), {
        {"KlokLabel", ControlKind::Label, "MenuPic", 13140, 15, -1, -1, QColor(), "00:00:00", KlokLabel},
        {"Frame0", ControlKind::SunkenFrame, nullptr, 90, 600, 2925, 8340, back, "Start", Frame0},
        {"StartImage", ControlKind::Picture, "Frame0", 150, 240, 2625, 7935, QColor(), "Startafbeelding", StartImage},
    });
    addBrowserPanel(rows, {"Frame1", "Drive1", "Dir1", "List1", "Bladeren", "Station", "Mappen", "Afbeeldingen", 6150, 690, 2385, 3180, 2535, vbRgb(230, 230, 170),
                           Frame1, Drive1, Dir1, List1},
                    back);
    rows.insert(rows.end(), {
        {"Label32", ControlKind::Label, "Frame1", 150, 5790, 2600, -1, QColor(), "0 Afbeeldingen", Label32},
        {"Frame4", ControlKind::SunkenFrame, nullptr, 90, 6765, 2925, 2170, back, "Voorbeeld", Frame4},
        {"Image1", ControlKind::Picture, "Frame4", 135, 240, 2655, 1800, QColor(), "Voorbeeld van de afbeelding", Image1},
    });
    addBrowserPanel(rows, {"Frame2", "Drive2", "Dir2", "List2", "Foto collage", "Station collage", "Mappen collage",
                           "Afbeeldingen collage", 8340, 660, 2190, 2940, 2760, vbRgb(210, 210, 170), Frame2, Drive2, Dir2, List2},
                    back);
    rows.insert(rows.end(), {
        {"Label1", ControlKind::Label, "Frame2", 150, 5760, 2600, -1, QColor(), "Afbeeldingen :", Label1},
        {"GrootteKnop_0", ControlKind::HoverButton, "Frame2", 180, 6330, 825, 330, QColor(), "8 x 6", GrootteKnop[0]},
        {"GrootteKnop_1", ControlKind::HoverButton, "Frame2", 1050, 6330, 825, 330, QColor(), "11 x 8", GrootteKnop[1]},
        {"GrootteKnop_2", ControlKind::HoverButton, "Frame2", 1920, 6330, 825, 330, QColor(), "17 x 12", GrootteKnop[2]},
        {"Label31", ControlKind::Label, "Frame2", 180, 6720, 2600, -1, QColor(), nullptr, Label31},
        {"BorderCheck", ControlKind::CheckBox, "Frame2", 330, 7200, 1950, -1, back, "Rand om afbeeldingen", BorderCheck},
        {"ExportKnop", ControlKind::HoverButton, "Frame2", 180, 7830, 840, 330, QColor(), "Export", ExportKnop},

        {"TumbFrame", ControlKind::SunkenFrame, nullptr, 3120, 600, 11670, 6750, back, "Collage", TumbFrame},
        {"TumbLabel", ControlKind::Block, "TumbFrame", 135, 210, 11400, 6420, fromVb(vbRgb(180, 180, 180)), nullptr, TumbLabel},
        {"TumbPic", ControlKind::Picture, "TumbFrame", 225, 270, 11220, 6300, QColor(), "Voorbeeld van de collage", TumbPic},
        {"Tumb", ControlKind::Picture, nullptr, 0, 0, 600, 450, QColor(), nullptr, Tumb},

        {"LijstFrame", ControlKind::SunkenFrame, nullptr, 90, 600, 2925, 6150, back, "Schilderijlijst", LijstFrame},
        {"List3", ControlKind::List, "LijstFrame", 150, 240, 2610, 2310, fromVb(vbRgb(210, 210, 170)), "Lijsten", List3},
        {"Label17", ControlKind::Label, "LijstFrame", 165, 2640, -1, -1, QColor(), "Selecteer een lijst", Label17},
        {"Label14", ControlKind::Block, "LijstFrame", 150, 3150, 1395, 1395, fromVb(vbRgb(64, 64, 0)), nullptr, Label14},
        {"LijstPic", ControlKind::Picture, "LijstFrame", 240, 3240, 1200, 1200, QColor(), "Voorbeeld van de lijst", LijstPic},
        {"PPcheck", ControlKind::CheckBox, "LijstFrame", 180, 4770, 1800, -1, back, "Passe-Partout", PPcheck},
        {"PPCombo", ControlKind::Combo, "LijstFrame", 165, 5085, 885, -1, fromVb(vbRgb(170, 210, 230)), nullptr, PPCombo},
        {"Label15", ControlKind::Label, "LijstFrame", 1110, 5140, -1, -1, QColor(), "Breedte", Label15},
        {"OkKnop", ControlKind::HoverButton, "LijstFrame", 180, 5640, 840, 330, QColor(), "Ok", OkKnop},
        {"Label13", ControlKind::Label, "LijstFrame", 1110, 5695, -1, -1, QColor(), "Omlijsten", Label13},

        {"PicFrame", ControlKind::SunkenFrame, nullptr, 3120, 600, 11670, 6750, back, "Werkafbeelding", PicFrame},
        {"Label6", ControlKind::Block, "PicFrame", 150, 210, 390, 5925, black, nullptr, Label6},
        {"VScroll", ControlKind::VScroll, "PicFrame", 180, 240, 330, 5865, QColor(), "Verticaal schuiven", VScroll},
        {"Label7", ControlKind::Block, "PicFrame", 645, 6225, 10905, 390, fromVb(vbRgb(64, 64, 64)), nullptr, Label7},
        {"HScroll", ControlKind::HScroll, "PicFrame", 675, 6255, 10845, 330, QColor(), "Horizontaal schuiven", HScroll},
        {"Label9", ControlKind::Block, "PicFrame", 150, 6225, 390, 390, black, nullptr, Label9},
        {"HoekKnop", ControlKind::Button, "PicFrame", 180, 6255, 330, 330, QColor(), "M", HoekKnop},
        {"Label8", ControlKind::Block, "PicFrame", 660, 210, 10875, 5925, fromVb(vbRgb(192, 192, 192)), nullptr, Label8},
        {"SlidePic", ControlKind::Picture, "PicFrame", 765, 315, 10650, 5700, QColor(), "Afbeelding", SlidePic},
        {"SlideBackPic", ControlKind::Picture, nullptr, 0, 0, 10650, 5700, QColor(), nullptr, SlideBackPic},

        {"Frame3", ControlKind::SunkenFrame, nullptr, 3120, 7365, 11670, 960, back, "Gegevens afbeelding", Frame3},
        {"Label3", ControlKind::Label, "Frame3", 90, 150, 10900, -1, QColor(), "Grootte afbeelding...: ", Label3},
        {"Label4", ControlKind::Label, "Frame3", 90, 405, 10900, -1, QColor(), "Datum afbeelding.....: ", Label4},
        {"Label5", ControlKind::Label, "Frame3", 90, 660, 10900, -1, QColor(), "Bestand...................: ", Label5},
        {"RGBlabel", ControlKind::Label, "Frame3", 11130, 180, -1, -1, QColor(), "R,G,B", RGBlabel},

        {"Frame6", ControlKind::SunkenFrame, nullptr, 3120, 8340, 11670, 600, back, "Voortgang", Frame6},
        {"Shape1", ControlKind::Shape, "Frame6", 105, 210, 3000, 270, QColor(), nullptr, Shape1},
        {"Bar", ControlKind::Picture, "Frame6", 120, 225, 2970, 240, QColor(), "Voortgang", Bar},
        {"BarLabel", ControlKind::Label, "Frame6", 3180, 225, 900, -1, QColor(), "0%", BarLabel},
        {"Check1", ControlKind::CheckBox, "Frame6", 8460, 210, 3180, -1, back, " Extensies weergeven bij afbeeldingen", Check1},
    });
    buildLayout(client, rows, Units::Twips, Fill::BackgroundAndFaces);

    for (QToolButton* k : Knop)
        k->setIconSize(QSize(24, 24));
    {
        setDesignedText(KlokLabel, fromVb(vbRgb(90, 90, 0)), {QPalette::WindowText});
        // Room for the date and the time: the label grows to the left, inside the strip.
        const int width = 150;
        const int right = MenuPic->width() - 4;
        KlokLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        KlokLabel->setGeometry(std::min(KlokLabel->x(), right - width), KlokLabel->y(), width,
                               KlokLabel->sizeHint().height() + 6);
    }
    StartImage->image() = QImage(StartImage->size(), QImage::Format_RGB32);
    StartImage->image().fill(Qt::white);

    List1->setMouseTracking(true);
    List1->viewport()->installEventFilter(this);
    File1.setPattern(QStringLiteral("*.bmp;*.jpg;*.gif;*.png"));
    Dir1->setPath(programFolder());
    Image1->setStretch(true);
    Image1->setBackground(back);
    File2.setPattern(QStringLiteral("*.bmp;*.jpg;*.gif"));
    algemeen().CollageSizeIndex = 1;

    TumbPic->setBackground(fromVb(vbRgb(180, 180, 180)));
    Tumb->hide();

    for (int v = 0; v <= 200; v += 20)
        PPCombo->addItem(QString::number(v));
    PPCombo->setCurrentIndex(5);
    PPCombo->hide();
    Label15->hide();

    HoekKnop->setToolTip(QStringLiteral(" Vergrootglas "));
    HoekKnop->setAccessibleName(QStringLiteral("Vergrootglas"));
    // The picture scrolls by keyboard: the viewport and its bars take the focus and follow the
    // arrow keys, Page Up and Page Down, Home and End.
    SlidePic->setFocusPolicy(Qt::StrongFocus);
    HScroll->setFocusPolicy(Qt::StrongFocus);
    VScroll->setFocusPolicy(Qt::StrongFocus);
    HScroll->installEventFilter(this);
    VScroll->installEventFilter(this);
    Label15->setBuddy(PPCombo);
    PPCombo->setAccessibleName(QStringLiteral("Breedte passe-partout"));
    SlidePic->setMouseTracking(true);
    SlidePic->installEventFilter(this);
    // The panels lie behind what they frame.
    Label6->lower();
    Label7->lower();
    Label9->lower();
    Label8->lower();
    SlideBackPic->setAutoSize(true);
    SlideBackPic->hide();

    // Step 4: the first working picture, straight into the viewport as well.
    {
        const QImage welcome = readPicture(programSubfolder(QStringLiteral("Plugins/welkom.img")));
        SlideBackPic->setImage(welcome);
        SlidePic->setImage(SlideBackPic->image());
    }

    RGBlabel->setGeometry(Frame3->width() - 8 - 140, RGBlabel->y(), 140, RGBlabel->height());
    RGBlabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Bar->setBackground(fromVb(vbRgb(150, 190, 150)));
    Bar->image() = QImage(Bar->size(), QImage::Format_RGB32);
    Bar->image().fill(Bar->background());

    // Hidden scratch pictures; they take the size of what they hold.
    const auto scratch = [this](const char* name) {
        auto* p = make<PictureBox>(client, name);
        p->setAutoSize(true);
        p->hide();
        return p;
    };
    UndoPic = scratch("UndoPic");
    BackStartPic = scratch("BackStartPic");
    Orgineel = scratch("Orgineel");
    BackTumb = scratch("BackTumb");

    // What the window shows at start: the start screen and the viewport.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame4), static_cast<QWidget*>(LijstFrame),
                       static_cast<QWidget*>(TumbFrame)})
        w->hide();

    progress_ = std::make_unique<ProgressDisplay>(Bar, BarLabel);
    // The windows hand their pictures back here; the viewport, the preview and the size line
    // follow every change.
    picture_ = new WorkingPicture(SlideBackPic, UndoPic, this);
    connect(picture_, &WorkingPicture::changed, this, &Main::ScrollPicture);
    viewport_ = new ScrolledView(SlideBackPic, SlidePic, HScroll, VScroll, ScrolledView::Show::Whole, this);
    HScroll->setEnabled(false);
    VScroll->setEnabled(false);

    StartTimer = new QTimer(this);
    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    StartTimer->setInterval(10);
    connect(StartTimer, &QTimer::timeout, this, &Main::StartTimer_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);
}

void Main::ApplyBackgroundColour()
{
    const QColor c = fromVb(algemeen().backgroundColor());
    for (QWidget* w : {static_cast<QWidget*>(this), client, static_cast<QWidget*>(Frame0),
                       static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(Frame6), static_cast<QWidget*>(LijstFrame),
                       static_cast<QWidget*>(TumbFrame), static_cast<QWidget*>(PicFrame),
                       static_cast<QWidget*>(BorderCheck), static_cast<QWidget*>(PPcheck),
                       static_cast<QWidget*>(Check1)})
        setControlColours(w, c);
    Image1->setBackground(c);
}

void Main::Scherm_Click(int index)
{
    Frame0->hide();
    Frame4->show();
    StartTimer->stop();
    if (index == 1) {
        Frame2->hide();
        Frame1->show();
        Frame4->show();
        PicFrame->show();
        TumbFrame->hide();
        LijstFrame->hide();
    } else if (index == 2) {
        showCollageStartFolder();
        Frame1->hide();
        Frame4->hide();
        Frame2->show();
        PicFrame->hide();
        TumbFrame->show();
        LijstFrame->hide();
    } else if (index == 3) {
        Frame2->hide();
        Frame1->hide();
        TumbFrame->hide();
        LijstFrame->show();
        PicFrame->show();
        List3->clear();
        List3->addItems(frameNames(programSubfolder(QStringLiteral("Lijsten"))));
    }
}

void Main::ScrollPicture()
{
    viewport_->scrollPicture();
    Image1->setImage(SlideBackPic->image());
    const QSize size = SlideBackPic->image().size();
    Label3->setText(pictureSizeLine(size.width(), size.height()));
}

void Main::ResetUndo() { UndoPic->setImage(SlideBackPic->image()); }

QImage& Main::spareImage() { return BackTumb->image(); }

int Main::pictureListCount() const { return List1 ? List1->count() : 0; }

bool Main::showsExtensions() const { return Check1 && Check1->isChecked(); }

void Main::setInfoLine(InfoLine line, const QString& text)
{
    switch (line) {
    case InfoLine::Size:
        Label3->setText(text);
        break;
    case InfoLine::Date:
        Label4->setText(text);
        break;
    case InfoLine::File:
        Label5->setText(text);
        break;
    }
}

void Main::ShowProgress(double value, int max) { progress_->show(value, max); }

void Main::StartTimer_Timer()
{
    Algemeen& a = algemeen();
    paintStrip(StartImage->image(), BackStartPic->image(), a.StartPanOffset);
    StartImage->update();
    advanceStripPan(a.StartPanOffset, a.StartPanForward, BackStartPic->image().width() * 15);
}

void Main::Timer1_Timer() { KlokLabel->setText(clockText(clock().now())); }

void Main::SlidePic_MouseMove(int x, int y)
{
    // The colour of the picture point under the pointer; beside the picture, the box's own colour.
    const QPoint at = SlidePic->offset() + QPoint(x, y);
    int c = pointVb(SlidePic->image(), at.x(), at.y());
    if (c == -1)
        c = rgbToVbColor(SlidePic->background().rgb());
    const VbChannels ch = splitVbColor(c);
    RGBlabel->setText(QStringLiteral("RGB: %1,%2,%3 / #").arg(ch.red).arg(ch.green).arg(ch.blue) +
                      colorToHex(ch.red, ch.green, ch.blue));
}

bool Main::scrollByKey(QObject* watched, const QKeyEvent* key)
{
    if (watched != SlidePic && watched != HScroll && watched != VScroll)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // An arrow moves a twentieth of the view, a page the whole view.
    const int hStep = std::max(1, SlidePic->width() / 20);
    const int vStep = std::max(1, SlidePic->height() / 20);
    // Page keys and Home/End go along the bar that has the focus; the viewport's go up and down.
    QScrollBar* along = watched == HScroll ? HScroll : VScroll;
    const int page = along == HScroll ? SlidePic->width() : SlidePic->height();
    switch (key->key()) {
    case Qt::Key_Left: HScroll->setValue(HScroll->value() - hStep); return true;
    case Qt::Key_Right: HScroll->setValue(HScroll->value() + hStep); return true;
    case Qt::Key_Up: VScroll->setValue(VScroll->value() - vStep); return true;
    case Qt::Key_Down: VScroll->setValue(VScroll->value() + vStep); return true;
    case Qt::Key_PageUp: along->setValue(along->value() - page); return true;
    case Qt::Key_PageDown: along->setValue(along->value() + page); return true;
    case Qt::Key_Home: along->setValue(0); return true;
    case Qt::Key_End: along->setValue(along->maximum()); return true;
    default: return false;
    }
}

bool Main::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && scrollByKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == SlidePic) {
            SlidePic_MouseMove(static_cast<int>(me->position().x()), static_cast<int>(me->position().y()));
        } else if (List1 && watched == List1->viewport()) {
            List1_MouseMove(static_cast<int>(me->position().y()));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Main::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    e->accept();
}

void Main::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    placeOnScreen(this);   // wholly on the screen, raised and active
}

void Main::Form_Unload()
{
    // A settings file that could not be read is never replaced by the values of this run.
    if (!settingsKept_)
        settingsfile::save(settingsFilePath(), algemeen());
    // Every other window closes with the main window: the program's event loop ends.
    if (mainLoopRunning())
        QCoreApplication::exit(0);
}

int runLumivex(int argc, char** argv, std::span<const WindowRegistration> registrations)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    initPictureReading();
    installAccessibility();
    // The standard dialogs speak the interface's language, Dutch: the user's own Dutch locale
    // (nl_NL, nl_BE), or Dutch of the Netherlands under any other.
    const QLocale user = QLocale::system();
    installQtTranslations(user.language() == QLocale::Dutch ? user : QLocale(QLocale::Dutch, QLocale::Netherlands));
    Main w;
    for (WindowRegistration registerWindows : registrations)
        registerWindows(w);
    w.show();
    setMainLoopRunning(true);
    const int code = app.exec();
    setMainLoopRunning(false);
    return code;
}

} // namespace lumivex
