#include "core/mainwindow.h"

#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/frames.h"
#include "core/pictureio.h"
#include "core/progressdisplay.h"
#include "core/settingsfile.h"
#include "core/startscreen.h"
#include "core/startup.h"
#include "core/viewport.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace lumivex {
namespace {

Main* theMain = nullptr;

QColor fromVb(int c) { return QColor(vbColorToRgb(c)); }

// Controls are placed in twips; a pixel is 15 twips.  A dash in the layout (-1) keeps the size.
void place(QWidget* w, int left, int top, int width = -1, int height = -1)
{
    if (width < 0 || height < 0) {
        w->adjustSize();
        const QSize s = w->size();
        w->setGeometry(left / 15, top / 15, width < 0 ? s.width() : width / 15, height < 0 ? s.height() : height / 15);
    } else {
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    }
}

// The colour behind a control: its window and, for list and combo boxes, behind the items.
void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <class W>
W* make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = make<QLabel>(parent, name);
    l->setText(text);
    return l;
}

// A backing panel: a label drawn as a coloured block behind other controls.
QLabel* makePanel(QWidget* parent, const char* name, const QColor& c)
{
    auto* l = make<QLabel>(parent, name);
    setBackground(l, c);
    l->setAccessibleName(QString::fromLatin1(name));
    return l;
}

PictureBox* makePicture(QWidget* parent, const char* name)
{
    auto* p = make<PictureBox>(parent, name);
    p->setAccessibleName(QString::fromLatin1(name));
    return p;
}

QFrame* makeFrame(QWidget* parent, const char* name)
{
    auto* f = make<QFrame>(parent, name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    f->setAccessibleName(QString::fromLatin1(name));
    return f;
}

// A start picture; a missing or broken one leaves its box empty without a message.
QImage readPicture(const QString& path) { return loadPicture(path).image; }

} // namespace

Main* mainWindow() { return theMain; }

Main::Main(QWidget* parent) : QMainWindow(parent)
{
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

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    resize(14970 / 15, 9780 / 15);
    setBackground(this, back);
    setBackground(client, back);

    MenuPic = makeFrame(client, "MenuPic");
    MenuPic->setFrameShape(QFrame::NoFrame);
    place(MenuPic, 105, 75, 14685, 510);
    setBackground(MenuPic, fromVb(vbRgb(130, 130, 0)));
    for (int i = 0; i < 20; ++i) {
        auto* k = new QToolButton(MenuPic);
        k->setObjectName(QStringLiteral("Knop_%1").arg(i));
        k->setAutoRaise(true);
        k->setIconSize(QSize(24, 24));
        place(k, 60 + 540 * i, 45, 360, 360);
        Knop[i] = k;
    }
    KlokLabel = makeLabel(MenuPic, "KlokLabel", QStringLiteral("00:00:00"));
    {
        QPalette p = KlokLabel->palette();
        p.setColor(QPalette::WindowText, fromVb(vbRgb(90, 90, 0)));
        KlokLabel->setPalette(p);
    }
    place(KlokLabel, 13140, 15);
    {
        // Room for the date and the time: the label grows to the left, inside the strip.
        const int width = 150;
        const int right = MenuPic->width() - 4;
        KlokLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        KlokLabel->setGeometry(std::min(KlokLabel->x(), right - width), KlokLabel->y(), width,
                               KlokLabel->sizeHint().height() + 6);
    }

    Frame0 = makeFrame(client, "Frame0");
    place(Frame0, 90, 600, 2925, 8340);
    setBackground(Frame0, back);
    StartImage = makePicture(Frame0, "StartImage");
    place(StartImage, 150, 240, 2625, 7935);
    StartImage->image() = QImage(StartImage->size(), QImage::Format_RGB32);
    StartImage->image().fill(Qt::white);

    Frame1 = makeFrame(client, "Frame1");
    place(Frame1, 90, 600, 2925, 6150);
    setBackground(Frame1, back);
    Drive1 = make<QComboBox>(Frame1, "Drive1");
    place(Drive1, 150, 240, 2640);
    Drive1->resize(2640 / 15, Drive1->sizeHint().height());
    setBackground(Drive1, fromVb(vbRgb(230, 230, 170)));
    Dir1 = make<FolderList>(Frame1, "Dir1");
    place(Dir1, 135, 690, 2640, 2385);
    setBackground(Dir1, fromVb(vbRgb(230, 230, 170)));
    List1 = make<QListWidget>(Frame1, "List1");
    place(List1, 135, 3180, 2640, 2535);
    setBackground(List1, fromVb(vbRgb(230, 230, 170)));
    List1->setMouseTracking(true);
    List1->viewport()->installEventFilter(this);
    File1.setPattern(QStringLiteral("*.bmp;*.jpg;*.gif;*.png"));
    Dir1->setPath(programFolder());
    Label32 = makeLabel(Frame1, "Label32", QStringLiteral("0 Afbeeldingen"));
    place(Label32, 150, 5790);
    Label32->resize(2600 / 15, Label32->height());

    Frame4 = makeFrame(client, "Frame4");
    place(Frame4, 90, 6765, 2925, 2170);
    setBackground(Frame4, back);
    Image1 = makePicture(Frame4, "Image1");
    place(Image1, 135, 240, 2655, 1800);
    Image1->setStretch(true);
    Image1->setBackground(back);

    Frame2 = makeFrame(client, "Frame2");
    place(Frame2, 90, 600, 2925, 8340);
    setBackground(Frame2, back);
    Drive2 = make<QComboBox>(Frame2, "Drive2");
    place(Drive2, 150, 240, 2640);
    Drive2->resize(2640 / 15, Drive2->sizeHint().height());
    setBackground(Drive2, fromVb(vbRgb(210, 210, 170)));
    Dir2 = make<FolderList>(Frame2, "Dir2");
    place(Dir2, 135, 660, 2640, 2190);
    setBackground(Dir2, fromVb(vbRgb(210, 210, 170)));
    List2 = make<QListWidget>(Frame2, "List2");
    place(List2, 135, 2940, 2640, 2760);
    setBackground(List2, fromVb(vbRgb(210, 210, 170)));
    File2.setPattern(QStringLiteral("*.bmp;*.jpg;*.gif"));
    Label1 = makeLabel(Frame2, "Label1", QStringLiteral("Afbeeldingen :"));
    place(Label1, 150, 5760);
    const char* sizes[3] = {"8 x 6", "11 x 8", "17 x 12"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new controls::VistaButton(Frame2, QStringLiteral("GrootteKnop_%1").arg(i));
        b->setCaption(QString::fromLatin1(sizes[i]));
        place(b, 180 + 870 * i, 6330, 825, 330);
        GrootteKnop[i] = b;
    }
    Label31 = makeLabel(Frame2, "Label31");
    place(Label31, 180, 6720);
    Label31->resize(2600 / 15, Label31->height());
    BorderCheck = make<QCheckBox>(Frame2, "BorderCheck");
    BorderCheck->setText(QStringLiteral("Rand om afbeeldingen"));
    place(BorderCheck, 330, 7200, 1950);
    BorderCheck->resize(1950 / 15, BorderCheck->sizeHint().height());
    setBackground(BorderCheck, back);
    {
        auto* b = new controls::VistaButton(Frame2, QStringLiteral("ExportKnop"));
        b->setCaption(QStringLiteral("Export"));
        place(b, 180, 7830, 840, 330);
        ExportKnop = b;
    }
    algemeen().CollageSizeIndex = 1;

    TumbFrame = makeFrame(client, "TumbFrame");
    place(TumbFrame, 3120, 600, 11670, 6750);
    setBackground(TumbFrame, back);
    TumbLabel = makePanel(TumbFrame, "TumbLabel", fromVb(vbRgb(180, 180, 180)));
    place(TumbLabel, 135, 210, 11400, 6420);
    TumbPic = makePicture(TumbFrame, "TumbPic");
    place(TumbPic, 225, 270, 11220, 6300);
    TumbPic->setBackground(fromVb(vbRgb(180, 180, 180)));
    Tumb = makePicture(client, "Tumb");
    place(Tumb, 0, 0, 600, 450);
    Tumb->hide();

    LijstFrame = makeFrame(client, "LijstFrame");
    place(LijstFrame, 90, 600, 2925, 6150);
    setBackground(LijstFrame, back);
    List3 = make<QListWidget>(LijstFrame, "List3");
    place(List3, 150, 240, 2610, 2310);
    setBackground(List3, fromVb(vbRgb(210, 210, 170)));
    Label17 = makeLabel(LijstFrame, "Label17", QStringLiteral("Selecteer een lijst"));
    place(Label17, 165, 2640);
    Label14 = makePanel(LijstFrame, "Label14", fromVb(vbRgb(64, 64, 0)));
    place(Label14, 150, 3150, 1395, 1395);
    LijstPic = makePicture(LijstFrame, "LijstPic");
    place(LijstPic, 240, 3240, 1200, 1200);
    PPcheck = make<QCheckBox>(LijstFrame, "PPcheck");
    PPcheck->setText(QStringLiteral("Passe-Partout"));
    place(PPcheck, 180, 4770, 1800);
    PPcheck->resize(1800 / 15, PPcheck->sizeHint().height());
    setBackground(PPcheck, back);
    PPCombo = make<QComboBox>(LijstFrame, "PPCombo");
    for (int v = 0; v <= 200; v += 20)
        PPCombo->addItem(QString::number(v));
    PPCombo->setCurrentIndex(5);
    place(PPCombo, 165, 5085, 885);
    PPCombo->resize(885 / 15, PPCombo->sizeHint().height());
    setBackground(PPCombo, fromVb(vbRgb(170, 210, 230)));
    PPCombo->hide();
    Label15 = makeLabel(LijstFrame, "Label15", QStringLiteral("Breedte"));
    place(Label15, 1110, 5140);
    Label15->hide();
    {
        auto* b = new controls::VistaButton(LijstFrame, QStringLiteral("OkKnop"));
        b->setCaption(QStringLiteral("Ok"));
        place(b, 180, 5640, 840, 330);
        OkKnop = b;
    }
    Label13 = makeLabel(LijstFrame, "Label13", QStringLiteral("Omlijsten"));
    place(Label13, 1110, 5695);

    PicFrame = makeFrame(client, "PicFrame");
    place(PicFrame, 3120, 600, 11670, 6750);
    setBackground(PicFrame, back);
    Label6 = makePanel(PicFrame, "Label6", Qt::black);
    place(Label6, 150, 210, 390, 5925);
    VScroll = make<QScrollBar>(PicFrame, "VScroll");
    VScroll->setOrientation(Qt::Vertical);
    place(VScroll, 180, 240, 330, 5865);
    Label7 = makePanel(PicFrame, "Label7", fromVb(vbRgb(64, 64, 64)));
    place(Label7, 645, 6225, 10905, 390);
    HScroll = make<QScrollBar>(PicFrame, "HScroll");
    HScroll->setOrientation(Qt::Horizontal);
    place(HScroll, 675, 6255, 10845, 330);
    Label9 = makePanel(PicFrame, "Label9", Qt::black);
    place(Label9, 150, 6225, 390, 390);
    {
        auto* b = new QPushButton(QStringLiteral("M"), PicFrame);
        b->setObjectName(QStringLiteral("HoekKnop"));
        b->setToolTip(QStringLiteral(" Vergrootglas "));
        b->setAccessibleDescription(QStringLiteral("Vergrootglas"));
        place(b, 180, 6255, 330, 330);
        HoekKnop = b;
    }
    Label8 = makePanel(PicFrame, "Label8", fromVb(vbRgb(192, 192, 192)));
    place(Label8, 660, 210, 10875, 5925);
    SlidePic = makePicture(PicFrame, "SlidePic");
    place(SlidePic, 765, 315, 10650, 5700);
    SlidePic->setMouseTracking(true);
    SlidePic->installEventFilter(this);
    // The order of the layout is the stacking order; the panels lie behind what they frame.
    Label6->lower();
    Label7->lower();
    Label9->lower();
    Label8->lower();
    SlideBackPic = makePicture(client, "SlideBackPic");
    SlideBackPic->setAutoSize(true);
    place(SlideBackPic, 0, 0, 10650, 5700);
    SlideBackPic->hide();

    // Step 4: the first working picture, straight into the viewport as well.
    {
        const QImage welcome = readPicture(programSubfolder(QStringLiteral("Plugins/welkom.img")));
        SlideBackPic->setImage(welcome);
        SlidePic->setImage(SlideBackPic->image());
    }

    Frame3 = makeFrame(client, "Frame3");
    place(Frame3, 3120, 7365, 11670, 960);
    setBackground(Frame3, back);
    Label3 = makeLabel(Frame3, "Label3", QStringLiteral("Grootte afbeelding...: "));
    place(Label3, 90, 150);
    Label3->resize(10900 / 15, Label3->height());
    Label4 = makeLabel(Frame3, "Label4", QStringLiteral("Datum afbeelding.....: "));
    place(Label4, 90, 405);
    Label4->resize(10900 / 15, Label4->height());
    Label5 = makeLabel(Frame3, "Label5", QStringLiteral("Bestand...................: "));
    place(Label5, 90, 660);
    Label5->resize(10900 / 15, Label5->height());
    RGBlabel = makeLabel(Frame3, "RGBlabel", QStringLiteral("R,G,B"));
    place(RGBlabel, 11130, 180);
    RGBlabel->setGeometry(Frame3->width() - 8 - 140, RGBlabel->y(), 140, RGBlabel->height());
    RGBlabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Frame6 = makeFrame(client, "Frame6");
    place(Frame6, 3120, 8340, 11670, 600);
    setBackground(Frame6, back);
    Shape1 = makeFrame(Frame6, "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);
    place(Shape1, 105, 210, 3000, 270);
    Bar = makePicture(Frame6, "Bar");
    place(Bar, 120, 225, 2970, 240);
    Bar->setBackground(fromVb(vbRgb(150, 190, 150)));
    Bar->image() = QImage(Bar->size(), QImage::Format_RGB32);
    Bar->image().fill(Bar->background());
    BarLabel = makeLabel(Frame6, "BarLabel", QStringLiteral("0%"));
    place(BarLabel, 3180, 225);
    BarLabel->resize(60, BarLabel->height());
    Check1 = make<QCheckBox>(Frame6, "Check1");
    Check1->setText(QStringLiteral(" Extensies weergeven bij afbeeldingen"));
    place(Check1, 8460, 210, 3180);
    Check1->resize(3180 / 15, Check1->sizeHint().height());
    setBackground(Check1, back);

    // Hidden scratch pictures.
    UndoPic = makePicture(client, "UndoPic");
    UndoPic->setAutoSize(true);
    UndoPic->hide();
    BackStartPic = makePicture(client, "BackStartPic");
    BackStartPic->setAutoSize(true);
    BackStartPic->hide();
    Orgineel = makePicture(client, "Orgineel");
    Orgineel->setAutoSize(true);
    Orgineel->hide();
    BackTumb = makePicture(client, "BackTumb");
    BackTumb->setAutoSize(true);
    BackTumb->hide();

    // What the window shows at start: the start screen and the viewport.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame4), static_cast<QWidget*>(LijstFrame),
                       static_cast<QWidget*>(TumbFrame)})
        w->hide();

    progress_ = std::make_unique<ProgressDisplay>(Bar, BarLabel);
    viewport_ = new Viewport(SlideBackPic, SlidePic, HScroll, VScroll, this);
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
        setBackground(w, c);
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

bool Main::eventFilter(QObject* watched, QEvent* event)
{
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

void Main::Form_Unload()
{
    // A settings file that could not be read is never replaced by the values of this run.
    if (!settingsKept_)
        settingsfile::save(settingsFilePath(), algemeen());
    // Every other window closes with the main window: the program's event loop ends.
    if (mainLoopRunning())
        QCoreApplication::exit(0);
}

} // namespace lumivex
