#pragma once
// A walk through a window's tree on the accessibility bus, as a screen reader sees it.
#include <QStringList>

class QWidget;

namespace lumivex::test {

// What a screen reader would get wrong in the window: every control that is shown or takes the
// focus and has no name (or reads out its object name, or the number in its text field), and
// every hidden control that is still offered, and every shown label whose text does not reach
// the bus.  Each entry names the control by its path of object names.  Empty when all is well.
QStringList accessibilityFaults(QWidget* window);

} // namespace lumivex::test
