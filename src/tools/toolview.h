#pragma once
// The scrollable view of a tool window: a hidden full-size picture shown through a smaller
// view with two scroll bars.  The view holds its own picture, a copy of the block the bars
// select and nothing more, so editing the hidden picture never copies it whole and the view
// shows an edit only when it is painted again.
#include <QObject>
#include <QPoint>

class QScrollBar;

namespace lumivex {

class PictureBox;

class ToolView : public QObject {
    Q_OBJECT
public:
    // hidden: the full picture (P); view: the visible box (V).
    ToolView(PictureBox* hidden, PictureBox* view, QScrollBar* hScroll, QScrollBar* vScroll,
             QObject* parent = nullptr);

    // ScrollPicture: both bars to 0, each disabled when the picture is not larger than the
    // view that way, else enabled with the difference as its maximum; then paints.
    void scrollPicture();
    // PaintViewport: the view's picture becomes the block of the hidden picture at the bars'
    // values with the view's size; what lies beyond the picture shows the view's background.
    void paintViewport();

    // The picture point of a view point.
    QPoint toPicture(QPoint viewPoint) const;
    QPoint scrollPosition() const;

private:
    PictureBox* hidden_;
    PictureBox* view_;
    QScrollBar* h_;
    QScrollBar* v_;
};

} // namespace lumivex
