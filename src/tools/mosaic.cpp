#include "tools/mosaic.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/surface.h"
#include "controls/vistabutton.h"
#include "core/mainservices.h"
#include "core/workingpicture.h"
#include "picture/picturedraw.h"
#include "core/screencapture.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/vb.h"
#include "tools/mosaicpass.h"
#include "tools/scalebar.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace lumivex {
namespace {

const QColor kPanel(30, 30, 50);
const QStringList& helpLines()
{
    static const QStringList lines{
        QStringLiteral("1. Door middel van de horizontale scrollbalk kunt u de grootte aanpassen"),
        QStringLiteral("2. Selecteer met ingedrukte linkermuisknop een rechthoek over de afbeelding"),
        QStringLiteral("3. Klik op de button Start om het mozaicproces te beginnen, de voortgang zal ongeveer"),
        QStringLiteral("    10 tot 25 minuten in beslag nemen naargelang de snelheid van uw computer."),
        QStringLiteral("4. Klik als laatste op de button Export om de gemaakte afbeelding te exporteren"),
        QStringLiteral("    de orginele afbeelding zal 1536, 2304 of 3072 pixels in vierkant bedragen."),
        QStringLiteral("5. Met de verschillende filters kunt u dan de afbeelding verder bewerken."),
    };
    return lines;
}
const QString kHelpBack = QStringLiteral("Klik nogmaals op de helpknop om dit scherm weer te verlaten.");

// Text at (x, y) with the top of its cell there, in Arial 9 pt at 96 pixels an inch.
void printAt(QImage& img, int x, int y, const QString& text, const QColor& colour)
{
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QPainter p(&img);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

} // namespace

Mosaic::Mosaic(MainServices& main) : PassWindow(main, QStringLiteral("Mosaic")) { Form_Load(); }

Mosaic::~Mosaic() = default;

const QImage& Mosaic::orgineel() const { return Orgineel->image(); }

void Mosaic::Form_Load()
{
    setWindowTitle(QStringLiteral(" Mosaicmaker"));
    sizeTwips(11220, 8070);
    const QColor back = applyBackground();
    QWidget* place = nullptr;
    buildLayout(
        this, {
                  {"Label1", ControlKind::Block, nullptr, 120, 120, 8190, 7080, kPanel, "Rand afbeelding", Label1},
                  {"Label3", ControlKind::Block, nullptr, 7950, 180, 300, 6660, kPanel,
                   "Rand verticale schuifbalk", Label3},
                  {"Label4", ControlKind::Block, nullptr, 180, 6840, 7770, 300, kPanel,
                   "Rand horizontale schuifbalk", Label4},
                  {"NewPic", ControlKind::Frame, nullptr, 180, 180, 7710, 6600, QColor(), nullptr, place},
                  {"VScroll", ControlKind::VScroll, nullptr, 7965, 180, 255, 6600, QColor(),
                   "Verticaal schuiven", VScroll},
                  {"HScroll", ControlKind::HScroll, nullptr, 180, 6870, 7710, 255, QColor(),
                   "Horizontaal schuiven", HScroll},
                  {"Label2", ControlKind::Block, nullptr, 8460, 120, 1560, 1560, QColor(150, 150, 150),
                   "Rand voorbeeld", Label2},
                  {"Label8", ControlKind::Block, nullptr, 10140, 120, 375, 1560, kPanel, "Rand hoek", Label8},
                  {"Slider", ControlKind::VScroll, nullptr, 10200, 180, 255, 1440, QColor(), "Hoek", Slider},
                  {"GradenLabel", ControlKind::Label, nullptr, 10560, 780, 600, 285, QColor(), "0\u00b0", GradenLabel},
                  {"Label11", ControlKind::Block, nullptr, 8460, 1800, 2700, 375, kPanel, "Rand grootte", Label11},
                  {"ProcentScroll", ControlKind::HScroll, nullptr, 8520, 1860, 2580, 255, QColor(),
                   "Grootte", ProcentScroll},
                  {"Label9", ControlKind::Label, nullptr, 8520, 2220, 900, 285, QColor(), "100%", Label9},
                  {"Label10", ControlKind::Label, nullptr, 8520, 2520, 2640, 285, QColor(), nullptr, Label10},
                  {"SizeOption_0", ControlKind::Option, nullptr, 8520, 2940, 2640, 285, back,
                   "1536 x 1536 pixels", SizeOption[0]},
                  {"SizeOption_1", ControlKind::Option, nullptr, 8520, 3240, 2640, 285, back,
                   "2304 x 2304 pixels", SizeOption[1]},
                  {"SizeOption_2", ControlKind::Option, nullptr, 8520, 3540, 2640, 285, back,
                   "3072 x 3072 pixels", SizeOption[2]},
                  {"KleurOption", ControlKind::CheckBox, nullptr, 8520, 3960, 2640, 285, back,
                   "Kleur layer (zwart)", KleurOption},
                  {"Label12", ControlKind::Label, nullptr, 8520, 4440, 1500, 285, QColor(), "Mosaiek maken", Label12},
                  {"TijdLabel", ControlKind::Label, nullptr, 10080, 4440, 900, 285, QColor(), "00:00", TijdLabel},
                  {"StartKnop", ControlKind::HoverButton, nullptr, 8520, 4800, 1200, 360, QColor(), "Start", StartKnop},
                  {"HelpKnop", ControlKind::HoverButton, nullptr, 9840, 4800, 1200, 360, QColor(), "Help", HelpKnop},
                  {"ExportKnop", ControlKind::HoverButton, nullptr, 8520, 6780, 1200, 360, QColor(),
                   "Export", ExportKnop},
                  {"CancelKnop", ControlKind::HoverButton, nullptr, 9840, 6780, 1200, 360, QColor(),
                   "Cancel", CancelKnop},
              });

    // The view and the help page in the frame's place.
    const QRect viewRect = place->geometry();
    delete place;
    NewPic = make<ToolPicture>(this, "NewPic");
    NewPic->setGeometry(viewRect);
    NewPic->setAccessibleName(QStringLiteral("Afbeelding"));
    HelpPic = make<PictureBox>(this, "HelpPic");
    HelpPic->setGeometry(viewRect);
    HelpPic->setAccessibleName(QStringLiteral("Help"));
    HelpPic->hide();
    Layer = new ShapeOutline(NewPic, QStringLiteral("Layer"));
    Layer->setDotted(true);
    Layer->hide();
    // The thumbnail and, during a run, the tinted tile in its place.
    Tumble = make<PictureBox>(this, "Tumble");
    placeTwips(Tumble, 8520, 180, 1440, 1440);
    Tumble->setAccessibleName(QStringLiteral("Voorbeeld"));
    BackPic = make<PictureBox>(this, "BackPic");
    placeTwips(BackPic, 8520, 180, 1440, 1440);
    BackPic->setAccessibleName(QStringLiteral("Tegel"));
    BackPic->hide();
    Orgineel = make<PictureBox>(this, "Orgineel");
    Orgineel->setAutoSize(true);
    Orgineel->hide();
    view_ = new ScrolledView(Orgineel, NewPic, HScroll, VScroll, ScrolledView::Show::Block, this);

    Slider->setRange(0, 629);
    Slider->setSingleStep(1);
    Slider->setPageStep(10);
    Slider->setValue(0);
    // 28 (140 %) at the left end, 1 (5 %) at the right end.
    setUpScaleBar(ProcentScroll, 28, 1, 20);
    SizeOption[0]->setChecked(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // The sample thumbnail until the first selection.
    const QImage sample = mosaicSample();
    Tumble->setImage(sample);
    Picture1 = sample;
    drawHelp();
    // The view at 100 %.
    Orgineel->setImage(picture().image());
    w_ = static_cast<float>(Orgineel->image().width());
    Label10->setText(QStringLiteral("Grootte aanpassen"));
    ScrollPicture();

    connect(Slider, &QScrollBar::valueChanged, this, [this] { Slider_Change(); });
    connect(ProcentScroll, &QScrollBar::valueChanged, this, [this] { ProcentScroll_Change(); });
    connect(KleurOption, &QCheckBox::clicked, this, [this] { KleurOption_Click(); });
    connect(NewPic, &ToolPicture::MouseDown, this, &Mosaic::NewPic_MouseDown);
    connect(NewPic, &ToolPicture::MouseMove, this, &Mosaic::NewPic_MouseMove);
    connect(NewPic, &ToolPicture::MouseUp, this, &Mosaic::NewPic_MouseUp);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    controls::onClick(StartKnop, this, [this] { StartKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(HelpKnop, this, [this] { HelpKnop_Click(); });
}

void Mosaic::drawHelp()
{
    QImage page(HelpPic->size(), QImage::Format_RGB32);
    page.fill(QColor(30, 30, 50));
    const QStringList& lines = helpLines();
    for (int i = 0; i < lines.size(); ++i)
        printAt(page, 10, 10 + 15 * i, lines[i], QColor(230, 230, 250));
    printAt(page, 10, 414, kHelpBack, QColor(40, 255, 40));
    HelpPic->setImage(page);
    HelpPic->setAccessibleDescription(lines.join(u'\n') + u'\n' + kHelpBack);
}

void Mosaic::ScrollPicture() { view_->scrollPicture(); }

void Mosaic::HelpKnop_Click()
{
    const bool show = HelpPic->isHidden();
    HelpPic->setVisible(show);
    NewPic->setVisible(!show);
}

void Mosaic::ProcentScroll_Change()
{
    if (running())
        return;
    const int v = ProcentScroll->value();
    Label9->setText(QStringLiteral("%1%").arg(v * 5));
    const QImage& working = picture().image();
    w_ = static_cast<float>(working.width()) / 20.0f * static_cast<float>(v);
    // A size that would round to nothing is one pixel.
    const int wBox = std::max(1, roundHalfEven(w_));
    const int h = std::max(1, roundHalfEven(working.height() / 20.0 * v));
    if (working.isNull())
        return;
    QImage scaled(wBox, h, QImage::Format_RGB32);
    if (scaled.isNull()) {
        showMessage(QStringLiteral("Er is niet genoeg geheugen voor een afbeelding van %1 x %2 pixels.").arg(wBox).arg(h),
                    MsgIcon::Warning, this);
        return;
    }
    stretchDrawNearest(scaled, scaled.rect(), working);
    Orgineel->setImage(scaled);
    ScrollPicture();
    Label10->setText(QStringLiteral("%1 x %2 Pixels").arg(static_cast<int>(w_)).arg(h));
}

void Mosaic::KleurOption_Click()
{
    KleurOption->setText(KleurOption->isChecked() ? QStringLiteral("Kleur layer (Wit)")
                                                  : QStringLiteral("Kleur layer (Zwart)"));
}

void Mosaic::Slider_Change()
{
    RotationAngle = Slider->value() / 100.0;
    RotateThumbnail(Tumble->image(), Picture1, RotationAngle);
    Tumble->update();
    GradenLabel->setText(QStringLiteral("%1\u00b0").arg(static_cast<int>(Slider->value() / 1.747)));
}

void Mosaic::NewPic_MouseDown(int button, int, int x, int y)
{
    if (running())
        return;
    band_.press(button, x, y);
    Layer->setBorderColour(KleurOption->isChecked() ? Qt::white : Qt::black);
    if (button == 1) {
        Layer->place(band_.outline().x(), band_.outline().y(), 0, 0);
        Layer->show();
    }
}

void Mosaic::NewPic_MouseMove(int button, int, int x, int y)
{
    if (running())
        return;
    if (!band_.move(button, x, y))
        return;
    const QRect o = band_.outline();
    Layer->place(o.x(), o.y(), o.width(), o.height());
    Label10->setText(QStringLiteral("Co\u00f6rdinaten : %1, %2").arg(o.width()).arg(o.height()));
}

void Mosaic::NewPic_MouseUp(int button, int, int, int)
{
    if (running())
        return;
    const QRect band = band_.outline();
    const bool dragged = band_.visible();
    Layer->hide();
    band_.release();
    if (button == 1 && dragged && band.width() > 0 && band.height() > 0) {
        // The band's rectangle of the whole view picture; beyond the picture the view's background.
        const QPoint s = view_->scrollPosition();
        const int left = static_cast<int>(std::floor(band_.startX())) + s.x();
        const int top = band_.startY() + s.y();
        QImage cut(band.size(), QImage::Format_RGB32);
        cut.fill(NewPic->background());
        controls::copyPicture(cut, 0, 0, Orgineel->image(), left, top, band.width(), band.height());
        stretchDrawNearest(Tumble->image(), Tumble->image().rect(), cut);
        Tumble->update();
    }
    // Whatever the button: the thumbnail as it shows is the selection later turns start from.
    Picture1 = Tumble->image().copy();
}

void Mosaic::Timer1_Timer()
{
    if (++ElapsedSeconds == 60) {
        ++ElapsedMinutes;
        ElapsedSeconds = 0;
    }
    auto two = [](int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); };
    TijdLabel->setText(two(ElapsedMinutes) + u':' + two(ElapsedSeconds));
}

void Mosaic::setRunning(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CancelKnop, ExportKnop, StartKnop, HelpKnop, HScroll, VScroll,
                                                      ProcentScroll, Slider})
        w->setEnabled(!on);
    Tumble->setVisible(!on);
    BackPic->setVisible(on);
}

void Mosaic::StartKnop_Click()
{
    Pass pass(*this);
    if (!pass)
        return;
    const int sizeOption = SizeOption[1]->isChecked() ? 1 : SizeOption[2]->isChecked() ? 2 : 0;
    const int t = mosaicTile(sizeOption);
    const double f = t / 16.0;
    // The mosaic's picture first: when it cannot be had, the view stays as it was.
    QImage mosaic(kThumbnailSize * t, kThumbnailSize * t, QImage::Format_RGB32);
    if (mosaic.isNull()) {
        showMessage(QStringLiteral("Het mozaïek kon niet gemaakt worden."), MsgIcon::Warning, this);
        return;
    }
    const QImage thumbnail = Tumble->image().copy();
    WaitCursor wait;
    // The view shows the announcement and the preview growing over it.
    QImage& view = NewPic->image();
    view.fill(NewPic->background());
    printAt(view, 50, 10, QStringLiteral("Deze voortgang zal ongeveer 10 tot 25 minuten in beslag"), QColor(64, 64, 64));
    printAt(view, 50, 25, QStringLiteral("nemen naargelang de snelheid van uw computer."), QColor(64, 64, 64));
    NewPic->update();
    ElapsedMinutes = 0;
    ElapsedSeconds = 0;
    Timer1->start();
    setRunning(true);
    QImage& tile = BackPic->image();
    tile = QImage(BackPic->size(), QImage::Format_RGB32);
    const bool built = buildMosaic(thumbnail, t, mosaic, [&](int i, int j, const QImage& preview) {
        const QPoint at(roundHalfEven(i * t / (3.0 * f)), roundHalfEven(j * t / (3.0 * f)));
        controls::copyPicture(view, at.x(), at.y(), preview, 0, 0, 16, 16);
        if (previewDue()) {
            stretchDrawNearest(tile, tile.rect(), preview);
            BackPic->update();
            NewPic->update();
            pumpMessages();
        }
        return !stopRequested();
    });
    Timer1->stop();
    if (!built) {
        setRunning(false);
        return;   // stopped: the window closes without writing back
    }
    Orgineel->setImage(mosaic);
    showMessage(QStringLiteral("Afbeelding gereed"), MsgIcon::None, this);
    setRunning(false);
    ScrollPicture();
}

void Mosaic::ExportKnop_Click()
{
    if (running())
        return;
    const QImage& result = Orgineel->image();
    if (result.isNull())
        return reject();   // there was no picture: nothing to write back
    MainServices& m = mainWindow();
    m.setInfoLine(InfoLine::Size, captureSizeText(result.size()));
    m.setInfoLine(InfoLine::Date, QStringLiteral("Datum afbeelding.....: "));
    m.setInfoLine(InfoLine::File, QStringLiteral("Bestand...................: "));
    exportPicture(result);
}

void Mosaic::CancelKnop_Click() { reject(); }

} // namespace lumivex
