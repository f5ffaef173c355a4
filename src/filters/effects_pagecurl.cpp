#include "filters/effects_pagecurl.h"

#include "picture/pictureio.h"

#include "filters/effectkit.h"
#include "platform/paths.h"
#include "platform/pixels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace lumivex {

using namespace effects;

QString PageCurlOverlayPath()
{
    return programSubfolder(QStringLiteral("Plugins")) + QStringLiteral("/Turnpage.img");
}

bool PageCurlEffect(QImage& picture, int corner, const QImage& overlayImage, ProgressSink& progress)
{
    if (overlayImage.isNull())
        return false;
    const QImage overlay = overlayImage.format() == QImage::Format_RGB32 ? overlayImage
                                                                         : toWorkingFormat(overlayImage);
    const int w = picture.width();
    const int h = picture.height();
    const bool known = corner >= 1 && corner <= 4;
    const bool mirrorX = corner == 2 || corner == 4;
    const bool mirrorY = corner == 3 || corner == 4;
    const int ow = std::min(kPageCurlWidth, overlay.width());
    const int oh = std::min(kPageCurlHeight, overlay.height());
    for (int y = 0; y < kPageCurlHeight; ++y) {
        const int ty = mirrorY ? h - y : y;
        if (known && y < oh && ty >= 0 && ty < h) {
            const QRgb* src = rowOf(overlay, y);
            QRgb* dst = rowOf(picture, ty);
            for (int x = 0; x < ow; ++x) {
                const QRgb c = src[x];
                if (qRed(c) == 255)
                    continue;  // transparent
                const int tx = mirrorX ? w - x : x;
                if (tx >= 0 && tx < w)
                    dst[tx] = c | 0xFF000000u;
            }
        }
        progress.show(y, kPageCurlHeight - 1);
    }
    return true;
}

namespace {

// The longest streak: round(255 / 8) = 32 pixels beyond the pixel itself.
constexpr int kMaxStreak = 32;
// Streak lengths are handled in chunks of this many pixels.
constexpr int kChunk = 16;

// Streak length by the sum r + g + b: round(round(sum / 3) / 8).
std::array<std::uint8_t, 766> streakLengths()
{
    std::array<std::uint8_t, 766> t{};
    for (int sum = 0; sum <= 765; ++sum) {
        const int grey = roundHalfEven(sum / 3.0);
        t[sum] = static_cast<std::uint8_t>(roundHalfEven(grey / 8.0));
    }
    return t;
}

} // namespace

void ShuffleEffect(QImage& picture, ProgressSink& progress)
{
    // Every streak runs up and to the left, into pixels already visited, so each pixel is
    // read before any streak reaches it: every streak carries its source's own colour.  A
    // pixel (x, y) therefore ends with the colour of the last streak over it, the one from
    // the furthest source (x + t, y + t), t = 1..32, whose length reaches t; without one it
    // keeps its own colour.  Row y depends only on itself and the 32 rows below it, which
    // are still unchanged when row y is written, so the rows are worked top to bottom with
    // the streak lengths of the next 33 rows in a ring.
    static const std::array<std::uint8_t, 766> lengthOfSum = streakLengths();
    const int w = picture.width();
    const int h = picture.height();
    if (w == 0) {
        for (int y = 0; y < h; ++y)
            progress.show(y, h - 1);
        return;
    }
    const int padded = (w + kChunk - 1) / kChunk * kChunk;
    const int ringRowBytes = padded + kMaxStreak + kChunk;  // zero lengths beyond the right edge
    constexpr int kRing = kMaxStreak + 1;
    std::vector<std::uint8_t> ring(static_cast<size_t>(kRing) * ringRowBytes, 0);
    std::vector<std::uint8_t> best(static_cast<size_t>(padded), 0);

    auto fillLengths = [&](int y) {
        std::uint8_t* dst = ring.data() + static_cast<size_t>(y % kRing) * ringRowBytes;
        if (y >= h) {
            std::fill(dst, dst + ringRowBytes, std::uint8_t(0));
            return;
        }
        const QRgb* row = rowOf(std::as_const(picture), y);
        for (int x = 0; x < w; ++x)
            dst[x] = lengthOfSum[qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])];
    };
    for (int y = 0; y < kRing; ++y)
        fillLengths(y);

    for (int y = 0; y < h; ++y) {
        std::fill(best.begin(), best.end(), std::uint8_t(0));
        const int reach = std::min(kMaxStreak, h - 1 - y);
        for (int t = 1; t <= reach; ++t) {
            const std::uint8_t* len = ring.data() + static_cast<size_t>((y + t) % kRing) * ringRowBytes + t;
            const std::uint8_t step = static_cast<std::uint8_t>(t);
            for (int x0 = 0; x0 < padded; x0 += kChunk) {
                std::uint8_t* b = best.data() + x0;
                const std::uint8_t* l = len + x0;
                for (int i = 0; i < kChunk; ++i)
                    b[i] = l[i] >= step ? step : b[i];
            }
        }
        QRgb* row = rowOf(picture, y);
        const uchar* below = reinterpret_cast<const uchar*>(row);  // rows y + t are still unchanged
        const qsizetype stride = picture.bytesPerLine();
        for (int x = 0; x < w; ++x) {
            const int t = best[x];
            if (t)
                row[x] = reinterpret_cast<const QRgb*>(below + stride * t)[x + t];
        }
        // Row y is done; its ring slot now takes the row 33 further down.
        fillLengths(y + kRing);
        progress.show(y, h - 1);
    }
}

QImage LoadPageCurlOverlay(QString* error)
{
    PictureLoad r = loadPicture(PageCurlOverlayPath());
    if (!r.ok() && error)
        *error = r.error;
    return r.image;
}

} // namespace lumivex
