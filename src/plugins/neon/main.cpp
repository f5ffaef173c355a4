// Neon: gives the picture on the clipboard a neon glow and hands it back there.
#include "platform/dialogs.h"
#include "plugins/neon/neonform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lumivex::setProgramTitle(QStringLiteral("Neon"));
    lumivex::neon::NeonForm form;
    if (!lumivex::neon::startNeon(form))
        return 0;
    return app.exec();
}
