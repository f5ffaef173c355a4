// The masks of the Maskers folder.  Each .fra file is an ordinary 400 x 300 BMP picture: pure
// black (0, 0, 0) where the mask's colour goes, white where the picture shows through.  The
// mask window stretches it to the picture's size.
#include "asset.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// inside(u, v): whether the point shows the picture; u and v run from -1 to 1 across the mask.
using Inside = std::function<bool(double u, double v)>;

bool writeMask(const QString& path, const Inside& inside)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double u = (2.0 * x + 1) / kWidth - 1;
            const double v = (2.0 * y + 1) / kHeight - 1;
            row[x] = inside(u, v) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    return img.save(path, "BMP");
}

bool oval(double u, double v) { return u * u / 0.81 + v * v / 0.81 <= 1.0; }

bool rounded(double u, double v)
{
    const double a = 0.82, b = 0.76, r = 0.22;
    const double du = std::max(std::fabs(u) - (a - r), 0.0);
    const double dv = std::max(std::fabs(v) - (b - r), 0.0);
    return std::fabs(u) <= a && std::fabs(v) <= b && du * du + dv * dv <= r * r;
}

bool border(double u, double v) { return std::fabs(u) <= 0.88 && std::fabs(v) <= 0.84; }

bool heart(double u, double v)
{
    // The classic heart curve (x² + y² - 1)³ - x² y³ <= 0, upright and scaled to the mask.
    const double x = u * 1.35;
    const double y = -v * 1.35 + 0.15;
    const double q = x * x + y * y - 1;
    return q * q * q - x * x * y * y * y <= 0;
}

bool cloud(double u, double v)
{
    const double a = std::atan2(v, u);
    const double r = std::hypot(u, v);
    return r <= 0.78 + 0.07 * std::cos(9 * a);
}

bool star(double u, double v)
{
    const double pi = 3.14159265358979323846;
    const double a = std::atan2(u, -v);   // 0 at the top
    const double r = std::hypot(u, v * 1.05);
    const double sector = 2 * pi / 5;
    const double t = std::fabs(std::fmod(a + 2 * pi + sector / 2, sector) - sector / 2) / (sector / 2);
    return r <= 0.95 - 0.55 * t;
}

const assetgen::Register kOval("Maskers/Ovaal.fra", [](const QString& p) { return writeMask(p, oval); });
const assetgen::Register kRounded("Maskers/Afgerond.fra", [](const QString& p) { return writeMask(p, rounded); });
const assetgen::Register kBorder("Maskers/Rand.fra", [](const QString& p) { return writeMask(p, border); });
const assetgen::Register kHeart("Maskers/Hart.fra", [](const QString& p) { return writeMask(p, heart); });
const assetgen::Register kCloud("Maskers/Wolk.fra", [](const QString& p) { return writeMask(p, cloud); });
const assetgen::Register kStar("Maskers/Ster.fra", [](const QString& p) { return writeMask(p, star); });

} // namespace
