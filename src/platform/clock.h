#pragma once
// The wall clock, replaceable in tests.
#include <QDateTime>

namespace lumivex {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

Clock& clock();
void setClock(Clock* c);   // nullptr restores the system clock

} // namespace lumivex
