#pragma once
// The main of the benchmarks that read pictures: a headless application that reads pictures as
// the programs do, then every benchmark of the program.
#include "core/startup.h"
#include "picture/pictureio.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace lumivex::bench {

inline int runPictureBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initPictureReading();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace lumivex::bench
