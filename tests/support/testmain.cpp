// The test programs' main: a headless QApplication under the Dutch locale.
#include "platform/accessibility.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // The built program folder and the sources, for tests that read the delivered data files.
    if (qgetenv("LUMIVEX_BUILD_DIR").isEmpty())
        qputenv("LUMIVEX_BUILD_DIR", LUMIVEX_BUILD_DIR);
    if (qgetenv("LUMIVEX_SOURCE_DIR").isEmpty())
        qputenv("LUMIVEX_SOURCE_DIR", LUMIVEX_SOURCE_DIR);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QApplication app(argc, argv);
    lumivex::installAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
