#pragma once
// A working picture for the benchmarks: every pixel differs from its neighbours.
#include <QImage>

namespace lumivex::bench {

inline QImage patternPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return img;
}

} // namespace lumivex::bench
