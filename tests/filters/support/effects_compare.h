#pragma once
// Runs an effect with recorded progress and compares two runs pixel for pixel.
#include "platform/progress.h"
#include "platform/vb.h"
#include "support/testutil.h"
#include "filters/support/widevector.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

namespace lumivex::test {

struct EffectRun {
    QImage image;
    std::vector<RecordingProgress::Call> calls;
};

template <class F>
EffectRun runEffect(QImage image, F&& effect)
{
    image.detach();
    RecordingProgress progress;
    dirtyWideVectorState();   // the state Qt's own wide loops can leave behind
    effect(image, progress);
    return {image, progress.calls};
}

// A fast effect and its single-pixel version, by name (the rows of a parameterised test).
struct EffectPair {
    const char* name;
    void (*fast)(QImage&, ProgressSink&);
    void (*slow)(QImage&, ProgressSink&);
};

inline int pixelAt(const QImage& img, int x, int y)
{
    return rgbToVbColor(img.pixel(x, y));
}

inline ::testing::AssertionResult samePictures(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (pixelAt(a, x, y) != pixelAt(b, x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << "): " << std::hex << pixelAt(a, x, y)
                       << " against " << pixelAt(b, x, y);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult sameRuns(const EffectRun& fast, const EffectRun& slow)
{
    if (auto r = samePictures(fast.image, slow.image); !r)
        return r;
    if (fast.calls.size() != slow.calls.size())
        return ::testing::AssertionFailure() << "progress calls: " << fast.calls.size()
                                             << " against " << slow.calls.size();
    for (std::size_t i = 0; i < fast.calls.size(); ++i)
        if (fast.calls[i].value != slow.calls[i].value || fast.calls[i].max != slow.calls[i].max)
            return ::testing::AssertionFailure()
                   << "progress call " << i << ": (" << fast.calls[i].value << ", "
                   << fast.calls[i].max << ") against (" << slow.calls[i].value << ", "
                   << slow.calls[i].max << ")";
    return ::testing::AssertionSuccess();
}

// Picture sizes of odd and even widths and heights, lines, and widths past one strip.
inline const std::vector<QSize>& compareSizes()
{
    static const std::vector<QSize> sizes{{1, 1}, {2, 2}, {7, 5}, {16, 9}, {5, 7}, {3, 1},
                                          {1, 3}, {2, 7}, {300, 4}, {513, 3}};
    return sizes;
}

// A seeded picture in which about half of all channels are 0 (and some columns wholly so).
inline QImage zeroRichImage(int w, int h, unsigned seed)
{
    QImage img = seededImage(w, h, seed);
    std::mt19937 gen(seed * 7 + 1);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb p = row[x];
            const unsigned m = gen();
            const bool blackColumn = (x % 5) == 3;
            int r = (m & 1) || blackColumn ? 0 : qRed(p);
            int g = (m & 2) || blackColumn ? 0 : qGreen(p);
            int b = (m & 4) || (x % 7) == 2 ? 0 : qBlue(p);
            row[x] = qRgb(r, g, b);
        }
    }
    return img;
}

inline QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace lumivex::test
