#include "tools/framedview.h"

#include "controls/form.h"
#include "core/mainwindow.h"
#include "platform/picturebox.h"
#include "tools/toolpicture.h"
#include "tools/toolview.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace lumivex {
namespace {

const QColor kFrameGrey(120, 120, 120);

} // namespace

FramedView buildFramedView(QWidget* window, const FramedViewNames& names, QRect frame, QRect view,
                           const QImage& picture, int border)
{
    const QRect vFrame(frame.right() + 5, frame.top(), 23, frame.height());
    const QRect hFrame(frame.left(), frame.bottom() + 5, frame.width(), 23);
    const QRect vBar = vFrame.adjusted(3, 3, -3, -3);
    const QRect hBar = hFrame.adjusted(3, 3, -3, -3);
    const LayoutRow rows[] = {
        {names.frame, ControlKind::Block, nullptr, frame.x(), frame.y(), frame.width(), frame.height(), kFrameGrey,
         "Kader afbeelding"},
        {names.vFrame, ControlKind::Block, nullptr, vFrame.x(), vFrame.y(), vFrame.width(), vFrame.height(), kFrameGrey,
         "Kader verticale schuifbalk"},
        {"VScroll", ControlKind::VScroll, nullptr, vBar.x(), vBar.y(), vBar.width(), vBar.height(), QColor(),
         "Verticaal schuiven"},
        {names.hFrame, ControlKind::Block, nullptr, hFrame.x(), hFrame.y(), hFrame.width(), hFrame.height(), kFrameGrey,
         "Kader horizontale schuifbalk"},
        {"HScroll", ControlKind::HScroll, nullptr, hBar.x(), hBar.y(), hBar.width(), hBar.height(), QColor(),
         "Horizontaal schuiven"},
    };
    const FormControls c = buildLayout(window, rows, Units::Pixels);
    FramedView v;
    v.frame = c.get<QLabel>(QString::fromLatin1(names.frame));
    v.vFrame = c.get<QLabel>(QString::fromLatin1(names.vFrame));
    v.VScroll = c.get<QScrollBar>(QStringLiteral("VScroll"));
    v.hFrame = c.get<QLabel>(QString::fromLatin1(names.hFrame));
    v.HScroll = c.get<QScrollBar>(QStringLiteral("HScroll"));
    if (border > 0) {
        auto* rand = make<QFrame>(window, "PicRand");
        rand->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        rand->setLineWidth(border);
        rand->setMidLineWidth(0);
        placePixels(rand, view.x() - border, view.y() - border, view.width() + 2 * border, view.height() + 2 * border);
        rand->setAccessibleName(QStringLiteral("Rand afbeelding"));
    }
    v.Pic = make<ToolPicture>(window, "Pic");
    v.Pic->setAccessibleName(QStringLiteral("Afbeelding"));
    placePixels(v.Pic, view.x(), view.y(), view.width(), view.height());
    // The hidden copy is never shown: it has no place among the window's controls.
    v.BackPic = new PictureBox(nullptr);
    v.BackPic->setObjectName(QStringLiteral("BackPic"));
    v.BackPic->setImage(picture);
    v.view = new ToolView(v.BackPic, v.Pic, v.HScroll, v.VScroll, window);
    return v;
}

FramedView ViewToolWindow::buildView(const FramedViewNames& names, QRect frame, QRect view, int border)
{
    const FramedView v = buildFramedView(this, names, frame, view, mainWindow().SlideBackPic->image(), border);
    backPic_.reset(v.BackPic);
    Pic = v.Pic;
    VScroll = v.VScroll;
    HScroll = v.HScroll;
    BackPic = v.BackPic;
    view_ = v.view;
    return v;
}

void ViewToolWindow::ScrollPicture() { view_->scrollPicture(); }

void ViewToolWindow::ExportKnop_Click()
{
    // Without a picture nothing is written back; the window closes as Cancel does.
    if (!exportPicture(BackPic->image()))
        reject();
}

void ViewToolWindow::CancelKnop_Click() { reject(); }

} // namespace lumivex
