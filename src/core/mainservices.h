#pragma once
// What the windows of the other libraries reach of the main window: the working picture, the
// progress display, the menus they register with, the picture list of the folder browser,
// opening a picture as the list does, and the info lines under the viewport.  The main window
// is the one implementation; the windows never see its controls.
#include <QString>

class QWidget;

namespace lumivex {

class FileList;
class MainMenus;
class ProgressDisplay;
class WorkingPicture;

// The info lines under the viewport.
enum class InfoLine {
    Size,   // Label3: "Grootte afbeelding...: ..."
    Date,   // Label4: "Datum afbeelding.....: ..."
    File,   // Label5: "Bestand...................: ..."
};

class MainServices {
public:
    virtual WorkingPicture& picture() = 0;
    // The progress display of the status line (Bar and BarLabel).
    virtual ProgressDisplay& progress() = 0;
    virtual MainMenus& menus() = 0;
    // The main window itself, as the parent and owner of the windows it opens.
    virtual QWidget* window() = 0;

    // The browser's picture list: the hidden file list File1 (its folder and names) and the
    // number of rows the visible list List1 shows.
    virtual const FileList& pictureFiles() const = 0;
    virtual int pictureListCount() const = 0;
    // Whether the picture list shows the names with their extension (Check1).
    virtual bool showsExtensions() const = 0;
    // Makes a picture file the working picture, as a click in the picture list does; false
    // (with the loader's message in *error) when it cannot be loaded.
    virtual bool openPicture(const QString& path, const QString& displayName, QString* error = nullptr) = 0;
    // Writes one of the info lines.
    virtual void setInfoLine(InfoLine line, const QString& text) = 0;

protected:
    ~MainServices() = default;
};

} // namespace lumivex
