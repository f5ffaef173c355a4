// The Slideshow player's tick on a large photo.
//
//   BM_PlayerBareDecode24MP/k     QImageReader alone, whole size, on a 6000 x 4000 JPEG (the yardstick)
//   BM_PlayerTickLoadAndScale/k   what one tick does before its effect on a 1280 x 1024 screen:
//                                 the picture read reduced to about the largest slide, then
//                                 scaled into the slide
//
// Two pictures, both at quality 90: k = 0 a photo (smooth light with sensor noise, about 2 bits
// a pixel, as a camera's), k = 1 fine detail everywhere (thin lines, about twice the bits).  The
// counter `bpp` tells the file's bits a pixel.  A reduced decode saves the inverse transform and
// the colour work but not the entropy decoding, so the more bits, the smaller the gain.
//
// The goal: the tick's load and scale in at most half the time of the bare decode.
#include "benchmain.h"
#include "picture/pictureio.h"
#include "platform/pixels.h"
#include "slideshow/slidetick.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace lumivex;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void writeJpeg90(const QImage& img, const QString& path)
{
    QImageWriter w(path, "jpeg");
    w.setQuality(90);
    w.write(img);
}

// Smooth light and shade with a little noise on every pixel.
QString photo()
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("foto.jpg"));
        QImage img(6000, 4000, QImage::Format_RGB32);
        unsigned seed = 12345;
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                const int n = static_cast<int>((seed >> 16) % 17) - 8;
                const double v = 128 + 60 * std::sin(x / 300.0) * std::cos(y / 210.0) + 40 * std::sin((x + y) / 55.0);
                auto c = [n](double a) { return std::clamp(static_cast<int>(a) + n, 0, 255); };
                row[x] = qRgb(c(v), c(v * 0.8 + 30), c(255 - v));
            }
        }
        writeJpeg90(img, p);
        return p;
    }();
    return path;
}

// A gradient crossed by thin coloured lines, three pixels apart on average.
QString detail()
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("detail.jpg"));
        QImage img(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&img);
        QLinearGradient sky(0, 0, 6000, 4000);
        sky.setColorAt(0, QColor(30, 90, 200));
        sky.setColorAt(0.5, QColor(240, 200, 120));
        sky.setColorAt(1, QColor(20, 120, 40));
        painter.fillRect(img.rect(), sky);
        for (int k = 0; k < 4000; k += 7) {
            painter.setPen(QColor((k * 13) & 0xFF, (k * 7) & 0xFF, (k * 3) & 0xFF));
            painter.drawLine(0, k, 6000, (k * 5) % 4000);
        }
        painter.end();
        writeJpeg90(img, p);
        return p;
    }();
    return path;
}

QString picture(benchmark::State& state)
{
    const QString p = state.range(0) == 0 ? photo() : detail();
    state.counters["bpp"] = static_cast<double>(QFileInfo(p).size()) * 8.0 / (6000.0 * 4000.0);
    return p;
}

void BM_PlayerBareDecode24MP(benchmark::State& state)
{
    const QString p = picture(state);
    for (auto _ : state) {
        QImageReader r(p);
        QImage img = r.read();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PlayerBareDecode24MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayerTickLoadAndScale(benchmark::State& state)
{
    const QString p = picture(state);
    const QSize screenTwips(1280 * 15, 1024 * 15);
    // As the tick reads it: no smaller than the screen's width by the slide height.
    const QSize largestSlide(1280, slideGeometry(screenTwips, {1, 1}).pixels().height());
    for (auto _ : state) {
        const PictureLoad load = loadPictureReduced(p, largestSlide);
        const QImage back = toWorkingFormat(load.image);
        const QRect box = slideGeometry(screenTwips, load.fullSize).pixels();
        QImage slide(box.size(), QImage::Format_RGB32);
        renderCall(slide, back,
                   {{0, 0, double(box.width()), double(box.height())}, {0, 0, double(back.width()), double(back.height())}});
        benchmark::DoNotOptimize(slide.constBits());
    }
}
BENCHMARK(BM_PlayerTickLoadAndScale)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return lumivex::bench::runPictureBenchmarks(argc, argv); }
