#pragma once
// Slow, literal versions of the effects: single-pixel reads and writes (pointVb / psetVb,
// -1 outside, writes outside ignored) in exactly the order the effects are defined in.
// The fast versions must give the same pictures and the same progress calls.
#include "platform/pixels.h"
#include "platform/progress.h"
#include "platform/random.h"
#include "platform/vb.h"

#include <QImage>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumivex::literal {

inline void oldDutch(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    for (int y = 0; y <= h; ++y) {
        for (int x = (y % 2 == 0) ? 1 : 0; x <= w; x += 2) {
            const int c = pointVb(img, x, y);
            psetVb(img, x, y, roundHalfEven(c / 512.0));
        }
        p.show(y, h);
    }
}

inline void glow(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    double r1 = 0, g1 = 0, b1 = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const VbChannels c = splitVbColor(pointVb(img, x, y));
            if (c.red != 0) r1 = 765.0 / c.red * 5;
            if (c.green != 0) g1 = 765.0 / c.green * 5;
            if (c.blue != 0) b1 = 765.0 / c.blue * 5;
            psetVb(img, x, y, vbRgb(roundHalfEven(r1), roundHalfEven(g1), roundHalfEven(b1)));
        }
        p.show(x, w);
    }
}

inline void amphibious(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    auto f = [](int v) { return roundHalfEven(std::abs(2.0 * (255 - 3 * v)) / 5 * 3); };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const VbChannels c = splitVbColor(pointVb(img, x, y));
            psetVb(img, x, y, vbRgb(f(c.red), f(c.green), f(c.blue)));
        }
        p.show(x, w);
    }
}

inline void delftBlue(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int g = splitVbColor(pointVb(img, x, y)).blue;
            if (g < 50)
                psetVb(img, x, y, vbRgb(0, 0, g));
            else if (g >= 51 && g <= 99)
                psetVb(img, x, y, vbRgb(0, g + 100, g + 100));
            else if (g >= 101 && g <= 199)
                psetVb(img, x, y, vbRgb(0, 0, g));
            else if (g > 200)
                psetVb(img, x, y, vbRgb(255, 255, 255));
        }
        p.show(y, h);
    }
}

inline void kaleidoscope(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    const int last = roundHalfEven(h / 2.0);
    for (int y = 0; y <= last; ++y) {
        for (double x = 0; x <= w / 2.0; x += 1) {
            const int xi = roundHalfEven(x);
            const int c = pointVb(img, xi, y);
            psetVb(img, w - xi, y, c);
            psetVb(img, w - xi, h - y, c);
            psetVb(img, xi, h - y, c);
        }
        p.show(y, last);
    }
}

// One-pixel line along a row or a column, both end points included; a line whose start
// lies past its end draws nothing.
inline void lineVb(QImage& img, int x1, int y1, int x2, int y2, int c)
{
    if (x1 > x2 || y1 > y2)
        return;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            psetVb(img, x, y, c);
}

inline void blocks(QImage& img, ProgressSink& p, int b)
{
    const int w = img.width(), h = img.height();
    for (int y = 0; y <= h - 1; y += b) {
        for (int x = 0; x <= w - 1; x += b) {
            const int c = pointVb(img, x, y);
            fillBoxVb(img, x, y, x + b - 1, y + b - 1, c);
            lineVb(img, x + 1, y, x + b - 1, y, 0xFFFFFF);
            lineVb(img, x, y + 1, x, y + b - 1, 0xFFFFFF);
            lineVb(img, x + b - 1, y + 1, x + b - 1, y + b - 1, 0);
            lineVb(img, x + 1, y + b - 1, x + b - 1, y + b - 1, 0);
        }
        p.show(y, h);
    }
}

inline void wave(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    const int w1 = roundHalfEven(w - 1.0), h1 = roundHalfEven(h - 1.0);
    const int total = roundHalfEven(2.0 * w);
    std::vector<int> colour(std::size_t(w1 + 1) * (h1 + 1));
    std::vector<double> row(colour.size());
    auto at = [&](int x, int y) { return std::size_t(x) * (h1 + 1) + y; };
    for (int x = 0; x <= w1; ++x) {
        for (int y = 0; y <= h1; ++y) {
            colour[at(x, y)] = pointVb(img, x, y);
            row[at(x, y)] = y - 3 + 6 * std::sin(double(x));
        }
        p.show(x, total);
    }
    for (int x = 0; x <= w1; ++x) {
        for (int y = 0; y <= h1; ++y)
            psetVb(img, x, roundHalfEven(row[at(x, y)]), colour[at(x, y)]);
        p.show(x + w1 + 1, total);
    }
}

inline void randomColours(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    for (int y = 0; y <= h; ++y) {
        for (int x = (y % 2 == 0) ? 1 : 0; x <= w; x += 2) {
            const float r1 = random::next();
            const float r2 = random::next();
            const float r3 = random::next();
            psetVb(img, x, y,
                   vbRgb(int(std::floor(255.0 * r1)), int(std::floor(255.0 * r2)),
                         int(std::floor(255.0 * r3))));
        }
        p.show(y, h);
    }
}

inline void dutchFlag(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    const int colours[3] = {vbRgb(250, 0, 0), vbRgb(250, 250, 250), vbRgb(0, 0, 250)};
    for (int i = 1; i <= 3; ++i) {
        const float start = float(h / 3.0 * (i - 1));
        const float end = float(h / 3.0 * i);
        for (float y = start; y <= end; y += 1.0f) {
            const int yi = roundHalfEven(y);
            for (int x = 0; x <= w - 1; ++x)
                if ((x + yi) % 2 != 0)
                    psetVb(img, x, yi, colours[i - 1]);
            p.show(y, h);
        }
    }
}

// seedNow: the seed the clock gives at the moment of the call.
inline void sandDrawing(QImage& img, ProgressSink& p, const std::function<std::uint32_t()>& seedNow)
{
    static const int add[5][3] = {
        {255, 128, 64}, {135, 45, 0}, {220, 220, 220}, {128, 64, 0}, {200, 180, 190}};
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const VbChannels c = splitVbColor(pointVb(img, x, y));
            random::reseed(seedNow());
            const int k = int(std::floor(5.0 * random::next()));
            psetVb(img, x, y, vbRgb(c.red + add[k][0], c.green + add[k][1], c.blue + add[k][2]));
        }
        p.show(y, h);
    }
}

inline void silhouette(QImage& img, ProgressSink& p)
{
    const int w = img.width(), h = img.height();
    double R = 0, G = 0;
    int B = 0;
    int pr = 0, pg = 0, pb = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const VbChannels c = splitVbColor(pointVb(img, x, y));
            if (y == 0) {
                pr = c.red;
                pg = c.green;
                pb = c.blue;
            }
            R = (c.red + std::abs((R - 100) / 2) - pr) / 2;
            G = (c.green + std::abs((G - 100) / 2) - pg) / 2;
            B = roundHalfEven((c.blue + std::abs((B - 100) / 2.0) - pb) / 2);
            pr = c.red;
            pg = c.green;
            pb = c.blue;
            if (R < 0) R = 0;
            if (G < 0) G = 0;
            if (B < 0) B = 0;
            psetVb(img, x, y, vbRgb(roundHalfEven(R), roundHalfEven(G), B));
        }
        p.show(x, w);
    }
}

} // namespace lumivex::literal
