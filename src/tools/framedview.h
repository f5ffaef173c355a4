#pragma once
// The scrollable view of the drawing tools' windows: a grey frame with the view inside it,
// a framed vertical bar to its right and a framed horizontal bar below it, the hidden copy of
// the working picture that the view shows, and the view mechanism over them.
#include "tools/toolwindow.h"

#include "controls/form.h"
#include "platform/picturebox.h"

#include <QImage>
#include <QRect>

#include <memory>

class QLabel;
class QScrollBar;
class QWidget;

namespace lumivex {

class ToolPicture;
class ScrolledView;

struct FramedView {
    ToolPicture* Pic = nullptr;      // the view
    QScrollBar* VScroll = nullptr;
    QScrollBar* HScroll = nullptr;
    PictureBox* BackPic = nullptr;   // hidden, without a parent: the caller owns it
    ScrolledView* view = nullptr;
};

// One of the grey frames: its name and the window's member that receives it.
struct FramedViewFrame {
    const char* name;
    Bind member;
};

struct FramedViewNames {
    FramedViewFrame frame;    // behind the view
    FramedViewFrame vFrame;   // behind VScroll
    FramedViewFrame hFrame;   // behind HScroll
};

// Builds it in window, in pixels: frame is the grey frame's place, view the view's (inside the
// frame); border > 0 gives the view a sunken border of that many pixels outside it.  The grey
// frames go into the members that names give.  BackPic takes picture; the view is not painted
// yet (the window's ScrollPicture does that).
FramedView buildFramedView(QWidget* window, const FramedViewNames& names, QRect frame, QRect view,
                           const QImage& picture, int border = 0);

// A tool window with such a view: the view's controls, its reset, and Export and Cancel as the
// frame has them (Export writes BackPic's picture back without an undo copy).
class ViewToolWindow : public ToolWindow {
    Q_OBJECT
public:
    ToolPicture* Pic = nullptr;
    QScrollBar* VScroll = nullptr;
    QScrollBar* HScroll = nullptr;
    PictureBox* BackPic = nullptr;   // hidden: the picture being edited

    // ScrollPicture: both bars to 0, the view shows the top-left part of BackPic.
    void ScrollPicture();
    void ExportKnop_Click();
    void CancelKnop_Click();
    ScrolledView& view() { return *view_; }

protected:
    ViewToolWindow(MainServices& main, const QString& objectName) : ToolWindow(main, objectName) {}
    // buildFramedView with the working picture; fills the members above.
    void buildView(const FramedViewNames& names, QRect frame, QRect view, int border = 0);

    ScrolledView* view_ = nullptr;

private:
    std::unique_ptr<PictureBox> backPic_;
};

} // namespace lumivex
