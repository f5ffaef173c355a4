#pragma once
// What screen readers see of the windows: only what a person sees.  Containers (plain widgets,
// frames, dialogs) offer only their shown children to the accessibility bus, so hidden scratch
// pictures, hidden panels and controls that show only on request are not read out; a control
// marked decorative (a coloured block behind other controls) is never offered.  A label is
// read with the text it shows, after the caption that its accessible name gives.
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

} // namespace lumivex
