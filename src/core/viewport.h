#pragma once
// A picture shown 1:1 through a smaller box with two scroll bars.  The main window and the
// tool windows that show a copy of the working picture each hold one.
#include <QObject>

class QScrollBar;

namespace lumivex {

class PictureBox;

class Viewport : public QObject {
    Q_OBJECT
public:
    // hidden: the full picture; view: the visible box; the scroll bars pick the top-left point.
    Viewport(PictureBox* hidden, PictureBox* view, QScrollBar* hScroll, QScrollBar* vScroll,
             QObject* parent = nullptr);

    // Shows the hidden picture from its top-left corner and sets up both scroll bars.
    void scrollPicture();
    // Paints the part the scroll bars select: one block of the view's size, nothing more.
    void paintViewport();

    // The scroll range for a picture length in a view length: 0 when it fits (bar disabled).
    static int scrollMaximum(int pictureLength, int viewLength);

private:
    PictureBox* hidden_;
    PictureBox* view_;
    QScrollBar* h_;
    QScrollBar* v_;
};

} // namespace lumivex
