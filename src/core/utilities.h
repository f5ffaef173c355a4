#pragma once
// Small shared procedures of the windows.
#include <QString>

class QWidget;

namespace lumivex {

// Places the window in (on = true) or out of the band of windows kept above the others.
// Returns 1 when it was put on top, 0 otherwise.
int SetTopmost(QWidget* window, bool on);

// The message on typing special characters.
QString specialCharactersText();
void ShowSpecialCharacters();

// The folder chooser: the chosen folder, or "" when cancelled.
QString BrowseForFolder(const QString& title);

} // namespace lumivex
