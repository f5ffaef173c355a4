#pragma once
// A clock that shows the time the test sets, installed while it lives.
#include "platform/clock.h"

namespace lumivex::test {

class FixedClock : public Clock {
public:
    FixedClock() { setClock(this); }
    ~FixedClock() override { setClock(nullptr); }
    QDateTime now() const override { return at; }
    QDateTime at{QDate(2026, 5, 1), QTime(10, 0)};
};

} // namespace lumivex::test
