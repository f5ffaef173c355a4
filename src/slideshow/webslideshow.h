#pragma once
// The web slideshow writer: the pictures of a folder list as a web slideshow in one of seven
// templates, in Website/Slideshow<N>.  A plain function over files and values; the window
// Webform asks for the template and the size and shows what the run reports.
#include <QString>
#include <QStringList>
#include <functional>

namespace lumivex {

class ProgressSink;

// The largest number of pictures of each template (1 to 7).
int webSlideshowMaxPictures(int templateNumber);

// A size box's text as a whole number of pixels from 10 to 4000 (blanks around it allowed);
// false for anything else.
bool parseWebSlideshowSize(const QString& text, int* pixels);
// The message for a size that parseWebSlideshowSize refuses.
QString webSlideshowSizeMessage();

// The names a template's page and list use: the picture folder ("images" for templates 1 and
// 2, "Images" for the others), the picture and thumbnail name of picture k, the list ("" for
// template 3, which has none) and the page.
QString webSlideshowPictureFolder(int templateNumber);
QString webSlideshowPictureName(int templateNumber, int k);
QString webSlideshowThumbnailName(int k);
QString webSlideshowListName(int templateNumber);
bool webSlideshowHasThumbnails(int templateNumber);
inline constexpr int kWebThumbnailSize = 100;

struct WebSlideshowJob {
    int templateNumber = 1;
    QString pictureFolder;      // the browsed folder
    QStringList pictures;       // its pictures in list order
    int maxPictures = 300;
    QString widthText = QStringLiteral("800");
    QString heightText = QStringLiteral("500");
    int workers = 0;            // pictures made at once; 0: as many as the machine has cores
};

struct WebSlideshowResult {
    int written = 0;            // pictures written, numbered 0 to written - 1
    QStringList leftOut;        // "name: reason" of each picture that could not be read
    QString error;              // a size, folder, header, picture, list or page that failed ("" when none)
    QString page;               // the page written; "" when none was
    bool cancelled = false;     // afterPicture stopped the run; the list and page name what was done
};

// Runs the export.  The first min(count, maxPictures) pictures are read once each (reduced
// while decoding), stretched to W x H (and 100 x 100 for templates 5 to 7) and saved as JPEG
// at quality 90; a picture that cannot be read is left out, and the numbering has no gaps.
// After each picture progress.show(j, count - 1) and then afterPicture(), which returns false
// to stop the run there.  Then the list (with its companion script) and the page.  Everything
// is written into a staging folder beside the folder of pictures and swapped in (the folder of
// pictures, the list, its companion and the page) only when all of it is written; a picture,
// list or page that cannot be written ends the run with the old album whole, nothing written
// and no page.  A missing template folder, a missing header of template 3 or a bad size stop
// the run before anything is written.
WebSlideshowResult writeWebSlideshow(const WebSlideshowJob& job, ProgressSink& progress,
                                     const std::function<bool()>& afterPicture = {});

// The closing message of a run that left pictures out ("" when none was).
QString webSlideshowLeftOutMessage(const WebSlideshowResult& result);

// Finishes the exports of the seven templates that killed runs left half done, and removes what
// runs that never got so far left in the staging folders; run when the window opens.
void finishInterruptedWebSlideshows();

} // namespace lumivex
