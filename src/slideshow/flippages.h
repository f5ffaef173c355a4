#pragma once
// The page-flip album's pages: the pictures of a list cut into the 350 x 450 pages of a book
// (the first picture the cover on the right, the last the back on the left, every picture in
// between one opened spread), and the ring-binder holes of the window's two thumbnails.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace lumivex {

class ProgressSink;

inline constexpr QSize kFlipPageSize{350, 450};
inline constexpr QSize kFlipThumbSize{175, 225};
// The size a picture is decoded at: it covers an opened spread of two pages.
inline constexpr QSize kFlipSpreadSize{700, 450};

// The ring-binder holes along the spine: 18 discs of radius 3 on each thumbnail, at x = 167 on
// the left one and x = 6 on the right one, y = 10, 22, ... 214.  A disc is every pixel at
// distance at most 3 from its centre; those with a 4-neighbour outside the disc are black, the
// others RGB(250, 250, 200).
void DrawBinderHoles(QImage& picture1, QImage& picture2);

// "Page-001.jpg": the page number with at least three digits.
QString flipPageFileName(int page);

// The number of pages a list of pictures makes: 2N - 2, and 2 (cover and back) for one picture.
int flipPageCount(int pictures);

// Which part of a picture a page shows.
enum class FlipPart { Whole, LeftHalf, RightHalf };

// The part of the picture stretched (aspect ratio not kept) to the size; the halves are cut at
// w / 2 as a real number.
QImage flipPagePicture(const QImage& picture, FlipPart part, QSize size);

// What the window shows after one picture of a build.
struct FlipPictureStep {
    int index = 0;                  // the picture, from 0
    int count = 0;                  // the pictures of the build
    bool showLeft = false;          // Picture1 visible
    bool showRight = false;         // Picture2 visible
    QImage leftThumb, rightThumb;   // the new thumbnail pictures; null: unchanged
    QImage leftPage, rightPage;     // the new page pictures as saved; null: unchanged
    QString leftLabel, rightLabel;  // LabelL, LabelR
};

struct FlipBuildReport {
    QString folderError;            // the staging folder could not be made: nothing built
    QStringList unreadable;         // pictures that could not be read (given white pages)
    QStringList unsaved;            // pages that could not be saved, each with the reason
    int pagesWritten = 0;
    int pages = 0;                  // the pages of the build
    bool stopped = false;           // ended early at the caller's request
    bool earlierExportFinished = false; // a killed run's export was finished first
    bool complete() const { return folderError.isEmpty() && unsaved.isEmpty() && !stopped && pages > 0; }
};

// Where a build puts the pages of the album folder pagesFolder until writeFlipAlbum swaps them
// in: a folder of the same name in stagingFolderFor(pagesFolder).
QString flipStagedPages(const QString& pagesFolder);

// Builds the pages of the pictures into flipStagedPages(pagesFolder), made anew; pagesFolder
// itself is not touched (its parent must exist).  For every picture: reads it reduced, writes
// its pages as JPEG at quality 90 with ItemCounter as the next page number, then calls `shown`
// with what the thumbnails show (the window paints them and lets pending events run once) and
// progress.show(i, N - 1).  `shown` returns false to end the build after that picture.  A build
// that is not complete (a page not saved, a stop) removes its staging folder again.
FlipBuildReport buildFlipPages(const QStringList& files, const QString& pagesFolder, ProgressSink& progress,
                               const std::function<bool(const FlipPictureStep&)>& shown);

} // namespace lumivex
