#include "tools/mosaicpass.h"

#include "picture/picturedraw.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lumivex {

int BlendColour(int c1, int c2, int k, int n)
{
    auto channel = [k, n](int a, int b) {
        const float d = static_cast<float>(b - a) / static_cast<float>(n);
        float r = static_cast<float>(a);
        for (int i = 0; i < k; ++i)
            r = r + d;
        return roundHalfEven(r);
    };
    const int r = channel(c1 & 255, c2 & 255);
    const int g = channel((c1 >> 8) & 255, (c2 >> 8) & 255);
    const int b = channel((c1 >> 16) & 255, (c2 >> 16) & 255);
    return vbRgb(r, g, b);
}

const TintTable& mosaicTints()
{
    static const TintTable table = [] {
        TintTable t{};
        for (int c = 0; c < 256; ++c)
            for (int p = 0; p < 256; ++p)
                t[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)] =
                    static_cast<std::uint8_t>(BlendColour(p, c, 3, 4) & 255);
        return t;
    }();
    return table;
}

QPoint RotatePoint(int cx, int cy, QPoint& p, double a)
{
    const double dx = p.x() - cx;
    const double dy = p.y() - cy;
    p = QPoint(cx + roundHalfEven(std::cos(a) * dx - std::sin(a) * dy),
               cy + roundHalfEven(std::sin(a) * dx + std::cos(a) * dy));
    return p;
}

void RotateThumbnail(QImage& target, const QImage& sourceIn, double angle, QRgb uncovered)
{
    const QImage source = toWorkingFormat(sourceIn);
    const int w = source.width();
    const int h = source.height();
    if (target.size() != source.size() || target.format() != QImage::Format_RGB32)
        target = QImage(source.size(), QImage::Format_RGB32);
    if (target.isNull())
        return;
    target.fill(uncovered);
    if (w < 1 || h < 1)
        return;
    std::array<QPoint, 3> corners{QPoint(0, 0), QPoint(w, 0), QPoint(0, h)};
    const int cx = roundHalfEven(w / 2.0);
    const int cy = roundHalfEven(h / 2.0);
    for (QPoint& p : corners)
        RotatePoint(cx, cy, p, angle);
    // The map source (u, v) -> corner0 + u * (c1 - c0) / w + v * (c2 - c0) / h, inverted.
    const double ax = double(corners[1].x() - corners[0].x()) / w;
    const double ay = double(corners[1].y() - corners[0].y()) / w;
    const double bx = double(corners[2].x() - corners[0].x()) / h;
    const double by = double(corners[2].y() - corners[0].y()) / h;
    const double det = ax * by - bx * ay;
    if (det == 0)
        return;
    for (int y = 0; y < h; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5 - corners[0].x();
            const double py = y + 0.5 - corners[0].y();
            const double u = (px * by - py * bx) / det;
            const double v = (ax * py - ay * px) / det;
            if (u < 0 || v < 0 || u >= w || v >= h)
                continue;
            out[x] = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(v)))[static_cast<int>(u)];
        }
    }
}

QImage mosaicSample()
{
    QImage img(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
    // The sky: from deep blue at the top to orange at the horizon.
    for (int y = 0; y < 60; ++y) {
        const double t = y / 59.0;
        const QRgb c = qRgb(int(40 + 215 * t), int(60 + 100 * t), int(150 - 110 * t));
        std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), kThumbnailSize, c);
    }
    // The water below, darker towards the front.
    for (int y = 60; y < kThumbnailSize; ++y) {
        const double t = (y - 60) / 35.0;
        const QRgb c = qRgb(int(180 - 150 * t), int(90 - 50 * t), int(60 + 40 * t));
        std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), kThumbnailSize, c);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPoint(60, 52), 14, 14);
    // Two hills in front of the sun.
    QPainterPath hills;
    hills.moveTo(0, 60);
    hills.cubicTo(20, 38, 38, 40, 52, 60);
    hills.cubicTo(64, 46, 82, 44, 96, 56);
    hills.lineTo(96, 60);
    hills.closeSubpath();
    p.setBrush(QColor(50, 40, 60));
    p.drawPath(hills);
    // The sun's path on the water.
    p.setBrush(QColor(240, 170, 80));
    for (int i = 0; i < 6; ++i)
        p.drawRect(54 - i, 64 + 5 * i, 12 + 2 * i, 2);
    p.end();
    return img;
}

int mosaicTile(int sizeOption)
{
    static constexpr int kTiles[3] = {16, 24, 32};
    return kTiles[std::clamp(sizeOption, 0, 2)];
}

bool buildMosaic(const QImage& thumbnailIn, int t, QImage& mosaic,
                 const std::function<bool(int, int, const QImage&)>& tile)
{
    const QImage thumbnail = toWorkingFormat(thumbnailIn);
    if (thumbnail.size() != QSize(kThumbnailSize, kThumbnailSize) || mosaic.isNull())
        return false;
    // A nearest reduction commutes with a per-pixel tint: reduce once, tint the few pixels.
    QImage small(t, t, QImage::Format_RGB32);
    QImage small16(16, 16, QImage::Format_RGB32);
    if (small.isNull() || small16.isNull())
        return false;
    stretchDrawNearest(small, small.rect(), thumbnail);
    stretchDrawNearest(small16, small16.rect(), thumbnail);
    QImage preview(16, 16, QImage::Format_RGB32);
    const TintTable& tints = mosaicTints();
    auto tint = [&tints](QRgb p, QRgb c) {
        if ((p & 0xFFFFFFu) == (c & 0xFFFFFFu))
            return p | 0xFF000000u;
        const auto& r = tints[qRed(c)];
        const auto& g = tints[qGreen(c)];
        const auto& b = tints[qBlue(c)];
        return qRgb(r[qRed(p)], g[qGreen(p)], b[qBlue(p)]);
    };
    for (int i = 0; i < kThumbnailSize; ++i) {
        for (int j = 0; j < kThumbnailSize; ++j) {
            const QRgb c = reinterpret_cast<const QRgb*>(thumbnail.constScanLine(j))[i];
            for (int v = 0; v < t; ++v) {
                const QRgb* in = reinterpret_cast<const QRgb*>(small.constScanLine(v));
                QRgb* out = reinterpret_cast<QRgb*>(mosaic.scanLine(j * t + v)) + i * t;
                for (int u = 0; u < t; ++u)
                    out[u] = tint(in[u], c);
            }
            for (int v = 0; v < 16; ++v) {
                const QRgb* in = reinterpret_cast<const QRgb*>(small16.constScanLine(v));
                QRgb* out = reinterpret_cast<QRgb*>(preview.scanLine(v));
                for (int u = 0; u < 16; ++u)
                    out[u] = tint(in[u], c);
            }
            if (!tile(i, j, preview))
                return false;
        }
    }
    return true;
}

} // namespace lumivex
