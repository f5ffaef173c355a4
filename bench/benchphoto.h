#pragma once
// A picture with the fine detail of a photograph (gradients, waves and noise), for benchmarks
// that read and write JPEG files of a realistic size.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <random>

inline QImage benchPhoto(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    QImage img(width, height, QImage::Format_RGB32);
    const double fx = 0.002 + (gen() % 100) * 0.00005;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = static_cast<int>(gen() & 31) - 16;
            const double w = std::sin(x * fx + y * 0.003) * 60;
            row[x] = qRgb(std::clamp(int(120 + w) + n, 0, 255), std::clamp(90 + (y * 120) / height + n, 0, 255),
                          std::clamp(int(140 - w) + n, 0, 255));
        }
    }
    return img;
}
