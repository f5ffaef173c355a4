#include "tools/frameform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/mainservices.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "core/progressdisplay.h"
#include "core/workingpicture.h"
#include "platform/busy.h"
#include "platform/filelist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/pump.h"
#include "platform/vb.h"
#include "tools/maskpass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <array>

namespace lumivex {
namespace {

struct NamedColour {
    const char* name;
    int red, green, blue;
};
constexpr std::array<NamedColour, 9> kColours{{
    {"Wit", 255, 255, 255},
    {"Rood", 255, 0, 0},
    {"Groen", 0, 255, 0},
    {"Blauw", 0, 0, 255},
    {"Geel", 255, 255, 0},
    {"Violet", 255, 0, 255},
    {"Cyaan", 0, 255, 255},
    {"Grijs", 160, 160, 160},
    {"Zwart", 0, 0, 0},
}};
const QColor kFrame(160, 160, 160);

} // namespace

int maskColour(int index)
{
    const NamedColour& c = kColours.at(static_cast<std::size_t>(index));
    return vbRgb(c.red, c.green, c.blue);
}

FrameForm::FrameForm(MainServices& main) : PassWindow(main, QStringLiteral("FrameForm")) { Form_Load(); }

void FrameForm::Form_Load()
{
    // 1. Size, background and layout.
    setWindowTitle(QStringLiteral(" Maskers"));
    sizeTwips(6600, 3660);
    applyBackground();
    buildLayout(
        this, {
                  {"Label1", ControlKind::Block, nullptr, 120, 120, 2340, 1740, kFrame, "Rand afbeelding", Label1},
                  {"Label2", ControlKind::Block, nullptr, 2580, 120, 2340, 1740, kFrame, "Rand masker", Label2},
                  {"Label4", ControlKind::Block, nullptr, 5040, 120, 420, 1740, kFrame, "Rand schuifbalk", Label4},
                  {"LPic", ControlKind::Picture, nullptr, 180, 180, 2220, 1620, QColor(), "Voorbeeld afbeelding", LPic},
                  {"RPic", ControlKind::Picture, nullptr, 2640, 180, 2220, 1620, QColor(), "Voorbeeld masker", RPic},
                  {"VScroll", ControlKind::VScroll, nullptr, 5115, 180, 270, 1620, QColor(), "Masker", VScroll},
                  {"Label5", ControlKind::Label, nullptr, 5580, 180, 900, 285, QColor(), "1 / 0", Label5},
                  {"Label8", ControlKind::Label, nullptr, 2640, 1950, 3840, 285, QColor(), "Naam Masker", Label8},
                  {"Combo1", ControlKind::EditCombo, nullptr, 180, 1950, 1500, 315, QColor(245, 245, 195),
                   nullptr, Combo1},
                  {"KleurLabel", ControlKind::Block, nullptr, 1800, 1950, 540, 330, QColor(), "Kleur", KleurLabel},
                  {"Label9", ControlKind::Label, nullptr, 180, 2340, 2160, 285, QColor(), nullptr, Label9},
                  {"TryKnop", ControlKind::HoverButton, nullptr, 180, 2760, 960, 360, QColor(), "Example", TryKnop},
                  {"OkKnop", ControlKind::HoverButton, nullptr, 4320, 2760, 960, 360, QColor(), "Export", OkKnop},
                  {"CancelKnop", ControlKind::HoverButton, nullptr, 5400, 2760, 960, 360, QColor(),
                   "Cancel", CancelKnop},
              });
    setComboName(Combo1, QStringLiteral("Achtergrondkleur"));
    Label8->setAccessibleName(QStringLiteral("Naam masker"));
    KleurLabel->setAutoFillBackground(true);

    // 2. The colours, "Wit" selected.
    for (const NamedColour& nc : kColours)
        Combo1->addItem(QString::fromLatin1(nc.name));
    Combo1->setCurrentIndex(0);
    listIndex_ = 0;
    Combo1_Click();
    // 3.
    Label9->setText(QStringLiteral("Achtergrondkleur"));
    // 4. The mask files; a missing folder holds none.
    FileList list;
    list.setPattern(QStringLiteral("*.fra"));
    folder_ = programSubfolder(QStringLiteral("Maskers"));
    list.setPath(folder_);
    files_ = list.items();
    // 5. The counter.
    const int n = static_cast<int>(files_.size());
    VScroll->setRange(0, std::max(0, n - 1));
    VScroll->setSingleStep(1);
    VScroll->setPageStep(1);
    VScroll->setEnabled(n > 1);
    Label5->setText(QStringLiteral("1 / %1").arg(n));
    // 6. The picture's preview.
    LBackPic = picture().image();
    for (PictureBox* p : {LPic, RPic}) {
        QImage img(p->size(), QImage::Format_RGB32);
        img.fill(p->background());
        p->setImage(img);
    }
    paintPreview();
    // 7. The first mask.
    showMask(0);

    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        listIndex_ = index;
        Combo1_Click();
    });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] {
        listIndex_ = -1;
        Combo1_Change();
    });
    // Only a change that is let go of: dragging the box shows nothing until it is released.
    VScroll->setTracking(false);
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(); });
    controls::onClick(TryKnop, this, [this] { TryKnop_Click(); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

QColor FrameForm::swatch() const { return KleurLabel->palette().color(QPalette::Window); }

void FrameForm::Combo1_Change()
{
    if (listIndex_ < 0 || listIndex_ >= static_cast<int>(kColours.size()))
        return;   // typed text: the colour stays
    setControlBackground(KleurLabel, QColor(vbColorToRgb(maskColour(listIndex_))));
}

void FrameForm::Combo1_Click() { Combo1_Change(); }

void FrameForm::paintPreview()
{
    stretchDrawNearest(LPic->image(), LPic->image().rect(), LBackPic);
    LPic->update();
}

void FrameForm::showMask(int index)
{
    // 1. A file that cannot be read keeps the mask shown before (at first: none).
    if (index >= 0 && index < files_.size()) {
        PictureLoad load = loadPicture(folder_ + u'/' + files_[index]);
        if (load.ok() && !load.image.isNull())
            RBackPic = toWorkingFormat(load.image);
    }
    // 2. Its preview (3: Export stretches it row by row as it goes).
    QImage& r = RPic->image();
    r.fill(RPic->background());
    stretchDrawNearest(r, r.rect(), RBackPic);
    RPic->update();
    // 4.
    Label8->setText(index >= 0 && index < files_.size() ? files_[index] : QString());
}

void FrameForm::VScroll_Change()
{
    const int v = VScroll->value();
    Label5->setText(QStringLiteral("%1 / %2").arg(v + 1).arg(files_.size()));
    showMask(v);
}

void FrameForm::TryKnop_Click()
{
    Pass pass(*this);
    if (!pass)
        return;
    // 1. A fresh copy of the picture.
    paintPreview();
    const QImage maskPreview = RPic->image();
    const int colour = rgbToVbColor(swatch().rgb());
    {
        WaitCursor wait;
        // Only pure black of a real mask counts; with no mask the preview stays blank.
        const QImage mask = RBackPic.isNull() ? QImage() : maskPreview;
        applyMask(LPic->image(), mask, colour, [this](int, int) {
            pumpMessages();
            return !stopRequested();
        });
    }
    LPic->update();
}

void FrameForm::OkKnop_Click()
{
    // An Export once started finishes: a close asked for meanwhile waits for it.
    Pass pass(*this, false);
    if (!pass)
        return;
    storeUndo();
    mainWindow().progress().clear();
    QImage& working = picture().image();
    const int w = working.width();
    const int colour = rgbToVbColor(swatch().rgb());
    {
        WaitCursor wait;
        applyMask(working, RBackPic, colour, [this, w](int from, int to) {
            for (int x = from; x < to; ++x)
                progressSink().show(x, w);
            return true;
        });
    }
    picture().touch();
    mainWindow().progress().finish();
    accept();
}

void FrameForm::CancelKnop_Click() { reject(); }

} // namespace lumivex
