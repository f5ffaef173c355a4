#include "filters/effects_silhouette.h"

#include "filters/effectkit.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex {

using namespace effects;

namespace {

// v < 0 ? 0 : v (a -0.0 stays), without a branch.
inline double notBelowZero(double v)
{
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_max_sd(_mm_setzero_pd(), _mm_set_sd(v)));  // 0 > v ? 0 : v
#else
    return v < 0 ? 0.0 : v;
#endif
}

} // namespace

void SilhouetteEffect(QImage& picture, ProgressSink& progress)
{
    double runR = 0, runG = 0;
    int runB = 0;
    int pr = 0, pg = 0, pb = 0;
    scanColumns(picture, progress, picture.width(), [&](int, int y, QRgb& p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (y == 0) {
            pr = r;
            pg = g;
            pb = b;
        }
        runR = (r + std::abs((runR - 100) / 2) - pr) / 2;
        runG = (g + std::abs((runG - 100) / 2) - pg) / 2;
        // (b + |(B - 100) / 2| - pb) / 2 is exactly n / 4 with the whole number n below;
        // it is made whole with ties to even.
        const int n = 2 * (b - pb) + std::abs(runB - 100);
        const int q = n >> 2;  // floor(n / 4)
        const int rest = n & 3;
        runB = q + ((rest + (q & 1)) > 2 ? 1 : 0);
        pr = r;
        pg = g;
        pb = b;
        // branch-free: the values fall below 0 at random
        runR = notBelowZero(runR);
        runG = notBelowZero(runG);
        runB = std::max(runB, 0);
        p = composeRgb(roundHalfEven(runR), roundHalfEven(runG), runB);
    });
}

} // namespace lumivex
