#pragma once
// A picture shown 1:1 through a smaller box with two scroll bars that pick its top-left point.
// The main window's viewport and the views of the tool windows that show a copy of the working
// picture each hold one.
#include <QObject>
#include <QPoint>

class QScrollBar;

namespace lumivex {

class PictureBox;

class ScrolledView : public QObject {
    Q_OBJECT
public:
    // How the view box shows the hidden picture.
    enum class Show {
        // The box shares the whole picture (copies nothing) and shows it from the bars' point.
        // A bar that is disabled because the picture fits keeps its range (the main window).
        Whole,
        // The box holds its own picture, a copy of the block the bars select and nothing more,
        // so editing the hidden picture never copies it whole and the view shows an edit only
        // when it is painted again; what lies beyond the picture shows the box's background.
        // A bar that is disabled because the picture fits has the range 0 (the tool windows).
        Block,
    };

    // hidden: the full picture; view: the visible box.  Both steps of both bars are one picture
    // pixel, an arrow and a click beside the thumb alike; the view follows a bar's value as it
    // changes, while its thumb is dragged too.
    ScrolledView(PictureBox* hidden, PictureBox* view, QScrollBar* hScroll, QScrollBar* vScroll, Show show,
                 QObject* parent = nullptr);

    // ScrollPicture: both bars to 0, each disabled when the picture is not larger than the view
    // that way, else enabled with the difference as its maximum; the view shows the picture from
    // its top-left corner.
    void scrollPicture();
    // PaintViewport: the view shows the part of the picture at the bars' values.
    void paintViewport();

    // The bars' values: the picture point at the view's top-left corner.
    QPoint scrollPosition() const;
    // The picture point of a view point.
    QPoint toPicture(QPoint viewPoint) const;

private:
    void setRange(QScrollBar* bar, int maximum);
    void copyBlock();

    PictureBox* hidden_;
    PictureBox* view_;
    QScrollBar* h_;
    QScrollBar* v_;
    Show show_;
};

} // namespace lumivex
