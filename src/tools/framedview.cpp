#include "tools/framedview.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "core/workingpicture.h"
#include "platform/picturebox.h"
#include "tools/toolpicture.h"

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
    FramedView v;
    const LayoutRow rows[] = {
        {names.frame.name, ControlKind::Block, nullptr, frame.x(), frame.y(), frame.width(), frame.height(),
         kFrameGrey, "Kader afbeelding", names.frame.member},
        {names.vFrame.name, ControlKind::Block, nullptr, vFrame.x(), vFrame.y(), vFrame.width(), vFrame.height(),
         kFrameGrey, "Kader verticale schuifbalk", names.vFrame.member},
        {"VScroll", ControlKind::VScroll, nullptr, vBar.x(), vBar.y(), vBar.width(), vBar.height(), QColor(),
         "Verticaal schuiven", v.VScroll},
        {names.hFrame.name, ControlKind::Block, nullptr, hFrame.x(), hFrame.y(), hFrame.width(), hFrame.height(),
         kFrameGrey, "Kader horizontale schuifbalk", names.hFrame.member},
        {"HScroll", ControlKind::HScroll, nullptr, hBar.x(), hBar.y(), hBar.width(), hBar.height(), QColor(),
         "Horizontaal schuiven", v.HScroll},
    };
    buildLayout(window, rows, Units::Pixels);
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
    v.view = new ScrolledView(v.BackPic, v.Pic, v.HScroll, v.VScroll, ScrolledView::Show::Block, window);
    return v;
}

void ViewToolWindow::buildView(const FramedViewNames& names, QRect frame, QRect view, int border)
{
    const FramedView v = buildFramedView(this, names, frame, view, picture().image(), border);
    backPic_.reset(v.BackPic);
    Pic = v.Pic;
    VScroll = v.VScroll;
    HScroll = v.HScroll;
    BackPic = v.BackPic;
    view_ = v.view;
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
