#pragma once
// Small shared procedures of the windows.
#include <QString>

class QImage;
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

// Saves the picture as JPEG (every caller passes 90).  On a failure it shows the message of
// saveErrorMessage (picture/pictureio.h) and returns false.
bool SaveJpeg(const QImage& picture, const QString& file, int quality = 90);

} // namespace lumivex
