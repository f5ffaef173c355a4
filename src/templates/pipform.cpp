#include "templates/pipform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "core/pictureio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "templates/scenes.h"

#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

namespace lumivex::templates {
namespace {

const LayoutRow kLayout[] = {
    {"Label2", ControlKind::Label, nullptr, 240, 240, 5940, 4440, QColor(250, 0, 0)},
    {"Pic", ControlKind::Picture, nullptr, 300, 300, 5805, 4305},
    {"Label4", ControlKind::Label, nullptr, 6390, 240, 375, 4440, QColor(0, 0, 0)},
    {"VScroll", ControlKind::VScroll, nullptr, 6420, 270, 315, 4380},
    {"Label5", ControlKind::Label, nullptr, 6900, 240, -1, -1, QColor(), "Startscherm"},
    {"CancelKnop", ControlKind::HoverButton, nullptr, 7035, 4320, 900, 330, QColor(), "Cancel"},
    {"ExportKnop", ControlKind::HoverButton, nullptr, 7980, 4320, 900, 330, QColor(), "Export"},
};

} // namespace

PipForm::PipForm(Main& main, QWidget* parent) : QDialog(parent ? parent : &main), main_(main)
{
    setObjectName(QStringLiteral("PipForm"));
    Form_Load();
}

void PipForm::Form_Load()
{
    const Algemeen& a = algemeen();
    setWindowTitle(QStringLiteral(" Picture in Picture"));
    setFixedSize(9150 / 15, 5310 / 15);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());   // centred on the screen
    setControlBackground(this, QColor(a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue));

    const FormControls c = buildLayout(this, kLayout);
    Label2 = c.get<QLabel>(QStringLiteral("Label2"));
    Pic = c.get<PictureBox>(QStringLiteral("Pic"));
    Label4 = c.get<QLabel>(QStringLiteral("Label4"));
    VScroll = c.get<QScrollBar>(QStringLiteral("VScroll"));
    Label5 = c.get<QLabel>(QStringLiteral("Label5"));
    CancelKnop = c.get<controls::VistaButton>(QStringLiteral("CancelKnop"));
    ExportKnop = c.get<controls::VistaButton>(QStringLiteral("ExportKnop"));
    Label2->setAccessibleName(QStringLiteral("Rode lijst"));
    Label4->setAccessibleName(QStringLiteral("Zwarte lijst"));
    Pic->setAccessibleName(QStringLiteral("Voorbeeld"));
    VScroll->setAccessibleName(QStringLiteral("Scène"));

    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    Label5->setFont(f);
    QPalette p = Label5->palette();
    p.setColor(QPalette::WindowText, QColor(64, 64, 64));
    Label5->setPalette(p);
    Label5->adjustSize();

    VScroll->setRange(0, kSceneCount - 1);
    VScroll->setSingleStep(1);
    VScroll->setPageStep(1);
    VScroll->setValue(0);
    VScroll->setTracking(false);   // a drag changes the scene when the thumb is let go
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });

    // The start screen at its own size; a missing file leaves the preview empty.
    QImage preview(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    preview.fill(Qt::white);
    const PictureLoad start = loadPicture(sceneFilePath(0));
    if (start.ok()) {
        const QImage s = toWorkingFormat(start.image);
        for (int y = 0; y < std::min(s.height(), kPreviewHeight); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(s.constScanLine(y)), std::min(s.width(), kPreviewWidth),
                        reinterpret_cast<QRgb*>(preview.scanLine(y)));
    }
    Pic->setImage(preview);
}

void PipForm::VScroll_Change()
{
    const int scene = VScroll->value();
    const PictureLoad load = loadPicture(sceneFilePath(scene));
    fotoPic_ = load.ok() ? toWorkingFormat(load.image) : QImage();
    composeScenePreview(Pic->image(), scene, fotoPic_, main_.SlideBackPic->image());
    Pic->update();
    Label5->setText(QString::fromUtf8(sceneTable()[static_cast<std::size_t>(scene)].name));
    Label5->adjustSize();
}

void PipForm::ExportKnop_Click()
{
    const int scene = VScroll->value();
    if (scene > 0) {
        if (fotoPic_.isNull()) {
            // Without its scene picture there is nothing to compose: the working picture stays.
            dialogs().message(QStringLiteral("De scène %1 kan niet worden gelezen.").arg(sceneFileName(scene)),
                              MsgButtons::Ok, MsgIcon::Warning, {}, this);
            return;
        }
        composeSceneFull(fotoPic_, scene, main_.SlideBackPic->image(), clock().now().date());
        main_.SlideBackPic->setImage(fotoPic_);
        main_.ResetUndo();   // it keeps no undo copy of its own
        main_.Label3->setText(sceneSizeLine(fotoPic_.size()));
        main_.ScrollPicture();
    }
    accept();
}

void PipForm::CancelKnop_Click() { reject(); }

} // namespace lumivex::templates
