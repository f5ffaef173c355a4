// The photo collage: the three grids, the preview, building the sheet from a folder.
#include "core/collage.h"
#include "picture/batchpool.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

namespace lumivex {
namespace {

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }
QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

struct GridCase {
    int index;
    int cells, columns, rows;
    QPoint first;
    int stepX, stepY;
    QSize cell;
    QSize gap;   // between sheet cells
    const char* label;
};

class CollageGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(CollageGridTest, PositionsFollowStepsAndWrap)
{
    const GridCase c = GetParam();
    const auto g = collageGrid(c.index);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->cells, c.cells);
    EXPECT_EQ(g->cellWidth, c.cell.width());
    EXPECT_EQ(g->cellHeight, c.cell.height());
    EXPECT_EQ(g->sheetCellWidth(), 3 * c.cell.width());
    EXPECT_EQ(collageCellCountText(c.index).value(), QString::fromLatin1(c.label));

    // Two rows more than the grid: the wrap alone decides the columns.
    const auto pos = collageCellPositions(*g, c.cells + 2 * c.columns);
    for (int k = 1; k <= c.cells + 2 * c.columns; ++k) {
        const int col = (k - 1) % c.columns;
        const int row = (k - 1) / c.columns;
        ASSERT_EQ(pos[k - 1], QPoint(c.first.x() + col * c.stepX, c.first.y() + row * c.stepY)) << "cell " << k;
    }
    // The last column still starts at or before x = 740, one more step would pass it.
    EXPECT_LE(c.first.x() + (c.columns - 1) * c.stepX, kCollageWrapX);
    EXPECT_GT(c.first.x() + c.columns * c.stepX, kCollageWrapX);

    // On the sheet: three times the preview, every cell inside 2250 x 1260, the gaps as given.
    const QPoint last = pos[c.cells - 1] * 3;
    EXPECT_LE(last.x() + g->sheetCellWidth(), kCollageSheetWidth);
    EXPECT_LE(last.y() + g->sheetCellHeight(), kCollageSheetHeight);
    EXPECT_EQ(3 * c.stepX - g->sheetCellWidth(), c.gap.width());
    EXPECT_EQ(3 * c.stepY - g->sheetCellHeight(), c.gap.height());
    // The first row past the grid lies below the sheet and the preview.
    EXPECT_GE(pos[c.cells].y(), kCollagePreviewHeight);
    EXPECT_GE(pos[c.cells].y() * 3, kCollageSheetHeight);
}

INSTANTIATE_TEST_SUITE_P(Grids, CollageGridTest,
                         ::testing::Values(GridCase{0, 48, 8, 6, {1, 2}, 94, 70, {89, 66}, {15, 12}, "48 vakjes"},
                                           GridCase{1, 88, 11, 8, {2, 4}, 68, 52, {64, 48}, {12, 12}, "88 vakjes"},
                                           GridCase{2, 204, 17, 12, {2, 2}, 44, 35, {40, 30}, {12, 15}, "204 vakjes"}));

TEST(CollageGrid, SheetPositionsOfTheTable)
{
    // (3 + 282c, 6 + 210r), (6 + 204c, 12 + 156r), (6 + 132c, 6 + 105r)
    const int x0[] = {3, 6, 6}, y0[] = {6, 12, 6}, sx[] = {282, 204, 132}, sy[] = {210, 156, 105};
    for (int g = 0; g < 3; ++g) {
        const auto grid = *collageGrid(g);
        const auto pos = collageCellPositions(grid, grid.cells);
        for (int k = 0; k < grid.cells; ++k) {
            const int c = k % grid.columns, r = k / grid.columns;
            ASSERT_EQ(pos[k] * 3, QPoint(x0[g] + sx[g] * c, y0[g] + sy[g] * r)) << g << " " << k;
        }
    }
    EXPECT_FALSE(collageGrid(3));
    EXPECT_FALSE(collageCellCountText(-1));
}

TEST(CollageGrid, EmptyGridPreview)
{
    QImage preview;
    DrawCollageGrid(preview, 0);
    ASSERT_EQ(preview.size(), QSize(748, 420));
    // Cell 1: a grey box (1, 2)-(89, 67); the background around it.
    EXPECT_EQ(px(preview, 1, 2), rgb(80, 80, 80));
    EXPECT_EQ(px(preview, 89, 67), rgb(80, 80, 80));
    EXPECT_EQ(px(preview, 0, 2), rgb(180, 180, 180));
    EXPECT_EQ(px(preview, 90, 67), rgb(180, 180, 180));
    EXPECT_EQ(px(preview, 89, 68), rgb(180, 180, 180));
    // The numbers are printed in near-white inside the cells.
    bool light = false;
    for (int y = 2 + 25; y < 2 + 25 + 13; ++y)
        for (int x = 1 + 37; x < 1 + 60; ++x)
            light = light || qRed(preview.pixel(x, y)) > 200;
    EXPECT_TRUE(light);

    DrawCollageGrid(preview, 7);   // not a grid: only the background
    EXPECT_EQ(px(preview, 1, 2), rgb(180, 180, 180));
    EXPECT_EQ(preview.size(), QSize(748, 420));
}

// A JPEG colour comes back nearly as it went in.
QRgb blueish(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y) | 0xFF000000u;
    EXPECT_GT(qBlue(p), 150);
    EXPECT_LT(qRed(p), 60);
    return p;
}

// A folder of small solid-colour pictures.
class CollageFolder : public ::testing::Test {
protected:
    QString add(const QString& name, QColor colour, QSize size = {6, 4}, const char* format = "BMP")
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, format));
        files << path;
        return path;
    }
    QString addBroken(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture at all");
        files << path;
        return path;
    }
    QTemporaryDir dir;
    QStringList files;
    QImage preview;
    test::RecordingProgress progress;
};

TEST_F(CollageFolder, BrokenPictureLeavesItsCellEmptyAndTheRunGoesOn)
{
    add(QStringLiteral("a.bmp"), QColor(200, 10, 10));
    addBroken(QStringLiteral("b.jpg"));
    add(QStringLiteral("c.jpg"), QColor(10, 10, 200), {16, 16}, "JPEG");
    std::vector<int> refreshed;
    const CollageRun run = buildCollage(files, 0, true, preview, progress, [&](int i) { refreshed.push_back(i); });

    ASSERT_EQ(run.sheet.size(), QSize(2250, 1260));
    ASSERT_EQ(run.failed.size(), 1);
    EXPECT_TRUE(run.failed[0].endsWith(QStringLiteral("b.jpg")));
    // Cell 1 on the sheet: picture inside, black outline from (3, 6) to (270, 204).
    EXPECT_EQ(px(run.sheet, 4, 7), rgb(200, 10, 10));
    EXPECT_EQ(px(run.sheet, 269, 203), rgb(200, 10, 10));
    for (QPoint p : {QPoint(3, 6), QPoint(270, 6), QPoint(3, 204), QPoint(270, 204), QPoint(100, 204)})
        EXPECT_EQ(px(run.sheet, p.x(), p.y()), rgb(0, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(px(run.sheet, 271, 205), rgb(255, 255, 255));
    // Cell 2 (the broken file): white inside its outline on the sheet, grey in the preview.
    EXPECT_EQ(px(run.sheet, 285, 6), rgb(0, 0, 0));
    EXPECT_EQ(px(run.sheet, 400, 100), rgb(255, 255, 255));
    EXPECT_EQ(px(preview, 95 + 88, 2 + 65), rgb(80, 80, 80));
    // Cell 3 still got its picture, in the sheet and in the preview.
    blueish(run.sheet, 3 + 2 * 282 + 100, 100);
    EXPECT_EQ(px(preview, 1 + 2 * 94 + 88, 2 + 65), px(run.sheet, 3 + 2 * 282 + 100, 100));
    EXPECT_EQ(px(preview, 1, 2), rgb(200, 10, 10));
    EXPECT_EQ(px(preview, 89, 67), rgb(200, 10, 10));
    // Cell 4 got no picture: grey in the preview, white on the sheet without outline.
    EXPECT_EQ(px(preview, 1 + 3 * 94 + 88, 2 + 65), rgb(80, 80, 80));
    EXPECT_EQ(px(run.sheet, 3 + 3 * 282, 6), rgb(255, 255, 255));

    ASSERT_EQ(progress.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(progress.calls[i].value, i);
        EXPECT_EQ(progress.calls[i].max, 2);
    }
    EXPECT_EQ(refreshed, (std::vector<int>{0, 1, 2}));
}

TEST_F(CollageFolder, PicturesPastTheGridLeaveNoTraceButCount)
{
    for (int i = 0; i < 48; ++i)
        add(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')), QColor(20, 100 + i, 20));
    for (int i = 48; i < 60; ++i)
        add(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')), QColor(255, 0, 255));
    const CollageRun run = buildCollage(files, 0, false, preview, progress);

    auto countMagenta = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
        return n;
    };
    EXPECT_EQ(countMagenta(run.sheet), 0);
    EXPECT_EQ(countMagenta(preview), 0);
    // Cell 48 (last of row 6) is filled.
    EXPECT_EQ(px(run.sheet, 3 + 7 * 282 + 10, 6 + 5 * 210 + 10), rgb(20, 147, 20));
    ASSERT_EQ(progress.calls.size(), 60u);
    EXPECT_EQ(progress.calls.back().value, 59);
    EXPECT_EQ(progress.calls.back().max, 59);
}

TEST_F(CollageFolder, OnePictureAndNoPictures)
{
    add(QStringLiteral("only.bmp"), QColor(1, 2, 3));
    const CollageRun one = buildCollage(files, 2, false, preview, progress);
    EXPECT_EQ(px(one.sheet, 6, 6), rgb(1, 2, 3));
    EXPECT_EQ(px(one.sheet, 6 + 119, 6 + 89), rgb(1, 2, 3));
    EXPECT_EQ(px(one.sheet, 6 + 120, 6 + 89), rgb(255, 255, 255));
    ASSERT_EQ(progress.calls.size(), 1u);
    EXPECT_EQ(progress.calls[0].max, 0);

    QImage untouched(10, 10, QImage::Format_RGB32);
    untouched.fill(Qt::red);
    QImage keep = untouched;
    const CollageRun none = buildCollage({}, 1, true, keep, progress);
    EXPECT_TRUE(none.sheet.isNull());
    EXPECT_EQ(keep, untouched);
}

// Per channel, the result lies within the colours of the full-size pixels that the destination
// pixel covers, widened each way by `reach` source pixels (what one pixel of a reduced decode
// averages), with a small margin for the decoder's rounding.
void expectWithinFootprints(const QImage& full, const QImage& cellFromReduced, const QRect& cell, int reach,
                            int margin)
{
    const int W = cell.width(), H = cell.height();
    int worst = 0;
    for (int j = 0; j < H; ++j) {
        const int y0 = std::max(0, j * full.height() / H - reach);
        const int y1 = std::min(full.height() - 1, ((j + 1) * full.height() + H - 1) / H + reach - 1);
        for (int i = 0; i < W; ++i) {
            const int x0 = std::max(0, i * full.width() / W - reach);
            const int x1 = std::min(full.width() - 1, ((i + 1) * full.width() + W - 1) / W + reach - 1);
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const QRgb p = full.pixel(x, y);
                    const int ch[3] = {qRed(p), qGreen(p), qBlue(p)};
                    for (int c = 0; c < 3; ++c) {
                        lo[c] = std::min(lo[c], ch[c]);
                        hi[c] = std::max(hi[c], ch[c]);
                    }
                }
            const QRgb q = cellFromReduced.pixel(cell.x() + i, cell.y() + j);
            const int got[3] = {qRed(q), qGreen(q), qBlue(q)};
            for (int c = 0; c < 3; ++c)
                worst = std::max({worst, lo[c] - got[c], got[c] - hi[c]});
        }
    }
    EXPECT_LE(worst, margin);
}

QImage photoLike(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const bool block = ((x / 97) + (y / 83)) % 2 == 0;
            row[x] = qRgb((x * 255) / w, block ? 200 : 40, (y * 255) / h);
        }
    }
    return img;
}

TEST(CollageDecoding, ReducedJpegStaysWithinWhatTheScaledDrawingGives)
{
    QTemporaryDir dir;
    for (QSize size : {QSize(1600, 1200), QSize(1603, 1205), QSize(700, 500)}) {
        SCOPED_TRACE(size.width());
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(size.width()));
        ASSERT_TRUE(photoLike(size.width(), size.height()).save(path, "JPEG", 95));
        const QSize cell(192, 144);   // the sheet cell of "11 x 8"
        const QImage reduced = loadCollagePicture(path, cell, CollageDecoding::Reduced);
        const QImage full = loadCollagePicture(path, cell, CollageDecoding::Full);
        ASSERT_EQ(full.size(), size);
        EXPECT_GE(reduced.width(), cell.width());
        EXPECT_GE(reduced.height(), cell.height());
        EXPECT_LT(reduced.width(), size.width() / 2 + 1) << "not decoded at a reduced size";
        if (size.width() == 1600) {
            EXPECT_EQ(reduced.size(), QSize(200, 150));   // one eighth
        }

        QImage prevA, prevB;
        test::RecordingProgress prog;
        const CollageRun a = buildCollage({path}, 1, false, prevA, prog, {}, CollageDecoding::Reduced);
        const CollageRun b = buildCollage({path}, 1, false, prevB, prog, {}, CollageDecoding::Full);
        const QRect sheetCell(6, 12, 192, 144);
        const int reach = (size.width() + reduced.width() - 1) / reduced.width();
        expectWithinFootprints(full, a.sheet, sheetCell, reach, 6);
        expectWithinFootprints(full, b.sheet, sheetCell, 1, 0);   // the full decode samples the picture itself
    }
}

TEST(CollageDecoding, UnreadableFileGivesNullPicture)
{
    EXPECT_TRUE(loadCollagePicture(QStringLiteral("/nonexistent/x.jpg"), {10, 10}).isNull());
}

TEST_F(CollageFolder, CutOffJpegLeavesItsCellEmptyAtEitherDecoding)
{
    // Large enough for the "8 x 6" sheet cell (267 x 198) to take the reduced decode.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(photoLike(800, 600).save(&buffer, "JPEG", 90));
    }
    add(QStringLiteral("a.bmp"), QColor(200, 10, 10));
    const QString cut = dir.filePath(QStringLiteral("b.jpg"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(jpeg.left(jpeg.size() * 6 / 10)), jpeg.size() * 6 / 10);
    }
    files << cut;
    add(QStringLiteral("c.bmp"), QColor(10, 10, 200));

    // Qt alone decodes the cut-off file at the reduced size, grey where the data stops.
    {
        QImageReader plain(cut);
        plain.setScaledSize(QSize(400, 300));
        ASSERT_FALSE(plain.read().isNull());
    }

    const QSize cell(267, 198);
    EXPECT_TRUE(loadCollagePicture(cut, cell, CollageDecoding::Reduced).isNull());
    EXPECT_TRUE(loadCollagePicture(cut, cell, CollageDecoding::Full).isNull());

    for (CollageDecoding decoding : {CollageDecoding::Reduced, CollageDecoding::Full}) {
        SCOPED_TRACE(decoding == CollageDecoding::Reduced ? "reduced" : "full");
        const CollageRun run = buildCollage(files, 0, true, preview, progress, {}, decoding);
        EXPECT_EQ(run.failed, QStringList{cut});
        // Cell 2: white inside its outline on the sheet, grey in the preview, in every row of it.
        EXPECT_EQ(px(run.sheet, 285, 6), rgb(0, 0, 0));
        for (int y : {7, 100, 203})
            for (int x : {286, 400, 551})
                EXPECT_EQ(px(run.sheet, x, y), rgb(255, 255, 255)) << x << "," << y;
        EXPECT_EQ(px(preview, 95, 2), rgb(80, 80, 80));
        EXPECT_EQ(px(preview, 95 + 88, 2 + 65), rgb(80, 80, 80));
        // The pictures on either side are drawn.
        EXPECT_EQ(px(run.sheet, 4, 7), rgb(200, 10, 10));
        EXPECT_EQ(px(run.sheet, 3 + 2 * 282 + 100, 100), rgb(10, 10, 200));
    }
}

} // namespace
} // namespace lumivex

namespace lumivex {
namespace {

// The pictures of a collage are decoded on the workers: four workers draw the sheet and the
// preview one worker draws, with a broken file among them.
TEST_F(CollageFolder, FourWorkersDrawWhatOneWorkerDraws)
{
    for (int i = 0; i < 9; ++i)
        add(QStringLiteral("p%1.jpg").arg(i), QColor(20 * i, 200 - 10 * i, 90), {40 + i, 30}, "JPEG");
    addBroken(QStringLiteral("kapot.jpg"));
    add(QStringLiteral("z.bmp"), QColor(200, 10, 10));
    const auto drawn = [&](int workers) {
        setBatchWorkers(workers);
        QImage shown;
        std::vector<int> refreshed;
        const CollageRun run = buildCollage(files, 1, true, shown, progress, [&](int i) { refreshed.push_back(i); });
        setBatchWorkers(0);
        return std::make_tuple(run.sheet, shown, run.failed, refreshed);
    };
    EXPECT_TRUE(drawn(4) == drawn(1));
}

} // namespace
} // namespace lumivex
