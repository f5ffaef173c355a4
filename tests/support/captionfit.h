#pragma once
// Whether a window shows every caption whole, in the fonts of this system.
#include <QStringList>

class QWidget;

namespace lumivex::test {

// Every shown caption of the window that its box cuts: a label, check box, option or text box
// whose text does not fit as controls/captionroom.h measures it (in width and in height: each
// line as high as its font, a check box or option as high as the style's box or circle too;
// what reaches past the container is cut), a button whose text is wider than its face, and a
// list row wider than its list.  Each entry names the control by its path of object names with the pixels it
// needs and has.  Empty when all is well.
QStringList captionFaults(QWidget* window);

} // namespace lumivex::test
