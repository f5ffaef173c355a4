#pragma once
// The program-wide settings and hand-off values that every window reads and writes.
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
    QString CurrentPicturePath;
    QString CurrentPictureName;
    double CurrentPictureWidth = 0;
    int CurrentPictureHeight = 0;
    std::array<int, 4> InputResult{0, 0, 0, 0};   // red, green, blue, slider; 999 first = cancelled
    int CardSlotIndex = 0;
    double RubberBandStartX = 0;
    int RubberBandStartY = 0;
    double SelectionWidth = 0;
    int SelectionHeight = 0;
    double TextX = 0;
    int TextY = 0;
    int ItemCounter = 0;

    // The background colour as a colour value red + 256*green + 65536*blue.
    int backgroundColor() const;

    // Sets the values of a fresh start (the output folder from the program folder).
    void setDefaults();
};

Algemeen& algemeen();

inline constexpr int kInputCancelled = 999;

} // namespace lumivex
