#include "tools/pendraw.h"

#include "platform/vb.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumivex {
namespace {

// One run of pixels of a row, left to right, both ends included, clipped to the picture.
void fillRun(QImage& img, int y, int left, int right, QRgb c)
{
    if (y < 0 || y >= img.height())
        return;
    left = std::max(left, 0);
    right = std::min(right, img.width() - 1);
    if (left > right)
        return;
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    std::fill(row + left, row + right + 1, c);
}

// The half width of a disc of radius r in the row dy from its centre: the largest dx with
// dx * dx + dy * dy <= r * r, or -1 when the row misses the disc.
int discHalfWidth(double r, int dy)
{
    if (r < 0)
        return -1;
    const double rr = r * r;
    const double d2 = static_cast<double>(dy) * dy;
    if (d2 > rr)
        return -1;
    int dx = static_cast<int>(std::floor(std::sqrt(rr - d2)));
    while (static_cast<double>(dx + 1) * (dx + 1) + d2 <= rr)
        ++dx;
    while (dx > 0 && static_cast<double>(dx) * dx + d2 > rr)
        --dx;
    return dx;
}

// The pixels of a run [left, right] outside the inner run [innerLeft, innerRight] (which may
// be empty: innerLeft > innerRight) get the outline, those inside it the fill.
void paintRow(QImage& img, int y, int left, int right, int innerLeft, int innerRight, QRgb outline,
              const std::optional<QRgb>& fill)
{
    if (left > right)
        return;
    if (innerLeft > innerRight) {
        fillRun(img, y, left, right, outline);
        return;
    }
    fillRun(img, y, left, innerLeft - 1, outline);
    fillRun(img, y, innerRight + 1, right, outline);
    if (fill)
        fillRun(img, y, innerLeft, innerRight, *fill);
}

// How many pixels a rounded rectangle's row j (counted from the nearer of its top and bottom
// rows) is cut in at each end by a corner ellipse of half axes a and b; -1 when the row lies
// outside the rectangle.
int cornerInset(int j, int rows, double a, double b)
{
    if (j < 0 || rows <= 0 || j >= rows)
        return -1;
    if (a <= 0 || b <= 0)
        return 0;
    const double cy = j + 0.5;   // the pixel's centre
    if (cy >= b)
        return 0;
    const double dy = (b - cy) / b;
    const double t = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    return std::max(0, static_cast<int>(std::ceil(a - t - 0.5)));
}

// Row y of the rounded rectangle (x1, y1)-(x2, y2), right and bottom exclusive: its first and
// last pixel, or left > right when the row is not part of it.
void roundRectRow(int y, int x1, int y1, int x2, int y2, int ew, int eh, int& left, int& right)
{
    left = 1;
    right = 0;
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w <= 0 || h <= 0 || y < y1 || y >= y2)
        return;
    const double a = std::min(std::max(ew, 0), w) / 2.0;
    const double b = std::min(std::max(eh, 0), h) / 2.0;
    const int j = std::min(y - y1, y2 - 1 - y);
    const int k = cornerInset(j, h, a, b);
    if (k < 0)
        return;
    left = x1 + k;
    right = x2 - 1 - k;
}

// A one-pixel stroke from (x1, y1) to (x2, y2) without its last point.
void thinLine(QImage& img, int x1, int y1, int x2, int y2, QRgb c)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    const int w = img.width();
    const int h = img.height();
    while (x != x2 || y != y2) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

void strokeLine(QImage& img, double x1d, double y1d, double x2d, double y2d, int width, int color)
{
    if (img.isNull())
        return;
    const int x1 = roundHalfEven(x1d);
    const int y1 = roundHalfEven(y1d);
    const int x2 = roundHalfEven(x2d);
    const int y2 = roundHalfEven(y2d);
    const QRgb c = vbColorToRgb(color);
    if (width <= 1) {
        thinLine(img, x1, y1, x2, y2, c);
        return;
    }
    // The wide pen of the picture boxes: no antialiasing, round ends and joins.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void drawCircle(QImage& img, double cxd, double cyd, double radius, int width, int outline,
                std::optional<int> fill)
{
    if (img.isNull() || radius < 0)
        return;
    const int cx = roundHalfEven(cxd);
    const int cy = roundHalfEven(cyd);
    const int w = std::max(width, 1);
    const QRgb oc = vbColorToRgb(outline);
    const std::optional<QRgb> fc = fill ? std::optional<QRgb>(vbColorToRgb(*fill)) : std::nullopt;
    const double inner = radius - w;
    const int reach = static_cast<int>(std::floor(radius));
    const int top = std::max(cy - reach, 0);
    const int bottom = std::min(cy + reach, img.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        const int dy = y - cy;
        const int a = discHalfWidth(radius, dy);
        if (a < 0)
            continue;
        const int b = discHalfWidth(inner, dy);
        paintRow(img, y, cx - a, cx + a, b < 0 ? 1 : cx - b, b < 0 ? 0 : cx + b, oc, fc);
    }
}

void drawRoundRect(QImage& img, int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight,
                   int width, int outline, std::optional<int> fill)
{
    if (img.isNull())
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const int w = std::max(width, 1);
    const QRgb oc = vbColorToRgb(outline);
    const std::optional<QRgb> fc = fill ? std::optional<QRgb>(vbColorToRgb(*fill)) : std::nullopt;
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2 - 1, img.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        int l = 0;
        int r = 0;
        roundRectRow(y, x1, y1, x2, y2, ellipseWidth, ellipseHeight, l, r);
        int il = 0;
        int ir = 0;
        roundRectRow(y, x1 + w, y1 + w, x2 - w, y2 - w, ellipseWidth - 2 * w, ellipseHeight - 2 * w, il, ir);
        paintRow(img, y, l, r, il, ir, oc, fc);
    }
}

} // namespace lumivex
