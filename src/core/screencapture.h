#pragma once
// Screen capture with the mouse pointer drawn in, and the working picture as the desktop
// wallpaper.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace lumivex {

// The arrow is drawn with its tip this many pixels up and to the left of the pointer.
inline constexpr int kCursorOffset = 9;
inline constexpr int kCursorSize = 32;   // the standard icon size the arrow is drawn within

// GrabScreen: the whole primary screen (screenSource()), Format_RGB32; null without a screen.
QImage GrabScreen();

// Our own arrow pointer (white with a black outline) with its tip at `tip`, clipped to the picture.
void drawPointerArrow(QImage& picture, QPoint tip);

// DrawMouseCursor: the arrow at the pointer position less 9 pixels each way.  The pointer
// that another program shows cannot be read, so the arrow is always ours.
void DrawMouseCursor(QImage& picture);

// How long the screen is given to draw again what an open menu covered.
inline constexpr float kMenuSettleSeconds = 0.25f;

// Before a grab: every open menu is closed and the windows are left to repaint for
// settleSeconds with the event loop running.
void clearScreenForCapture(float settleSeconds);

// SchermAfdruk_Click up to the picture: index 1 "Met Lumivex" grabs the screen as it is once
// the menu it was chosen from has gone (clearScreenForCapture, kMenuSettleSeconds); index 2
// "Zonder Lumivex" first calls hideMainWindow, then the same with one second, and calls
// showMainWindow after the grab.  The result carries the pointer.  Any other index grabs
// nothing and returns a null picture.
QImage captureScreenPicture(int index, const std::function<void()>& hideMainWindow = {},
                            const std::function<void()>& showMainWindow = {});

// Label3 after a capture: "Grootte afbeelding...: 1920 x 1080 Pixels".
QString captureSizeText(QSize picture);

inline constexpr const char* kWallpaperFileName = "Wallpaper.bmp";

// MaakWallpaper: asks "Afbeelding opslaan als bureaublad foto? " (title " Windows Wallpaper",
// Yes/No); on Yes saves the picture as Wallpaper.bmp in `folder` (the program's data folder
// when empty) and sets it through the desktop's setting.  A file that cannot be written, or
// a desktop that does not take it, is reported with a message.  True when the wallpaper was set.
bool MaakWallpaper(const QImage& picture, QWidget* parent = nullptr, const QString& folder = {});

} // namespace lumivex
