#include "platform/busy.h"

#include <QApplication>
#include <QCursor>

namespace lumivex {
namespace {
bool programBusy = false;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

BusyGuard::BusyGuard() : acquired_(!programBusy)
{
    if (acquired_)
        programBusy = true;
}

BusyGuard::~BusyGuard()
{
    if (acquired_)
        programBusy = false;
}

bool BusyGuard::busy() { return programBusy; }

} // namespace lumivex
