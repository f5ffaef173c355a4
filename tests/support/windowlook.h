#pragma once
// How a window's controls look to the eye: a disabled control is drawn disabled, and every
// shown text can be read against what it is drawn on.
#include <QColor>
#include <QImage>
#include <QRegion>
#include <QStringList>

#include <vector>

class QWidget;

namespace lumivex::test {

// Every shown label, button, check box and option button of the window that is disabled but
// keeps its enabled text colour (it would look enabled); each entry names the control by its
// path of object names.  Empty when all is well.
QStringList disabledLookFaults(QWidget* window);

// The colours of a text as drawn in a region of a picture.  Row by row, the row's commonest
// colour is what the text stands on (a face may run from light to dark downwards) and the
// pixels unlike it are ink; the text is the cluster of ink that stands out most (the fifth
// pixel with the most contrast, or the twentieth part of the ink where there is less, so that
// a stray pixel does not decide and the soft edges of the letters do not either).  Without
// ink the text is the background itself (contrast 1: nothing can be read).  background is
// the text's row colour, or the region's commonest colour without ink.
struct DrawnText {
    QColor background;
    QColor text;
    double contrast = 1.0;
};
DrawnText drawnText(const QImage& picture, const QRegion& where);

// A text that cannot be read: the control by its path of object names from the window, what it
// says and how it is drawn.
struct ContrastFault {
    QString control;
    QString shown;
    DrawnText drawn;
    // "path "text": contrast 2.10:1 (tekst #rrggbb op #rrggbb)"
    QString text() const;
};

// Every shown text of the window (a label's caption, the text of a button, check box, option,
// text box, drop-down list, group frame, list row or menu) whose pixels, as the window draws
// it, keep less than the readable contrast (kReadableContrast) against the background they lie
// on; disabled controls are left out.  Empty when all is well.
std::vector<ContrastFault> contrastFaults(QWidget* window);

} // namespace lumivex::test
