// Neon: gives the picture on the clipboard a neon glow and hands it back there.
#include "picture/pictureio.h"
#include "platform/dialogs.h"
#include "plugins/neon/neonform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Neon"));
    lumivex::setProgramTitle(QStringLiteral("Neon"));
    lumivex::initPictureReading();
    lumivex::neon::NeonForm form;
    if (!lumivex::neon::startNeon(form))
        return 0;
    return app.exec();
}
