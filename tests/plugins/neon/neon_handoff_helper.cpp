// A stand-in for Neon at its Export: it hands a known picture over through the clipboard,
// closes its window and keeps running until another program owns the clipboard.  Says
// "ready" on its standard output once the picture is there.
#include "plugins/neon/neonform.h"
#include "handoffpicture.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QApplication::setQuitOnLastWindowClosed(false);
    lumivex::neon::handOverPicture(lumivex::neon::test::handOffPicture(), [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    });
    window.close();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
