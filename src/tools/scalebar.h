#pragma once
// The size bars of the crop window and the mosaic window: horizontal bars whose largest value
// lies at the left end and whose smallest lies at the right end.
class QScrollBar;

namespace lumivex {

// Sets the bar up to run from leftEnd (left) down to rightEnd (right), in steps of 1, at value.
// value() keeps its meaning (the scale step); only the bar's direction is turned round, and
// every input follows the direction it points on the screen: the right arrow, a click right
// of the thumb, the Right, Down, Page Down and End keys move the thumb to the right (a smaller
// value), their counterparts to the left; the wheel turned towards the user moves it to the
// right, as on every other horizontal bar.  The bar takes the keyboard focus when clicked or
// tabbed to, so that its keys can be used.
void setUpScaleBar(QScrollBar* bar, int leftEnd, int rightEnd, int value);

} // namespace lumivex
