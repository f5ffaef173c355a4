#include "platform/pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace lumivex {

void pumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitSeconds(float seconds)
{
    if (!(seconds > 0.0f))
        return;
    QElapsedTimer clock;
    clock.start();
    const qint64 total = static_cast<qint64>(static_cast<double>(seconds) * 1000.0 + 0.5);
    while (clock.elapsed() < total) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(total - clock.elapsed()), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace lumivex
