#pragma once
// The one mapping from Qt's mouse events to the arguments every mouse handler of the program
// receives: Button 1 left, 2 right, 4 middle (on a press or release the button that changed,
// on a move the mask of all held buttons); Shift 1 Shift, 2 Ctrl, 4 Alt.
#include <QPoint>
#include <QPointF>
#include <Qt>

namespace lumivex {

int buttonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers mods);

// The pixel of a widget under a pointer position in its coordinates: the pixel whose square
// holds the point (floor, so -0.5 is pixel -1).
QPoint pixelAt(QPointF position);

} // namespace lumivex
