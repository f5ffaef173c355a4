// Resize: scales every picture of a folder in one run.
#include "platform/dialogs.h"
#include "plugins/resize/resizewindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lumivex::setProgramTitle(QStringLiteral("Resize"));
    lumivex::resize::Main window;
    window.show();
    return app.exec();
}
