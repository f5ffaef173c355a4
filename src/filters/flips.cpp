#include "filters/flips.h"

#include "filters/effectkit.h"
#include "platform/busy.h"
#include "platform/pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex {

using namespace effects;

void FlipVertical(QImage& picture)
{
    const int h = picture.height();
    if (picture.isNull() || h < 2)
        return;
    const qsizetype bytes = picture.bytesPerLine();
    std::vector<uchar> spare(static_cast<size_t>(bytes));
    for (int y = 0, other = h - 1; y < other; ++y, --other) {
        uchar* a = picture.scanLine(y);
        uchar* b = picture.scanLine(other);
        std::memcpy(spare.data(), a, spare.size());
        std::memcpy(a, b, spare.size());
        std::memcpy(b, spare.data(), spare.size());
    }
}

void FlipHorizontal(QImage& picture)
{
    if (picture.isNull() || picture.width() < 2)
        return;
    if (picture.depth() != 32) {
        picture = picture.mirrored(true, false);
        return;
    }
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y < h; ++y) {
        QRgb* row = rowOf(picture, y);
        std::reverse(row, row + w);
    }
}

void MirrorHalf(QImage& picture, int mode, ProgressSink& progress)
{
    WaitCursor hourglass;
    const int w = picture.width();
    const int h = picture.height();
    switch (mode) {
    case 1:
    case 2:
        // x runs while x <= W/2 - 1: the whole part of W/2 columns.
        for (int y = 0; y < h; ++y) {
            QRgb* row = rowOf(picture, y);
            for (int x = 0; x < w / 2; ++x) {
                if (mode == 1)
                    row[w - 1 - x] = row[x];
                else
                    row[x] = row[w - 1 - x];
            }
            progress.show(y, h);
        }
        break;
    case 3:
    case 4: {
        const size_t bytes = 4 * static_cast<size_t>(w);
        for (int y = 0; y < h / 2; ++y) {
            const int other = h - 1 - y;
            if (bytes) {
                if (mode == 3)
                    std::memcpy(picture.scanLine(other), picture.constScanLine(y), bytes);
                else
                    std::memcpy(picture.scanLine(y), picture.constScanLine(other), bytes);
            }
            progress.show(2.0 * y, h);
        }
        break;
    }
    default:
        break;
    }
}

void RotateQuarter(const QImage& sourceImage, QImage& target, ProgressSink& progress)
{
    WaitCursor hourglass;
    const QImage source = sourceImage.format() == QImage::Format_RGB32 ? sourceImage
                                                                       : toWorkingFormat(sourceImage);
    const int wu = source.width();
    const int hu = source.height();
    if (target.width() != hu || target.height() != wu || target.format() != QImage::Format_RGB32)
        target = QImage(hu, wu, QImage::Format_RGB32);
    if (wu == 0 || hu == 0) {
        for (int x = 0; x < wu; ++x)
            progress.show(x, wu);
        return;
    }

    // Source pixel (x, y) goes to (y, Wu - 1 - x): source column x becomes target row
    // Wu - 1 - x.  The source is worked in strips of columns, four rows at a time, in blocks
    // of 4 x 4 pixels turned in registers; the strip's target rows stay in the cache.  The
    // progress for the columns of a strip follows once the strip is done, in column order.
    constexpr int kStrip = 64;
    const uchar* sbase = source.constBits();
    const qsizetype sstride = source.bytesPerLine();
    uchar* tbase = target.bits();
    const qsizetype tstride = target.bytesPerLine();
    auto src = [&](int x, int y) {
        return reinterpret_cast<const QRgb*>(sbase + sstride * y) + x;
    };
    auto dst = [&](int x, int y) {  // where source pixel (x, y) goes
        return reinterpret_cast<QRgb*>(tbase + tstride * (wu - 1 - x)) + y;
    };
    for (int x0 = 0; x0 < wu; x0 += kStrip) {
        const int x1 = std::min(wu, x0 + kStrip);
        const int x4 = x0 + (x1 - x0) / 4 * 4;  // end of the whole blocks
        int y = 0;
        for (; y + 4 <= hu; y += 4) {
            int x = x0;
#if defined(__SSE2__)
            for (; x < x4; x += 4) {
                __m128 r0 = _mm_loadu_ps(reinterpret_cast<const float*>(src(x, y)));
                __m128 r1 = _mm_loadu_ps(reinterpret_cast<const float*>(src(x, y + 1)));
                __m128 r2 = _mm_loadu_ps(reinterpret_cast<const float*>(src(x, y + 2)));
                __m128 r3 = _mm_loadu_ps(reinterpret_cast<const float*>(src(x, y + 3)));
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);  // r(i) is now source column x + i
                _mm_storeu_ps(reinterpret_cast<float*>(dst(x, y)), r0);
                _mm_storeu_ps(reinterpret_cast<float*>(dst(x + 1, y)), r1);
                _mm_storeu_ps(reinterpret_cast<float*>(dst(x + 2, y)), r2);
                _mm_storeu_ps(reinterpret_cast<float*>(dst(x + 3, y)), r3);
            }
#endif
            for (; x < x1; ++x)
                for (int i = 0; i < 4; ++i)
                    dst(x, y)[i] = *src(x, y + i);
        }
        for (; y < hu; ++y)
            for (int x = x0; x < x1; ++x)
                *dst(x, y) = *src(x, y);
        for (int x = x0; x < x1; ++x)
            progress.show(x, wu);
    }
}

void SepiaTint(QImage& picture, ProgressSink& progress)
{
    auto one = [](QRgb p) {
        const int r = qRed(p);
        int g = std::abs(qGreen(p) - 40);
        if (g > r)
            g = 0;
        int b = std::abs(qBlue(p) - 80);
        if (b > g)
            b = 0;
        return qRgb(r, g, b);
    };
    // Every pixel on its own, so the picture is worked row by row; the column progress
    // calls follow the rows as far as the work has got.
    const int w = picture.width();
    const int h = picture.height();
    effects::ProgressRun run(progress, 0, w, w);
    for (int y = 0; y < h; ++y) {
        QRgb* row = rowOf(picture, y);
        int x = 0;
#if defined(__SSE2__)
        const __m128i byte = _mm_set1_epi32(0xFF);
        auto distance = [](__m128i v, int from) {  // |v - from|
            const __m128i d = _mm_sub_epi32(v, _mm_set1_epi32(from));
            const __m128i sign = _mm_srai_epi32(d, 31);
            return _mm_sub_epi32(_mm_xor_si128(d, sign), sign);
        };
        for (; x + 4 <= w; x += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i r = _mm_and_si128(_mm_srli_epi32(px, 16), byte);
            __m128i g = distance(_mm_and_si128(_mm_srli_epi32(px, 8), byte), 40);
            g = _mm_andnot_si128(_mm_cmpgt_epi32(g, r), g);
            __m128i b = distance(_mm_and_si128(px, byte), 80);
            b = _mm_andnot_si128(_mm_cmpgt_epi32(b, g), b);
            const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(g, 8)),
                                             _mm_or_si128(b, _mm_set1_epi32(int(0xFF000000u))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
        }
#endif
        for (; x < w; ++x)
            row[x] = one(row[x]);
        run.advance(y + 1, h);
    }
    run.finish();
}

} // namespace lumivex
