// The Slideshow player's tick on a large photo.
//
//   BM_PlayerBareDecode24MP      QImageReader alone, whole size, on a 6000 x 4000 JPEG (the yardstick)
//   BM_PlayerTickLoadAndScale    what one tick does before its effect on a 1280 x 1024 screen:
//                                the picture read reduced to about the screen, then scaled
//                                into the slide
//
// The goal: the tick's load and scale in at most half the time of the bare decode.
#include "benchmain.h"
#include "core/pictureio.h"
#include "platform/pixels.h"
#include "slideshow/slidetick.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

using namespace lumivex;

namespace {

// A 24-megapixel JPEG at quality 90: gradients crossed by fine lines, so the coder has detail.
QString photo6000x4000()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("dia.jpg"));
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
        QImageWriter w(p, "jpeg");
        w.setQuality(90);
        w.write(img);
        return p;
    }();
    return path;
}

void BM_PlayerBareDecode24MP(benchmark::State& state)
{
    const QString p = photo6000x4000();
    for (auto _ : state) {
        QImageReader r(p);
        QImage img = r.read();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PlayerBareDecode24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayerTickLoadAndScale(benchmark::State& state)
{
    const QString p = photo6000x4000();
    const QSize screen(1280, 1024);
    for (auto _ : state) {
        const PictureLoad load = loadPictureReduced(p, screen);
        const QImage back = toWorkingFormat(load.image);
        const QRect box = slideGeometry(screen * 15, load.fullSize).pixels();
        QImage slide(box.size(), QImage::Format_RGB32);
        renderCall(slide, back,
                   {{0, 0, double(box.width()), double(box.height())}, {0, 0, double(back.width()), double(back.height())}});
        benchmark::DoNotOptimize(slide.constBits());
    }
}
BENCHMARK(BM_PlayerTickLoadAndScale)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return lumivex::bench::runPictureBenchmarks(argc, argv); }
