#pragma once
// The rubber band of the tool windows' views: the press point is kept as the band's start
// (startX(), startY()), a drag with the left button alone grows the band to the right and
// downwards from it, a release hides it.  No window: the band shape follows outline() and
// visible().
#include <QRect>

namespace lumivex {

class RubberBand {
public:
    // Any button: the press point is stored.  The left button alone: the band shows at the
    // point with width and height 0.
    void press(int button, double x, double y);
    // With the left button alone held: x and y below the press point are raised to it; the
    // band covers both the press point and the pointer (one pixel more than the distance).
    // Returns false (nothing changed) for any other button state.
    bool move(int button, double x, double y);
    void release() { visible_ = false; }

    bool visible() const { return visible_; }
    // Left, top, width and height of the band in view pixels.
    QRect outline() const { return outline_; }
    // The pointer as move() raised it.
    double raisedX() const { return raisedX_; }
    int raisedY() const { return raisedY_; }
    // The last press point: x in single precision, y rounded half to even.
    double startX() const { return startX_; }
    int startY() const { return startY_; }

private:
    double startX_ = 0;
    int startY_ = 0;
    bool visible_ = false;
    QRect outline_;
    double raisedX_ = 0;
    int raisedY_ = 0;
};

} // namespace lumivex
