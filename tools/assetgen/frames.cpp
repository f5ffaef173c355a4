// The picture frames of the Lijsten folder.  Each .fra file is an ordinary 80 x 80 BMP
// picture.  Its second row holds the frame: pixel (x, 1) for x = 7 .. 79 is the colour of
// ring x - 7 counted from the outside, and near-white (a channel of 250 or more) leaves that
// ring out.  The rows 0 to 6 repeat that strip; below it the picture shows the frame's
// top-left corner around a sample picture, as the preview in the frame panel.
#include "asset.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kSize = 80;
constexpr int kFirst = 7;            // ring 0 sits in column 7
constexpr QRgb kClear = 0xFFFFFFFF;  // white: no ring

// Keeps every channel below 250, so a ring of the frame is never taken for "no ring".
QRgb ring(int r, int g, int b)
{
    auto c = [](int v) { return std::clamp(v, 0, 240); };
    return qRgb(c(r), c(g), c(b));
}

using Profile = std::function<QRgb(int d)>;   // ring d (0 = outermost) -> colour or kClear

bool writeFrame(const QString& path, const Profile& profile)
{
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(kClear);
    // The strip: rows 0 .. 6.
    for (int y = 0; y < kFirst; ++y)
        for (int x = kFirst; x < kSize; ++x)
            img.setPixel(x, y, profile(x - kFirst));
    // The corner below it: ring d runs at distance d from the corner at (7, 7).
    for (int y = kFirst; y < kSize; ++y) {
        for (int x = kFirst; x < kSize; ++x) {
            const int d = std::min(x - kFirst, y - kFirst);
            QRgb c = profile(d);
            if (c == kClear) {
                // The sample picture: a soft sky over a meadow.
                const double t = double(y - kFirst) / (kSize - kFirst);
                c = t < 0.6 ? qRgb(150 + int(60 * t), 190 + int(40 * t), 235)
                            : qRgb(90, 150 - int(40 * (t - 0.6)), 60);
            }
            img.setPixel(x, y, c);
        }
    }
    return img.save(path, "BMP");
}

QRgb gold(int d)
{
    if (d >= 34)
        return kClear;
    // Two rounded mouldings with a dark groove between them.
    const double t = d / 33.0;
    const double shine = 0.55 + 0.45 * std::sin(M_PI * std::fmod(t * 2.0, 1.0));
    if (d == 16 || d == 17)
        return ring(110, 80, 20);
    return ring(int(150 + 90 * shine), int(110 + 85 * shine), int(25 + 60 * shine));
}

QRgb silver(int d)
{
    if (d >= 28)
        return kClear;
    const double shine = 0.5 + 0.5 * std::cos(M_PI * (d - 9) / 14.0);
    const int v = int(120 + 115 * shine);
    return ring(v, v, std::min(v + 6, 240));
}

QRgb wood(int d)
{
    if (d >= 40)
        return kClear;
    if (d < 2 || d >= 38)
        return ring(60, 35, 15);   // dark edges
    const double grain = std::sin(d * 0.9) * 0.5 + std::sin(d * 2.3) * 0.25;
    return ring(int(125 + 30 * grain), int(80 + 20 * grain), int(40 + 10 * grain));
}

QRgb black(int d)
{
    if (d >= 24)
        return kClear;
    if (d == 19 || d == 20)
        return ring(110, 110, 110);   // a thin grey line near the picture
    return ring(12, 12, 12);
}

QRgb white(int d)
{
    if (d >= 28)
        return kClear;
    if (d < 2)
        return ring(180, 180, 176);   // the outer edge
    if (d >= 25)
        return ring(205, 205, 200);   // a shadow along the picture
    return ring(238, 236, 228);
}

assetgen::Register goud(QStringLiteral("Lijsten/Goud.fra"), [](const QString& p) { return writeFrame(p, gold); });
assetgen::Register zilver(QStringLiteral("Lijsten/Zilver.fra"), [](const QString& p) { return writeFrame(p, silver); });
assetgen::Register hout(QStringLiteral("Lijsten/Hout.fra"), [](const QString& p) { return writeFrame(p, wood); });
assetgen::Register zwart(QStringLiteral("Lijsten/Zwart.fra"), [](const QString& p) { return writeFrame(p, black); });
assetgen::Register wit(QStringLiteral("Lijsten/Wit.fra"), [](const QString& p) { return writeFrame(p, white); });

} // namespace
