#include "templates/pipform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "core/workingpicture.h"
#include "picture/pictureio.h"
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

PipForm::PipForm(MainServices& main, QWidget* parent)
    : DialogBase(parent ? parent : main.window(), QStringLiteral("PipForm")), main_(main)
{
    Form_Load();
}

void PipForm::Form_Load()
{
    setupWindow(QStringLiteral(" Picture in Picture"), 9150, 5310, settingsBackground());
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());   // centred on the screen

    const LayoutRow rows[] = {
        {"Label2", ControlKind::Label, nullptr, 240, 240, 5940, 4440, QColor(250, 0, 0), nullptr, Label2},
        {"Pic", ControlKind::Picture, nullptr, 300, 300, 5805, 4305, QColor(), nullptr, Pic},
        {"Label4", ControlKind::Label, nullptr, 6390, 240, 375, 4440, QColor(0, 0, 0), nullptr, Label4},
        {"VScroll", ControlKind::VScroll, nullptr, 6420, 270, 315, 4380, QColor(), nullptr, VScroll},
        {"Label5", ControlKind::Label, nullptr, 6900, 240, -1, -1, QColor(), "Startscherm", Label5},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 7035, 4320, 900, 330, QColor(), "Cancel", CancelKnop},
        {"ExportKnop", ControlKind::HoverButton, nullptr, 7980, 4320, 900, 330, QColor(), "Export", ExportKnop},
    };
    buildLayout(this, rows);
    Label2->setAccessibleName(QStringLiteral("Rode lijst"));
    Label4->setAccessibleName(QStringLiteral("Zwarte lijst"));
    Pic->setAccessibleName(QStringLiteral("Voorbeeld"));
    VScroll->setAccessibleName(QStringLiteral("Scène"));

    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    Label5->setFont(f);
    setControlText(Label5, QColor(64, 64, 64), {QPalette::WindowText});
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
    composeScenePreview(Pic->image(), scene, fotoPic_, main_.picture().image());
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
        WorkingPicture& picture = main_.picture();
        composeSceneFull(fotoPic_, scene, picture.image(), clock().now().date());
        main_.setInfoLine(InfoLine::Size, sceneSizeLine(fotoPic_.size()));
        picture.replace(fotoPic_, UndoRule::Reset);   // it keeps no undo copy of its own
    }
    accept();
}

void PipForm::CancelKnop_Click() { reject(); }

} // namespace lumivex::templates
