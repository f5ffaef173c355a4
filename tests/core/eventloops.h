#pragma once
// A main window closed by an earlier test asks the application to quit; with no application
// loop running, that request would end every later event loop (waits, modal dialogs) at once.
// Running the application loop once takes the request in.
#include <QCoreApplication>
#include <QTimer>

namespace lumivex::test {

inline void letEventLoopsRun()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace lumivex::test
