#include "filters/effects_geometry.h"

#include "filters/effectkit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace lumivex {

using namespace effects;

void KaleidoscopeEffect(QImage& picture, ProgressSink& progress)
{
    const int w = picture.width();
    const int h = picture.height();
    const int lastRow = roundHalfEven(h / 2.0);
    const int lastCol = w / 2;  // the counter 0, 1, 2, ... while it is at most W / 2
    for (int y = 0; y <= lastRow; ++y) {
        // Row y is read as it stands now (it may have been a mirror target of an earlier
        // row).  Its own mirror writes land right of W / 2, past every column read; the
        // writes to row H - y only touch that row, which is not read in this row.
        if (y < h) {
            QRgb* row = rowOf(picture, y);
            // (W - x, y) for x = 1 .. lastCol; x = 0 lands on column W, outside.
            for (int x = 1; x <= lastCol; ++x)
                row[w - x] = row[x];
            const int my = h - y;
            if (my >= 0 && my < h) {
                QRgb* mirror = rowOf(picture, my);
                if (my != y) {
                    for (int x = 1; x <= lastCol; ++x)
                        mirror[w - x] = row[x];
                    std::memcpy(mirror, row, sizeof(QRgb) * (lastCol + 1));
                }
            }
        }
        progress.show(y, lastRow);
    }
}

namespace {

// Nearest-neighbour source index for each of n target positions over a source of len.
std::vector<int> sampleIndex(int n, int len)
{
    std::vector<int> idx(std::max(n, 0));
    for (int i = 0; i < n; ++i)
        idx[i] = static_cast<int>(((2 * qint64(i) + 1) * len) / (2 * qint64(n)));
    return idx;
}

} // namespace

void QuatroEffect(QImage& picture, QImage& backTumb)
{
    // The scratch picture takes the picture as it is (reusing its buffer when it fits).
    if (backTumb.size() == picture.size() && backTumb.format() == picture.format() &&
        backTumb.bytesPerLine() == picture.bytesPerLine() && !picture.isNull()) {
        std::memcpy(backTumb.bits(), picture.constBits(), picture.sizeInBytes());
    } else {
        backTumb = picture.copy();
    }
    const int w = picture.width();
    const int h = picture.height();
    if (w == 0 || h == 0)
        return;
    // Copy 0 covers columns [0, xm), copy 1 [xm, w); the same for rows.  Together they
    // cover the whole picture, so the cleared background never shows.
    const int xm = roundHalfEven(w / 2.0);
    const int ym = roundHalfEven(h / 2.0);
    const std::vector<int> colsLeft = sampleIndex(xm, w), colsRight = sampleIndex(w - xm, w);
    const std::vector<int> rowsTop = sampleIndex(ym, h), rowsBottom = sampleIndex(h - ym, h);
    for (int y = 0; y < h; ++y) {
        const int sy = y < ym ? rowsTop[y] : rowsBottom[y - ym];
        const QRgb* src = rowOf(std::as_const(backTumb), sy);
        QRgb* dst = rowOf(picture, y);
        for (int x = 0; x < xm; ++x)
            dst[x] = src[colsLeft[x]];
        for (int x = xm; x < w; ++x)
            dst[x] = src[colsRight[x - xm]];
    }
    const int white = 0xFFFFFF;
    fillBoxVb(picture, roundHalfEven(w / 2.0 - 1), 0, roundHalfEven(w / 2.0 + 2), h, white);
    fillBoxVb(picture, 0, roundHalfEven(h / 2.0 - 1), w, roundHalfEven(h / 2.0 + 2), white);
}

void BlocksEffect(QImage& picture, ProgressSink& progress, int blockSize)
{
    const int b = std::max(blockSize, 1);
    const int w = picture.width();
    const int h = picture.height();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    std::vector<QRgb> tops;
    for (int y = 0; y < h; y += b) {
        // Blocks do not overlap, so the top-left colours can be read first.
        tops.clear();
        const QRgb* first = rowOf(std::as_const(picture), y);
        for (int x = 0; x < w; x += b)
            tops.push_back(first[x]);
        const int yEnd = std::min(h, y + b);  // rows of this band inside the picture
        for (int r = y; r < yEnd; ++r) {
            QRgb* row = rowOf(picture, r);
            int i = 0;
            for (int x = 0; x < w; x += b, ++i) {
                const QRgb c = tops[i];
                const int last = x + b - 1;  // far column of the block
                const int lastIn = std::min(last, w - 1);
                if (b == 1) {
                    row[x] = c;
                } else if (r == y) {
                    // fill, then the top edge from x + 1 to the far column
                    row[x] = c;
                    std::fill(row + x + 1, row + lastIn + 1, white);
                } else if (r < y + b - 1) {
                    row[x] = white;  // left edge
                    std::fill(row + x + 1, row + std::min(last - 1, w - 1) + 1, c);
                    if (last < w)
                        row[last] = black;  // right edge
                } else {
                    row[x] = white;  // left edge reaches the bottom row
                    std::fill(row + x + 1, row + lastIn + 1, black);
                }
            }
        }
        progress.show(y, h);
    }
}

void WaveEffect(QImage& picture, ProgressSink& progress)
{
    const int w = picture.width();
    const int h = picture.height();
    const int w1 = roundHalfEven(w - 1.0);
    const int total = roundHalfEven(2.0 * w);
    ProgressRun run(progress, 0, w1 + 1 + w1 + 1, total);
    if (w == 0 || h == 0) {
        run.finish();
        return;
    }
    // The target row of (x, y) is round((y - 3) + 6 sin x).  Unless 6 sin x lies next to a
    // half, that is y + d with d = round(6 sin x) - 3 for every y, so a column moves as a
    // whole by d rows.  Columns next to a half are done with the exact per-pixel rule.
    std::vector<int> shift(w);
    std::vector<std::vector<int>> byShift(13);  // d = -9 .. 3
    std::vector<int> exact;
    for (int x = 0; x < w; ++x) {
        const double s = 6.0 * std::sin(static_cast<double>(x));
        const double frac = std::abs(s - std::trunc(s));
        if (std::abs(frac - 0.5) < 1e-6) {
            exact.push_back(x);
            continue;
        }
        const int d = roundHalfEven(s) - 3;
        shift[x] = d;
        if (d != 0)
            byShift[d + 9].push_back(x);
    }
    const qint64 work = 2 * qint64(h);
    // Columns moving up: target rows ascending, each reads a row below it not yet written.
    for (int t = 0; t < h; ++t) {
        QRgb* dst = rowOf(picture, t);
        for (int d = -9; d < 0; ++d) {
            const int src = t - d;
            if (src >= h)
                continue;
            const QRgb* from = rowOf(std::as_const(picture), src);
            for (int x : byShift[d + 9])
                dst[x] = from[x];
        }
        run.advance(t + 1, work);
    }
    // Columns moving down: target rows descending.
    for (int t = h - 1; t >= 0; --t) {
        QRgb* dst = rowOf(picture, t);
        for (int d = 1; d <= 3; ++d) {
            const int src = t - d;
            if (src < 0)
                continue;
            const QRgb* from = rowOf(std::as_const(picture), src);
            for (int x : byShift[d + 9])
                dst[x] = from[x];
        }
        run.advance(h + (h - t), work);
    }
    std::vector<QRgb> column(h);
    for (int x : exact) {
        const double s = 6.0 * std::sin(static_cast<double>(x));
        for (int y = 0; y < h; ++y)
            column[y] = rowOf(std::as_const(picture), y)[x];
        for (int y = 0; y < h; ++y) {
            const int t = roundHalfEven(static_cast<double>(y - 3) + s);
            if (t >= 0 && t < h)
                rowOf(picture, t)[x] = column[y];
        }
    }
    run.finish();
}

} // namespace lumivex
