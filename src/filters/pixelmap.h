#pragma once
// Whole-row pixel maps for effects whose every pixel is mapped on its own.  The rows are
// worked in fixed chunks so that the compiler turns a simple per-pixel rule into vector
// code.  The progress calls are those of the scan the effect names.
#include "filters/effectkit.h"

#include <QImage>

namespace lumivex::effects {

// f(pixel) for every pixel of the row, left to right.
template <class F>
inline void mapRow(QRgb* row, int w, F& f)
{
    constexpr int kChunk = 8;
    int x = 0;
    for (; x + kChunk <= w; x += kChunk) {
        QRgb* p = row + x;
        for (int i = 0; i < kChunk; ++i)
            p[i] = f(p[i]);
    }
    for (; x < w; ++x)
        row[x] = f(row[x]);
}

// A row-wise scan that maps every pixel on its own: show(y, total) after each row.
template <class F>
void mapEachRow(QImage& img, ProgressSink& progress, int total, F f)
{
    const int w = img.width();
    const int h = img.height();
    for (int y = 0; y < h; ++y) {
        mapRow(rowOf(img, y), w, f);
        progress.show(y, total);
    }
}

// A column-wise scan that maps every pixel on its own: the result does not depend on the
// order, so the picture is worked row by row, and the calls show(x, total) for x = 0 .. W - 1
// are spread over the rows in column order, as far as the work has got.
template <class F>
void mapEachColumn(QImage& img, ProgressSink& progress, int total, F f)
{
    const int w = img.width();
    const int h = img.height();
    ProgressRun run(progress, 0, w, total);
    for (int y = 0; y < h; ++y) {
        mapRow(rowOf(img, y), w, f);
        run.advance(y + 1, h);
    }
    run.finish();
}

} // namespace lumivex::effects
