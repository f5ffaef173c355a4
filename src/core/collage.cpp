#include "core/collage.h"

#include "picture/batchmemory.h"
#include "picture/batchpool.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/pixels.h"
#include "platform/progress.h"
#include "platform/pump.h"
#include "platform/vb.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <new>

namespace lumivex {

std::optional<CollageGrid> collageGrid(int index)
{
    switch (index) {
    case 0: return CollageGrid{0, 48, 8, 6, 1, 2, 94, 70, 89, 66};
    case 1: return CollageGrid{1, 88, 11, 8, 2, 4, 68, 52, 64, 48};
    case 2: return CollageGrid{2, 204, 17, 12, 2, 2, 44, 35, 40, 30};
    default: return std::nullopt;
    }
}

std::vector<QPoint> collageCellPositions(const CollageGrid& grid, int count)
{
    std::vector<QPoint> out;
    if (count <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(count));
    int x = grid.x0;
    int y = grid.y0;
    for (int i = 0; i < count; ++i) {
        out.emplace_back(x, y);
        x += grid.stepX;
        if (x > kCollageWrapX) {
            x = grid.x0;
            y += grid.stepY;
        }
    }
    return out;
}

std::optional<QString> collageCellCountText(int index)
{
    const auto g = collageGrid(index);
    if (!g)
        return std::nullopt;
    return QString::number(g->cells) + QStringLiteral(" vakjes");
}

QPoint collageNumberOffset(int index, int k)
{
    switch (index) {
    case 0: return {k >= 10 ? 32 : 37, 25};
    case 1: return {k >= 10 ? 19 : 24, 15};
    case 2: return {k >= 100 ? 5 : (k >= 10 ? 10 : 13), 7};
    default: return {0, 0};
    }
}

void DrawCollageGrid(QImage& preview, int index)
{
    preview = QImage(kCollagePreviewWidth, kCollagePreviewHeight, QImage::Format_RGB32);
    preview.fill(vbColorToRgb(kCollagePreviewBackground));
    const auto grid = collageGrid(index);
    if (!grid)
        return;

    const auto cells = collageCellPositions(*grid, grid->cells);
    for (const QPoint& p : cells)
        fillBoxVb(preview, p.x(), p.y(), p.x() + grid->cellWidth - 1, p.y() + grid->cellHeight - 1,
                  kCollageCellGrey);

    // The numbers: Arial 9.75 point (13 pixels at 96 dots per inch), printed as a number (a
    // leading blank for the sign) with the top of the text cell at the given place.
    QPainter painter(&preview);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(vbColorToRgb(kCollageNumberColour)));
    const int ascent = QFontMetrics(font, &preview).ascent();
    for (int i = 0; i < grid->cells; ++i) {
        const int k = i + 1;
        const QPoint at = cells[static_cast<std::size_t>(i)] + collageNumberOffset(index, k);
        painter.drawText(at.x(), at.y() + ascent, u' ' + QString::number(k));
    }
}

QImage loadCollagePicture(const QString& file, QSize cell, CollageDecoding decoding)
{
    const PictureLoad picture =
        decoding == CollageDecoding::Reduced ? loadPictureReduced(file, cell) : loadPicture(file);
    return picture.ok() ? toWorkingFormat(picture.image) : QImage();
}

CollageRun buildCollage(const QStringList& files, int gridIndex, bool border, QImage& preview,
                        ProgressSink& progress, const std::function<void(int)>& afterPicture,
                        CollageDecoding decoding)
{
    CollageRun run;
    if (files.isEmpty())
        return run;

    run.sheet = QImage(kCollageSheetWidth, kCollageSheetHeight, QImage::Format_RGB32);
    run.sheet.fill(vbColorToRgb(kCollageSheetBackground));
    DrawCollageGrid(preview, gridIndex);
    const auto grid = collageGrid(gridIndex);
    if (!grid)
        return run;

    const int count = static_cast<int>(files.size());
    const auto positions = collageCellPositions(*grid, count);
    const QSize sheetCell(grid->sheetCellWidth(), grid->sheetCellHeight());
    const QRect previewArea = preview.rect();
    const QRect sheetArea = run.sheet.rect();
    // A picture whose cell lies past both the preview and the sheet would leave no trace:
    // it is not read at all.
    const auto visible = [&](int i) {
        const QPoint p = positions[static_cast<std::size_t>(i)];
        return QRect(p, QSize(grid->cellWidth, grid->cellHeight)).intersects(previewArea) ||
               QRect(p * 3, sheetCell).intersects(sheetArea);
    };
    // The pictures are decoded on the workers and drawn here in list order.
    // Each decoded picture comes back whole: as many are out as their estimates let fit.
    BatchPool<QImage> pictures(
        count,
        [&](int i, int) {
            try {
                return visible(i) ? loadCollagePicture(files[i], sheetCell, decoding) : QImage();
            } catch (const std::bad_alloc&) {
                return QImage(); // out of memory: the cell stays empty, as for a picture that cannot be read
            }
        },
        0,
        [&](int i) {
            return visible(i) ? pictureReadBytes(files[i], decoding == CollageDecoding::Reduced ? sheetCell : QSize())
                              : 0;
        });
    for (int i = 0; i < count; ++i) {
        const QPoint p = positions[static_cast<std::size_t>(i)];
        const QRect previewCell(p, QSize(grid->cellWidth, grid->cellHeight));
        const QRect sheetRect(p * 3, sheetCell);
        const QImage picture = pictures.take(i, pumpMessages);
        if (visible(i)) {
            if (picture.isNull()) {
                // The cell stays empty: grey with its number in the preview, white on the sheet.
                run.failed << files[i];
            } else {
                stretchDrawNearest(preview, previewCell, picture);
                stretchDrawNearest(run.sheet, sheetRect, picture);
            }
            if (border)
                boxOutlineVb(run.sheet, sheetRect.left(), sheetRect.top(), sheetRect.left() + sheetCell.width(),
                             sheetRect.top() + sheetCell.height(), 0);
        }
        progress.show(i, count - 1);
        if (afterPicture)
            afterPicture(i);
    }
    return run;
}

} // namespace lumivex
