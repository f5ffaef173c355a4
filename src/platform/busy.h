#pragma once
// The hourglass pointer and the program-wide busy guard.

namespace lumivex {

// Sets the wait pointer for the whole program and always restores it.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Held by every editing command that pumps messages: a second command that arrives through
// the message pump while one runs finds the guard taken and does nothing.
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool acquired() const { return acquired_; }
    explicit operator bool() const { return acquired_; }
    static bool busy();

private:
    bool acquired_;
};

} // namespace lumivex
