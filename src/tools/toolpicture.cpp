#include "tools/toolpicture.h"

#include "platform/mouse.h"

#include <QMouseEvent>

namespace lumivex {

ToolPicture::ToolPicture(QWidget* parent) : PictureBox(parent) { setMouseTracking(true); }

void ToolPicture::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = pixelAt(e->position()) + offset();
    emit MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
}

void ToolPicture::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ToolPicture::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = pixelAt(e->position()) + offset();
    emit MouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), p.x(), p.y());
}

void ToolPicture::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = pixelAt(e->position()) + offset();
    emit MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
}

} // namespace lumivex
