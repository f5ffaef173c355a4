#include "core/startup.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include "core/mainwindow.h"
#include "platform/accessibility.h"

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

QTranslator* installQtTranslations(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

int runLumivex(int argc, char** argv, std::initializer_list<WindowRegistration> registrations)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    initPictureReading();
    installAccessibility();
    // The standard dialogs speak the interface's language, Dutch: the user's own Dutch locale
    // (nl_NL, nl_BE), or Dutch of the Netherlands under any other.
    const QLocale user = QLocale::system();
    installQtTranslations(user.language() == QLocale::Dutch ? user : QLocale(QLocale::Dutch, QLocale::Netherlands));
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
