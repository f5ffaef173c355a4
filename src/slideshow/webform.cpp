#include "slideshow/webform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "core/progressdisplay.h"
#include "platform/busy.h"
#include "platform/filelist.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/shell.h"
#include "slideshow/webpreviews.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace lumivex {
namespace {

using K = ControlKind;
const QColor kSizeBoxBack(170, 220, 220);
const QColor kCaptionText(0x40, 0x40, 0x40);

struct Preset {
    const char* width;
    const char* height;
    bool sizeBoxes;
};
const Preset kPresets[8] = {
    {}, {"800", "500", true}, {"600", "450", false}, {"600", "400", false}, {"600", "400", false},
    {"800", "600", true}, {"800", "500", true}, {"900", "600", true},
};

} // namespace

Webform::Webform(MainServices& main) : DialogBase(main.window(), QStringLiteral("Webform")), main_(main)
{
    finishInterruptedWebSlideshows(); // what a killed export left half done
    Form_Load();
}

void Webform::Form_Load()
{
    const QColor background = settingsBackground();
    setupWindow(QStringLiteral(" Html Slideshows (%1 Afbeeldingen)").arg(main_.pictureFiles().listCount()), 6600,
                3300, background);

    buildLayout(this, {
        {"Label1", K::Label, nullptr, 180, 180, 2415, 1815, QColor(0x80, 0x80, 0x80), nullptr, Label1},
        {"Pic", K::Picture, nullptr, 270, 270, 2220, 1620, QColor(), "Voorbeeld van het sjabloon", Pic},
        {"Label6", K::Label, nullptr, 2700, 1650, -1, -1, QColor(), "Max. aantal afbeeldingen : 300", Label6},
        {"Label4", K::Label, nullptr, 180, 2100, 2415, 360, QColor(0, 0, 0), nullptr, Label4},
        {"HScroll", K::HScroll, nullptr, 210, 2130, 2355, 300, QColor(), "Sjabloon", HScroll},
        {"Label5", K::Label, nullptr, 2730, 2160, -1, -1, QColor(), "1", Label5},
        {"Label7", K::Label, nullptr, 180, 2550, -1, -1, QColor(), "Deze Scripts staan in de map Website/Slideshow1",
         Label7},
        {"Combo1", K::EditCombo, nullptr, 2700, 270, 900, -1, kSizeBoxBack, nullptr, Combo1},
        {"Label2", K::Label, nullptr, 3690, 330, -1, -1, QColor(), "Breedte afbeelding", Label2},
        {"Combo2", K::EditCombo, nullptr, 2700, 660, 900, -1, kSizeBoxBack, nullptr, Combo2},
        {"Label3", K::Label, nullptr, 3690, 720, -1, -1, QColor(), "Hoogte afbeelding", Label3},
        {"Image1", K::Picture, nullptr, 5280, 810, 71 * 15, 68 * 15, QColor(), "Wereldbol met potlood", Image1},
        {"CancelKnop", K::HoverButton, nullptr, 4455, 2310, 900, 330, QColor(), "Cancel", CancelKnop},
        {"OkKnop", K::HoverButton, nullptr, 5400, 2310, 900, 330, QColor(), "Ok", OkKnop},
    });

    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(8.25);
    for (QLabel* l : {Label6, Label7, Label2, Label3}) {
        l->setFont(captionFont);
        setControlText(l, kCaptionText);
        l->adjustSize();
    }
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPointSizeF(9.75);
    numberFont.setBold(true);
    Label5->setFont(numberFont);
    Label5->adjustSize();
    Label2->setBuddy(Combo1);
    Label3->setBuddy(Combo2);
    setComboName(Combo1, QStringLiteral("Breedte afbeelding"));
    setComboName(Combo2, QStringLiteral("Hoogte afbeelding"));

    for (int i = 1; i <= 7; ++i)
        Img[i] = webTemplatePreview(i);
    Image1->setImage(webGlobeWithPencil(background));

    for (QComboBox* box : {Combo1, Combo2}) {
        QStringList items;
        items.reserve(151);
        for (int v = 100; v <= 1600; v += 10)
            items << QString::number(v);
        box->addItems(items);
        box->setMaxVisibleItems(16);
    }
    Combo1->setEditText(QStringLiteral("800"));
    Combo2->setEditText(QStringLiteral("500"));
    Pic->setImage(Img[1]);
    MaxPictures = 300;

    HScroll->setRange(1, 7);
    HScroll->setPageStep(1);
    HScroll->setValue(1);
    HScroll->setFocusPolicy(Qt::StrongFocus);
    connect(HScroll, &QScrollBar::valueChanged, this, [this] { HScroll_Change(); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void Webform::HScroll_Change()
{
    const int n = HScroll->value();
    const Preset& p = kPresets[n];
    Label5->setText(QString::number(n));
    Label5->adjustSize();
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    Combo1->setEditText(QString::fromLatin1(p.width));
    Combo2->setEditText(QString::fromLatin1(p.height));
    MaxPictures = webSlideshowMaxPictures(n);
    Combo1->setEnabled(p.sizeBoxes);
    Combo2->setEnabled(p.sizeBoxes);
    Label6->setText(QStringLiteral("Max. aantal afbeeldingen : %1").arg(MaxPictures));
    Label6->adjustSize();
    Pic->setImage(Img[n]);
    Label7->setText(QStringLiteral("Deze Scripts staan in de map Website/Slideshow%1").arg(n));
    Label7->adjustSize();
}

void Webform::OkKnop_Click()
{
    if (running())
        return;
    int w = 0;
    int h = 0;
    if (!parseWebSlideshowSize(Combo1->currentText(), &w) || !parseWebSlideshowSize(Combo2->currentText(), &h)) {
        dialogs().message(webSlideshowSizeMessage(), MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    QPointer<Webform> self(this);
    MaakHtmlSlideshow(HScroll->value());
    if (!self)
        return;
    if (!stopRequested_)   // a stopped run has closed the window already
        QDialog::accept();
}

// During a run the close waits: the run stops after the current picture and then closes.
void Webform::CancelKnop_Click() { reject(); }

void Webform::setRunning(bool on)
{
    OkKnop->setEnabled(!on);
    HScroll->setEnabled(!on);
    const bool boxes = !on && kPresets[HScroll->value()].sizeBoxes;
    Combo1->setEnabled(boxes);
    Combo2->setEnabled(boxes);
}

void Webform::MaakHtmlSlideshow(int index)
{
    DialogBase::Run run(*this);
    if (!run)
        return;
    WebSlideshowJob job;
    job.templateNumber = index;
    job.pictureFolder = main_.pictureFiles().path();
    job.pictures = main_.pictureFiles().items();
    job.maxPictures = MaxPictures;
    job.widthText = Combo1->currentText();
    job.heightText = Combo2->currentText();

    QPointer<Webform> self(this);
    stopRequested_ = false;
    ExportedCount = 0;
    setRunning(true);
    int done = 0;
    {
        WaitCursor hourglass;
        main_.progress().clear();
        lastResult_ = writeWebSlideshow(job, main_.progress(), [&] {
            ++done;
            if (pictureHook_)
                pictureHook_(done);
            pumpMessages();
            return !self.isNull() && !stopRequested_;
        });
        main_.progress().flush();
    }
    if (!self)
        return;
    ExportedCount = lastResult_.written;
    setRunning(false);
    const bool stopped = stopRequested_;
    if (!lastResult_.error.isEmpty())
        dialogs().message(lastResult_.error, MsgButtons::Ok, MsgIcon::Warning, {}, this);
    const QString leftOut = webSlideshowLeftOutMessage(lastResult_);
    if (!leftOut.isEmpty())
        dialogs().message(leftOut, MsgButtons::Ok, MsgIcon::Warning, {}, this);
    if (!stopped && !lastResult_.page.isEmpty())
        openWithShell(main_.window(), lastResult_.page);
}

} // namespace lumivex
