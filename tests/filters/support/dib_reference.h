#pragma once
// A literal model of the bitmap filters for the tests: two whole-number arrays indexed
// (channel 1..4, column 1..W, row 1..H), every filter written the plain way, pixel by pixel,
// in the scan order the menu filters use.  The engine's row loops are compared against it.
#include "platform/random.h"

#include <QImage>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace lumivex::test::dibref {

struct Dib {
    int W = 0;
    int H = 0;
    std::vector<int> work;
    std::vector<int> source;
    std::array<int, 766> tone{};

    explicit Dib(const QImage& img) : W(img.width()), H(img.height())
    {
        work.resize(std::size_t(4) * W * H);
        for (int y = 1; y <= H; ++y)
            for (int x = 1; x <= W; ++x)
                for (int c = 1; c <= 4; ++c)
                    w(c, x, y) = img.constScanLine(y - 1)[4 * (x - 1) + (c - 1)];
        source = work;
    }
    int& w(int c, int x, int y) { return work[((std::size_t(y) - 1) * W + (x - 1)) * 4 + (c - 1)]; }
    int s(int c, int x, int y) const { return source[((std::size_t(y) - 1) * W + (x - 1)) * 4 + (c - 1)]; }

    QImage image() const
    {
        QImage img(W, H, QImage::Format_RGB32);
        for (int y = 1; y <= H; ++y)
            for (int x = 1; x <= W; ++x)
                for (int c = 1; c <= 4; ++c)
                    img.scanLine(y - 1)[4 * (x - 1) + (c - 1)] =
                        static_cast<uchar>(work[((std::size_t(y) - 1) * W + (x - 1)) * 4 + (c - 1)]);
        return img;
    }
};

inline int rnd(double v) { return static_cast<int>(std::nearbyint(v)); }
inline int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline void negative(Dib& d)
{
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x)
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = 255 - d.w(c, x, y);
}

inline void greyscale(Dib& d)
{
    for (int i = 0; i <= 765; ++i)
        d.tone[i] = i / 3;
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x) {
            const int g = d.tone[d.w(1, x, y) + d.w(2, x, y) + d.w(3, x, y)];
            d.w(1, x, y) = d.w(2, x, y) = d.w(3, x, y) = g;
        }
}

inline void brightness(Dib& d, int p)
{
    const float f = static_cast<float>((100.0 + p) / 100.0);
    for (int i = 0; i <= 255; ++i)
        d.tone[i] = clamp255(rnd(double(f) * i));
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x)
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = d.tone[d.s(c, x, y)];
}

// The contrast filter's hand-over: a channel outside 0 .. 255 hands half its excess to each
// of the other two, pass after pass, until all three are in range.
inline void settle(int& b, int& g, int& r)
{
    auto out = [](int v) { return v < 0 || v > 255; };
    while (out(b) || out(g) || out(r)) {
        if (b <= 0 && g <= 0 && r <= 0) b = g = r = 0;
        if (b >= 255 && g >= 255 && r >= 255) b = g = r = 255;
        if (b < 0) { g += b / 2; r += b / 2; b = 0; }
        if (b > 255) { g += (b - 255) / 2; r += (b - 255) / 2; b = 255; }
        if (g < 0) { b += g / 2; r += g / 2; g = 0; }
        if (g > 255) { b += (g - 255) / 2; r += (g - 255) / 2; g = 255; }
        if (r < 0) { g += r / 2; b += r / 2; r = 0; }
        if (r > 255) { g += (r - 255) / 2; b += (r - 255) / 2; r = 255; }
    }
}

inline void contrast(Dib& d, int p)
{
    for (int i = 0; i <= 765; ++i)
        d.tone[i] = i / 3;
    std::int64_t sum = 0, count = 0;
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x) {
            sum += d.tone[d.s(1, x, y) + d.s(2, x, y) + d.s(3, x, y)];
            ++count;
        }
    const int m = static_cast<int>(sum / count);
    const float f = static_cast<float>((100.0 + p) / 100.0);
    for (int i = 0; i <= 255; ++i)
        d.tone[i] = rnd(double(f) * (i - m) + m);
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x) {
            int b = d.tone[d.s(1, x, y)], g = d.tone[d.s(2, x, y)], r = d.tone[d.s(3, x, y)];
            settle(b, g, r);
            d.w(1, x, y) = b;
            d.w(2, x, y) = g;
            d.w(3, x, y) = r;
        }
}

inline void pixelize(Dib& d, int p)
{
    int ab = 0, ag = 0, ar = 0;
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x) {
            if ((x - 1) % p == 0) {
                const int y0 = ((y - 1) / p) * p + 1;
                int sb = 0, sg = 0, sr = 0, n = 0;
                for (int yy = y0; yy <= y0 + p - 1; ++yy)
                    for (int xx = x; xx <= x + p - 1; ++xx)
                        if (xx <= d.W && yy <= d.H) {
                            sb += d.s(1, xx, yy);
                            sg += d.s(2, xx, yy);
                            sr += d.s(3, xx, yy);
                            ++n;
                        }
                if (n > 0) {
                    ab = sb / n;
                    ag = sg / n;
                    ar = sr / n;
                }
            }
            d.w(1, x, y) = ab;
            d.w(2, x, y) = ag;
            d.w(3, x, y) = ar;
        }
}

inline void swapChannels(Dib& d, int p)
{
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x) {
            const int B = d.s(1, x, y), G = d.s(2, x, y), R = d.s(3, x, y);
            int nb = B, ng = G, nr = R;
            switch (p) {
            case 1: nb = G; ng = R; nr = B; break;
            case 2: nb = R; ng = B; nr = G; break;
            case 3: nb = G; ng = B; nr = R; break;
            case 4: nb = R; ng = G; nr = B; break;
            case 5: nb = B; ng = R; nr = G; break;
            default: break;
            }
            d.w(1, x, y) = nb;
            d.w(2, x, y) = ng;
            d.w(3, x, y) = nr;
        }
}

inline void addNoise(Dib& d, int p)
{
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x)
            for (int c = 1; c <= 3; ++c) {
                const float r = lumivex::random::next();
                d.w(c, x, y) = clamp255(rnd(double(r) * (2 * p + 1) - p + d.s(c, x, y)));
            }
}

inline void stucki(Dib& d, int p)
{
    for (int i = 0; i <= 765; ++i)
        d.tone[i] = i / 3;
    const int wt[12] = {8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1};
    std::vector<std::array<int, 3>> err(d.W + 1, {0, 0, 0});  // err[x][row - 1]
    std::int64_t sum = 0;
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x)
            sum += d.tone[d.s(1, x, y) + d.s(2, x, y) + d.s(3, x, y)];
    const int m = static_cast<int>(sum / (std::int64_t(d.W) * d.H));
    const int W = d.W, H = d.H;
    for (int y = 1; y <= H; ++y) {
        for (int x = 1; x <= W; ++x) {
            int v = d.tone[d.s(1, x, y) + d.s(2, x, y) + d.s(3, x, y)] + (err[x][0] * 10) / p;
            v = clamp255(v);
            const int o = v >= m ? 255 : 0;
            d.w(1, x, y) = d.w(2, x, y) = d.w(3, x, y) = o;
            const int e = v - o;
            auto sh = [&](int k) { return e * wt[k - 1] / 42; };
            if (x < W) err[x + 1][0] += sh(1);
            if (x < W - 1) err[x + 2][0] += sh(2);
            if (y < H && x > 2) err[x - 2][1] += sh(3);
            if (y < H && x > 1) err[x - 1][1] += sh(4);
            if (y < H) err[x][1] += sh(5);
            if (y < H && x < W) err[x + 1][1] += sh(6);
            if (y < H && x < W - 1) err[x + 2][1] += sh(7);
            if (y < H - 1 && x > 2) err[x - 2][2] += sh(8);
            if (y < H - 1 && x > 1) err[x - 1][2] += sh(9);
            if (y < H - 1) err[x][2] += sh(10);
            if (y < H - 1 && x < W) err[x + 1][2] += sh(11);
            if (y < H - 1 && x < W - 1) err[x + 2][2] += sh(12);
        }
        for (int x = 1; x <= W; ++x)
            err[x] = {err[x][1], err[x][2], 0};
    }
}

inline void kuwahara(Dib& d)
{
    for (int y = 3; y <= d.H - 2; ++y)
        for (int x = 3; x <= d.W - 2; ++x)
            for (int c = 1; c <= 3; ++c) {
                const int qx[4] = {x - 2, x, x - 2, x};
                const int qy[4] = {y - 2, y - 2, y, y};
                int mean[4], spread[4];
                for (int q = 0; q < 4; ++q) {
                    int sum = 0;
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 3; ++i)
                            sum += d.s(c, qx[q] + i, qy[q] + j);
                    mean[q] = sum / 9;
                    spread[q] = 0;
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 3; ++i)
                            spread[q] += std::abs(d.s(c, qx[q] + i, qy[q] + j) - mean[q]);
                }
                int lowest = 99999, chosen = 0;
                for (int q = 0; q < 4; ++q)
                    if (spread[q] < lowest) {
                        lowest = spread[q];
                        chosen = q;
                    }
                d.w(c, x, y) = mean[chosen];
            }
}

// Sum of the eight neighbours in the work array, read now.
inline int s8w(Dib& d, int c, int x, int y)
{
    int s = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (i != 0 || j != 0)
                s += d.w(c, x + i, y + j);
    return s;
}
inline int s8s(const Dib& d, int c, int x, int y)
{
    int s = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (i != 0 || j != 0)
                s += d.s(c, x + i, y + j);
    return s;
}

inline void sharpen(Dib& d, int p)
{
    const int A = p + 24, D = p + 8;
    for (int y = 2; y <= d.H - 1; ++y)
        for (int x = 2; x <= d.W - 1; ++x)
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = clamp255((d.w(c, x, y) * A - 2 * s8w(d, c, x, y)) / D);
}

inline void blur(Dib& d)
{
    for (int y = 2; y <= d.H - 1; ++y)
        for (int x = 2; x <= d.W - 1; ++x)
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = s8w(d, c, x, y) / 8;
}

inline void edge(Dib& d, int p)
{
    const int A = p + 9, D = p + 1;
    for (int y = 2; y <= d.H - 1; ++y)
        for (int x = 2; x <= d.W - 1; ++x)
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = clamp255((d.w(c, x, y) * A - s8w(d, c, x, y)) / D);
}

inline void diffuse(Dib& d, int p)
{
    const int h = rnd(p / 2.0);
    for (int y = 1; y <= d.H; ++y)
        for (int x = 1; x <= d.W; ++x) {
            int dx = rnd(double(lumivex::random::next()) * p - h);
            int dy = rnd(double(lumivex::random::next()) * p - h);
            if (x + dx < 1 || x + dx > d.W) dx = 0;
            if (y + dy < 1 || y + dy > d.H) dy = 0;
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = d.w(c, x + dx, y + dy);
        }
}

inline std::array<int, 4> parts(int colour)
{
    const int R = colour % 256, G = (colour / 256) % 256, B = colour / 65536;
    return {0, B, G, R};  // k(1) = B, k(2) = G, k(3) = R
}

inline void contour(Dib& d, int colour)
{
    const auto k = parts(colour);
    for (int y = 2; y <= d.H - 1; ++y)
        for (int x = 2; x <= d.W - 1; ++x)
            for (int c = 1; c <= 3; ++c)
                d.w(c, x, y) = clamp255(8 * d.s(c, x, y) - s8s(d, c, x, y) + k[c]);
}

inline void engrave(Dib& d, int colour)
{
    const auto k = parts(colour);
    for (int y = 1; y <= d.H - 1; ++y)
        for (int x = 1; x <= d.W - 1; ++x)
            for (int c = 1; c <= 3; ++c) {
                const int v = std::abs(d.w(c, x + 1, y + 1) - d.w(c, x, y) + k[c]);
                d.w(c, x, y) = v > 255 ? 255 : v;
            }
}

inline void relief(Dib& d)
{
    for (int y = 2; y <= d.H - 1; ++y)
        for (int x = 2; x <= d.W - 1; ++x)
            for (int c = 1; c <= 3; ++c) {
                const int e = 2 * d.s(c, x - 1, y - 1) + d.s(c, x - 1, y) + d.s(c, x, y - 1) -
                              d.s(c, x, y + 1) - d.s(c, x + 1, y) - 2 * d.s(c, x + 1, y + 1);
                d.w(c, x, y) = clamp255((d.s(c, x, y) + e) / 2 + 50);
            }
}

// Runs the model of the filter that code selects (the engine's table of codes).
inline QImage apply(const QImage& img, int code, int param)
{
    Dib d(img);
    switch (code) {
    case 1: sharpen(d, param); break;
    case 2: negative(d); break;
    case 3: blur(d); break;
    case 4: diffuse(d, param); break;
    case 6: edge(d, param); break;
    case 7: contour(d, param); break;
    case 10: engrave(d, param); break;
    case 12: greyscale(d); break;
    case 13: relief(d); break;
    case 14: brightness(d, param); break;
    case 15: pixelize(d, param); break;
    case 16: swapChannels(d, param); break;
    case 17: contrast(d, param); break;
    case 23: stucki(d, param); break;
    case 24: kuwahara(d); break;
    case 29: addNoise(d, param); break;
    default: break;
    }
    return d.image();
}

} // namespace lumivex::test::dibref
