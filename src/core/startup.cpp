#include "core/startup.h"

#include <QApplication>
#include <QImageReader>
#include "core/mainwindow.h"

namespace lumivex {
namespace {
bool loopRunning = false;
}

bool mainLoopRunning() { return loopRunning; }

void initPictureReading()
{
    // Photos of up to about 250 megapixels at 4 bytes a pixel.
    QImageReader::setAllocationLimit(1024);
}

int runLumivex(int argc, char** argv, std::initializer_list<WindowRegistration> registrations)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    initPictureReading();
    Main w;
    for (WindowRegistration registerWindows : registrations)
        registerWindows(w);
    w.show();
    loopRunning = true;
    const int code = app.exec();
    loopRunning = false;
    return code;
}

} // namespace lumivex
