#include "filters/effects_random.h"

#include "filters/effectkit.h"
#include "platform/clock.h"
#include "platform/random.h"

#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex {

using namespace effects;

namespace {

// floor(255 r) for one draw, r in [0, 1): 0 .. 254.
int randomChannel()
{
    // 255 r is never negative, so cutting off the fraction is the floor
    return static_cast<int>(255.0 * static_cast<double>(random::next()));
}

// The seed that the clock gives now: the time of day in milliseconds.
std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(clock().now().time().msecsSinceStartOfDay());
}

} // namespace

void RandomColoursEffect(QImage& picture, ProgressSink& progress)
{
    checkerboardScan(
        picture, progress, picture.height(),
        [](QRgb& p) {
            const int r = randomChannel();
            const int g = randomChannel();
            const int b = randomChannel();
            p = composeRgb(r, g, b);
        },
        [] {
            // The write outside the picture is dropped, but the three values are drawn.
            randomChannel();
            randomChannel();
            randomChannel();
        });
}

void DutchFlagEffect(QImage& picture, ProgressSink& progress)
{
    const int w = picture.width();
    const int h = picture.height();
    const std::array<QRgb, 3> colours{composeRgb(250, 0, 0), composeRgb(250, 250, 250),
                                      composeRgb(0, 0, 250)};
    for (int band = 1; band <= 3; ++band) {
        const float start = static_cast<float>(h / 3.0 * (band - 1));
        const float end = static_cast<float>(h / 3.0 * band);
        const QRgb colour = colours[band - 1];
        forBound(start, end, 1.0f, [&](float y) {
            const int row = roundHalfEven(y);
            if (row >= 0 && row < h) {
                QRgb* line = rowOf(picture, row);
                for (int x = (row % 2 == 0) ? 1 : 0; x < w; x += 2)
                    line[x] = colour;
            }
            progress.show(y, h);
        });
    }
}

void SandDrawingEffect(QImage& picture, ProgressSink& progress)
{
    static constexpr std::array<Rgb, 5> offsets{
        Rgb{255, 128, 64}, Rgb{135, 45, 0}, Rgb{220, 220, 220}, Rgb{128, 64, 0}, Rgb{200, 180, 190}};
    // Every pixel re-seeds the generator from the clock and draws once.  The clock is read
    // once a row (a reading costs far more than a row of pixels, and the time of day in
    // milliseconds rarely moves on within a row); re-seeding with the same seed gives the
    // same draw, so the whole row takes that choice and the generator ends as after one
    // re-seed and one draw.
    const int w = picture.width();
    scanRows(picture, progress, picture.height(), [&](int, QRgb* row) {
        if (w == 0)
            return;
        random::reseed(clockSeed());
        const int k = static_cast<int>(5.0 * static_cast<double>(random::next()));  // floor, r >= 0
        const Rgb& o = offsets[k];
        int x = 0;
#if defined(__SSE2__)
        // RGB(r + or, g + og, b + ob) counts a channel above 255 as 255: a saturating byte
        // addition, which also keeps the alpha byte at 255.
        const __m128i add = _mm_set1_epi32(static_cast<int>(qRgb(o.red, o.green, o.blue)));
        for (; x + 4 <= w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_adds_epu8(p, add));
        }
#endif
        for (; x < w; ++x) {
            const Rgb c = channelsOf(row[x]);
            row[x] = composeRgb(c.red + o.red, c.green + o.green, c.blue + o.blue);
        }
    });
}

} // namespace lumivex
