#pragma once
// A picture box that reports its mouse events as the tool windows' handlers take them:
// Button as platform/mouse.h gives it, X and Y the pixel of the shown picture under the
// pointer, counted from the picture's top-left pixel (the box's scroll offset included).
#include "platform/picturebox.h"

namespace lumivex {

class ToolPicture : public PictureBox {
    Q_OBJECT
public:
    explicit ToolPicture(QWidget* parent = nullptr);

signals:
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace lumivex
