#include "tools/lineart.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/mainservices.h"
#include "picture/picturedraw.h"
#include "core/progressdisplay.h"
#include "core/workingpicture.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

namespace lumivex {
namespace {
const QColor kFrame(160, 160, 160);
}

LineArt::LineArt(MainServices& main) : PassWindow(main, QStringLiteral("LineArt")) { Form_Load(); }

void LineArt::Form_Load()
{
    // 1. Size, background and layout.
    setWindowTitle(QStringLiteral(" Pentekening"));
    sizeTwips(8655, 5400);
    const QColor back = applyBackground();
    buildLayout(
        this, {
                  {"Label1", ControlKind::Block, nullptr, 195, 195, 4020, 2820, kFrame, "Rand Orgineel", Label1},
                  {"Label2", ControlKind::Block, nullptr, 4395, 195, 4020, 2820, kFrame, "Rand Voorbeeld", Label2},
                  {"Pic1", ControlKind::Picture, nullptr, 255, 255, 3900, 2700, QColor(), "Orgineel", Pic1},
                  {"Pic2", ControlKind::Picture, nullptr, 4455, 255, 3900, 2700, QColor(Qt::white), "Voorbeeld", Pic2},
                  {"Label3", ControlKind::Label, nullptr, 255, 3060, 3900, 255, QColor(), "Orgineel", Label3},
                  {"Label4", ControlKind::Label, nullptr, 4455, 3060, 3900, 255, QColor(), "Voorbeeld", Label4},
                  {"Label5", ControlKind::Block, nullptr, 195, 3390, 4020, 360, kFrame, "Rand Tolerance", Label5},
                  {"Tolerance", ControlKind::HScroll, nullptr, 255, 3450, 3900, 240, QColor(), "Tolerance", Tolerance},
                  {"Label6", ControlKind::Label, nullptr, 255, 3810, 3900, 255, QColor(), "Tolerance : 150", Label6},
                  {"uRed", ControlKind::CheckBox, nullptr, 4455, 3420, 1000, 285, back, "Rood", uRed},
                  {"uGreen", ControlKind::CheckBox, nullptr, 5475, 3420, 1000, 285, back, "Groen", uGreen},
                  {"uBlue", ControlKind::CheckBox, nullptr, 6495, 3420, 1000, 285, back, "Blauw", uBlue},
                  {"Invert", ControlKind::CheckBox, nullptr, 7455, 3420, 1000, 285, back, "Invert", Invert},
                  {"StartLineArt", ControlKind::HoverButton, nullptr, 255, 4350, 960, 360, QColor(),
                   "Lineart", StartLineArt},
                  {"StartEdgeDetect", ControlKind::HoverButton, nullptr, 1335, 4350, 960, 360, QColor(),
                   "Edge", StartEdgeDetect},
                  {"ExportKnop", ControlKind::HoverButton, nullptr, 6315, 4350, 960, 360, QColor(),
                   "Export", ExportKnop},
                  {"CancelKnop", ControlKind::HoverButton, nullptr, 7395, 4350, 960, 360, QColor(),
                   "Cancel", CancelKnop},
              });
    Pic2->setBackground(Qt::white);
    Tolerance->setRange(0, 255);
    Tolerance->setSingleStep(1);
    Tolerance->setPageStep(10);
    Tolerance->setValue(150);
    // Captions that happen to equal the object names: a screen reader hears what they do.
    Tolerance->setAccessibleName(QStringLiteral("Randtolerantie"));
    Invert->setAccessibleName(QStringLiteral("Invert (kleuren omkeren)"));
    uRed->setChecked(true);

    // 2. The source.  3. Its scaled view.  4. A blank result.
    BackPic = picture().image();
    QImage view(Pic1->size(), QImage::Format_RGB32);
    view.fill(Pic1->background());
    stretchDrawNearest(view, view.rect(), BackPic);
    Pic1->setImage(view);
    Picture1 = blankLineArt(BackPic.size());
    QImage preview(Pic2->size(), QImage::Format_RGB32);
    preview.fill(Qt::white);
    Pic2->setImage(preview);

    connect(Tolerance, &QScrollBar::valueChanged, this, [this] { Tolerance_Change(); });
    connect(uRed, &QCheckBox::clicked, this, [this] { uRed_Click(); });
    connect(uGreen, &QCheckBox::clicked, this, [this] { uGreen_Click(); });
    connect(uBlue, &QCheckBox::clicked, this, [this] { uBlue_Click(); });
    controls::onClick(StartLineArt, this, [this] { StartLineArt_Click(); });
    controls::onClick(StartEdgeDetect, this, [this] { StartEdgeDetect_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

LineArtSettings LineArt::settings() const
{
    return {Tolerance->value(), Invert->isChecked(), uRed->isChecked(), uGreen->isChecked(), uBlue->isChecked()};
}

void LineArt::Tolerance_Change() { Label6->setText(QStringLiteral("Tolerance : %1").arg(Tolerance->value())); }

void LineArt::channelClicked(QCheckBox* box)
{
    if (!uRed->isChecked() && !uGreen->isChecked() && !uBlue->isChecked())
        box->setChecked(true);
}
void LineArt::uRed_Click() { channelClicked(uRed); }
void LineArt::uGreen_Click() { channelClicked(uGreen); }
void LineArt::uBlue_Click() { channelClicked(uBlue); }

void LineArt::runSetUp()
{
    Picture1 = blankLineArt(BackPic.size());
    Pic2->image().fill(Qt::white);
    Pic2->update();
    mainWindow().progress().clear();
}

void LineArt::showPreview()
{
    stretchDrawNearest(Pic2->image(), Pic2->image().rect(), Picture1);
    Pic2->update();
}

bool LineArt::column(int from, int to)
{
    ProgressSink& sink = progressSink();
    const int w = Picture1.width();
    for (int x = from; x < to; ++x)
        sink.show(x, w);
    if (stopRequested())
        return false;
    if (previewDue())
        showPreview();
    return true;
}

void LineArt::StartLineArt_Click()
{
    Pass pass(*this);
    if (!pass || BackPic.isNull())
        return;
    runSetUp();
    const bool done = lineArtPass(BackPic, Picture1, [this] { return settings(); },
                                  [this](int from, int to) { return column(from, to); });
    if (!done)
        return;
    showPreview();
    mainWindow().progress().finish();
}

void LineArt::StartEdgeDetect_Click()
{
    Pass pass(*this);
    if (!pass || BackPic.isNull())
        return;
    runSetUp();
    const bool done = edgePass(BackPic, Picture1, [this] { return settings(); },
                               [this](int from, int to) { return column(from, to); });
    if (!done)
        return;
    progressSink().show(Picture1.width(), Picture1.width());
    showPreview();
    mainWindow().progress().finish();
}

void LineArt::ExportKnop_Click()
{
    if (running())
        return;   // refused while a pass runs
    if (Picture1.isNull())
        return reject();   // there was no picture: nothing to write back
    storeUndo();
    exportPicture(Picture1);
}

void LineArt::CancelKnop_Click() { reject(); }

} // namespace lumivex
