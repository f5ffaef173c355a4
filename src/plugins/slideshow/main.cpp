// Slideshow: the pictures of Slideshow.lst, beside this program, full screen until Escape.
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/dialogs.h"
#include "plugins/slideshow/playerwindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slideshow"));
    lumivex::setProgramTitle(QStringLiteral("Slideshow"));
    lumivex::initPictureReading();
    lumivex::player::Main window;
    if (!window.loaded())
        return 1;
    window.show();
    return app.exec();   // closing the window, by Escape or otherwise, ends the program
}
