#pragma once
// What the benchmark programs share: a test photo and a wall-clock measurement.
#include <QImage>

#include <chrono>

namespace lumivex::bench {

// A photo-sized picture whose pixels tell their place (red x, green y, blue x xor y).
inline QImage placePhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return img;
}

// The seconds one call of f takes.
template <class F>
double secondsOf(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace lumivex::bench
