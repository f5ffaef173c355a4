#pragma once
// The hand-offs to the programs beside Lumivex in its Plugins folder: starting Resize and
// Neon, opening the help document, the clipboard round trip with Neon and the export of the
// stand-alone Slideshow player with its picture list.
#include "platform/filelist.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace lumivex {

class ProgressSink;

// The files of the Plugins folder that the main program hands work to.
inline constexpr const char* kResizePlugin = "Resize";
inline constexpr const char* kNeonPlugin = "Neon";
inline constexpr const char* kSlideshowPlugin = "Slideshow";
inline constexpr const char* kHelpDocument = "Help.pdf";
inline constexpr const char* kSlideshowListName = "Slideshow.lst";

// The program folder's Plugins folder followed by "/" and the file name.
QString pluginPath(const QString& file);

// Opens Plugins/<file> with the desktop without waiting: a program is started with the one
// argument "1" (which the plug-ins ignore), a document opens in its viewer.  A file that is
// not there does nothing and reports nothing; one that the desktop cannot open (no PDF viewer)
// or a program that does not start is reported in a message naming the file.  Returns true
// when the file was handed on.
bool PluginLaunch(QWidget* owner, const QString& file);

// The picture round trip with Neon through the clipboard.
class NeonClipboardExchange {
public:
    // The outgoing half: empties the clipboard, puts the whole picture on it and starts Neon.
    static void send(QWidget* owner, const QImage& picture);
    // The return half: the picture the clipboard holds now, in the working format; a null
    // image when the clipboard holds no picture.  A picture another program owns is put back
    // on the clipboard as Lumivex's own, so a Neon that waits for its picture to be taken ends.
    static QImage receive();
};

// The bytes of Slideshow.lst for the pictures of a file list: for every item, in the list's
// order, the folder, "/", the file name and CR LF (the last line too), as UTF-8.  A picture
// whose path holds CR or LF cannot stand on one line and is left out.
QByteArray SlideshowList(const FileList& files);

struct SlideshowExportResult {
    bool ok = false;
    QString failure;   // what went wrong, for the user; empty when ok
    QStringList leftOut;   // pictures left out of the list: their names hold a line end
};

// Exports the slideshow into the output folder: a copy of Plugins/Slideshow that keeps its run
// permission, replacing an older copy, and Slideshow.lst beside it.  The list is written line
// by line through a temporary file that replaces an older list only when it is complete;
// after each line progress gets (line index, number of lines - 1) and the event loop runs for
// waitPerLine seconds.  Stops at the first step that fails; what was there before stays.
SlideshowExportResult exportSlideshow(const QString& outputFolder, const FileList& files,
                                      ProgressSink& progress, float waitPerLine = 0.05f);

// The message that ends the export: "Exporteren Slideshow gereed!" with the folder, or what
// went wrong.
QString slideshowExportMessage(const SlideshowExportResult& result, const QString& outputFolder);

} // namespace lumivex
