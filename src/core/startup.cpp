#include "core/startup.h"

#include <QApplication>
#include <QImageReader>
#include "core/mainwindow.h"

namespace lumivex {

void initPictureReading()
{
    // Photos of up to about 250 megapixels at 4 bytes a pixel.
    QImageReader::setAllocationLimit(1024);
}

int runLumivex(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    initPictureReading();
    Main w;
    w.show();
    return app.exec();
}

} // namespace lumivex
