#pragma once
// What screen readers see of the windows: only what a person sees.  Containers (plain widgets,
// frames, dialogs) offer only their shown children to the accessibility bus, so hidden scratch
// pictures, hidden panels and controls that show only on request are not read out; a control
// marked decorative (a coloured block behind other controls) is never offered.  A label is
// read with the text it shows, after the caption that its accessible name gives.
#include <QColor>
#include <QString>

class QWidget;

namespace lumivex {

// Installs the accessibility rules above; once per program, before the first window.
void installAccessibility();

// What a label is read as: its caption and the text it shows, "caption: text"; only the
// text when it has no caption (or holds the caption already), only the caption when it
// shows nothing.
QString labelReadText(const QString& caption, const QString& shown);

// Marks a control as decoration only: it is not offered to screen readers.
void setDecorative(QWidget* w);
bool isDecorative(const QWidget* w);

// What the eye reads: the contrast of two colours as text on a background, (L1 + 0.05) /
// (L2 + 0.05) of their relative luminances, the lighter first; from 1 (the same) to 21 (black
// on white).  A shown text keeps at least kReadableContrast against what it is drawn on.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;
// The colour a text takes on the background: `text` where it reads there, else black or white,
// whichever reads better (one of them always does).
QColor readableOn(const QColor& background, const QColor& text);
// Gives a list's selected rows a selection colour that their text reads on well (7 : 1): the
// style's own, made darker (or lighter, under dark text) as far as needed; enabled look only.
void keepSelectionReadable(QWidget* list);

} // namespace lumivex
