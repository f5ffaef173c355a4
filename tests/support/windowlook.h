#pragma once
// How a window's controls look to the eye: a disabled control is drawn disabled.
#include <QStringList>

class QWidget;

namespace lumivex::test {

// Every shown label, button, check box and option button of the window that is disabled but
// keeps its enabled text colour (it would look enabled); each entry names the control by its
// path of object names.  Empty when all is well.
QStringList disabledLookFaults(QWidget* window);

} // namespace lumivex::test
