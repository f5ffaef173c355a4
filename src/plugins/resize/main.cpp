// Resize: scales every picture of a folder in one run.
#include "picture/pictureio.h"
#include "platform/dialogs.h"
#include "plugins/resize/resizewindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Resize"));
    lumivex::setProgramTitle(QStringLiteral("Resize"));
    lumivex::initPictureReading();
    lumivex::resize::Main window;
    window.show();
    return app.exec();
}
