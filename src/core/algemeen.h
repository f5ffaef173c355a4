#pragma once
// The program-wide settings that every window reads and writes.  What windows hand each other
// travels as return values and through the working picture (core/workingpicture.h).
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

namespace lumivex {

struct Algemeen {
    // Kept in the settings file.
    int BackgroundRed = 220;
    int BackgroundGreen = 220;
    int BackgroundBlue = 190;
    QString OutputFolder;
    QString CalendarCaption = QStringLiteral("Tolvaner Software 2012");
    int SlidePauseSeconds = 5;
    bool ShowExtensions = true;

    // Kept for one run only.
    int BlockSize = 10;
    double PrintMarginLeft = 300;     // twips
    int PrintMarginTop = 300;         // twips
    int StartPanOffset = 0;           // twips
    bool StartPanForward = true;
    int CollageSizeIndex = 1;
    int ItemCounter = 0;

    // The background colour as a colour value red + 256*green + 65536*blue.
    int backgroundColor() const;

    // Sets the values of a fresh start (the output folder from the program folder).
    void setDefaults();
};

Algemeen& algemeen();

// The background colour of the settings, as the windows take it when they load.
QColor settingsBackground();

} // namespace lumivex
