#pragma once
// Setting the desktop wallpaper through the desktop's own setting.  Everything asks through
// wallpaperSetter(); tests install a RecordingWallpaperSetter.
#include <QString>
#include <QStringList>
#include <vector>

namespace lumivex {

class WallpaperSetter {
public:
    virtual ~WallpaperSetter() = default;
    // Makes the picture file the wallpaper; true when a desktop took it.
    virtual bool setWallpaper(const QString& file) = 0;
};

WallpaperSetter& wallpaperSetter();
void setWallpaperSetter(WallpaperSetter* s);   // nullptr restores the real setter

// A setter that records the files and answers as told (for tests).
class RecordingWallpaperSetter final : public WallpaperSetter {
public:
    RecordingWallpaperSetter() { setWallpaperSetter(this); }
    ~RecordingWallpaperSetter() override { setWallpaperSetter(nullptr); }
    bool setWallpaper(const QString& file) override
    {
        files << file;
        return answer;
    }
    QStringList files;
    bool answer = true;
};

// The desktops whose setting we know.
enum class DesktopKind { Unknown, Gnome, Xfce };

// From XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "XFCE", ...), without regard to case.
DesktopKind desktopKindFrom(const QString& xdgCurrentDesktop);

struct DesktopCommand {
    QString program;
    QStringList arguments;
};

// GNOME: gsettings set org.gnome.desktop.background picture-uri <file URI>, and the same for
// picture-uri-dark (which older versions lack; only the first has to succeed).
std::vector<DesktopCommand> gnomeWallpaperCommands(const QString& file);

// Xfce: xfconf-query -c xfce4-desktop -p <property> -s <file> for every ".../last-image"
// property listed (one per monitor and workspace); with none listed, the first monitor's
// property is made.
std::vector<DesktopCommand> xfceWallpaperCommands(const QString& file, const QStringList& listedProperties);

} // namespace lumivex
