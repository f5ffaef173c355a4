#pragma once
// The photo collage: every picture of a folder stretched into one cell of a fixed grid on a
// sheet of 2250 x 1260 pixels, with the same layout at a third of the size in the preview.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace lumivex {

class ProgressSink;

inline constexpr int kCollageSheetWidth = 2250;
inline constexpr int kCollageSheetHeight = 1260;
inline constexpr int kCollagePreviewWidth = 748;    // TumbPic
inline constexpr int kCollagePreviewHeight = 420;
inline constexpr int kCollageWrapX = 740;           // past this x the next cell starts a new row
inline constexpr int kCollagePreviewBackground = 180 + 256 * 180 + 65536 * 180;
inline constexpr int kCollageCellGrey = 80 + 256 * 80 + 65536 * 80;
inline constexpr int kCollageNumberColour = 250 + 256 * 250 + 65536 * 250;
inline constexpr int kCollageSheetBackground = 0xFFFFFF;   // the system window colour

// One of the three grids.  Preview coordinates; the sheet is three times as large.
struct CollageGrid {
    int index = 0;            // CollageSizeIndex: 0, 1 or 2
    int cells = 0;            // 48, 88, 204
    int columns = 0;          // follows from the wrap; for reference
    int rows = 0;
    int x0 = 0;               // preview position of cell 1
    int y0 = 0;
    int stepX = 0;
    int stepY = 0;
    int cellWidth = 0;        // preview cell
    int cellHeight = 0;
    int sheetCellWidth() const { return 3 * cellWidth; }
    int sheetCellHeight() const { return 3 * cellHeight; }
};

// The grid of CollageSizeIndex 0 ("8 x 6"), 1 ("11 x 8") or 2 ("17 x 12"); nothing for others.
std::optional<CollageGrid> collageGrid(int index);

// The preview positions of the first `count` pictures of a run, in order: x advances by
// stepX and, as soon as it exceeds 740, returns to x0 while y advances by stepY.  Positions
// past the last cell continue below the grid.  The sheet position is three times the point.
std::vector<QPoint> collageCellPositions(const CollageGrid& grid, int count);

// Label31: "48 vakjes", "88 vakjes", "204 vakjes"; nothing for another index (the label
// keeps its text).
std::optional<QString> collageCellCountText(int index);

// Where cell number k (from 1) is printed, relative to its top-left corner.
QPoint collageNumberOffset(int index, int k);

// DrawCollageGrid: the preview made empty (748 x 420 in RGB(180,180,180)), then for a valid
// index every cell as a grey RGB(80,80,80) box with its number in RGB(250,250,250).
void DrawCollageGrid(QImage& preview, int index);

// How pictures are read for their cells.
enum class CollageDecoding {
    Reduced,   // JPEG decoded at 1/8, 1/4 or 1/2 size while decoding, when that still covers the cell
               // (loadPictureReduced)
    Full,      // every picture decoded at full size
};

// Reads one picture through the program's picture loader (BMP, JPEG, GIF or PNG, recognised
// by its content) as a Format_RGB32 image, at least `cell` large in both directions when the
// file is, or at full size.  A null image when the loader refuses the file: missing, not a
// picture, too large, or cut short.
QImage loadCollagePicture(const QString& file, QSize cell, CollageDecoding decoding = CollageDecoding::Reduced);

struct CollageRun {
    QImage sheet;            // 2250 x 1260 (null when there were no files)
    QStringList failed;      // the files that could not be read; their cells stay empty
};

// Dir2_Change from step 5 on: a white sheet and the empty grid in `preview`, then file i
// stretched into cell i + 1 of the sheet and of the preview, with a black outline from the
// cell's corner to one pixel past its far corner on the sheet when `border` is set.  After
// every file: progress.show(i, files.size() - 1), then afterPicture(i) (the caller refreshes
// the preview there; the progress sink lets pending events run).  Files past the last row
// leave no trace but still count.  An empty list changes nothing and returns a null sheet.
CollageRun buildCollage(const QStringList& files, int gridIndex, bool border, QImage& preview,
                        ProgressSink& progress, const std::function<void(int)>& afterPicture = {},
                        CollageDecoding decoding = CollageDecoding::Reduced);

} // namespace lumivex
