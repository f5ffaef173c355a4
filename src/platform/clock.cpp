#include "platform/clock.h"

namespace lumivex {
namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
SystemClock systemClock;
Clock* current = nullptr;
} // namespace

Clock& clock() { return current ? *current : systemClock; }
void setClock(Clock* c) { current = c; }

} // namespace lumivex
