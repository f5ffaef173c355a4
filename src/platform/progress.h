#pragma once
// Where long operations report how far they are.  The main window's progress display
// implements it; tests record the calls.

namespace lumivex {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The position just finished out of the position at which the run is complete.
    // Also lets pending events run, so the window stays responsive.
    virtual void show(double value, int max) = 0;
};

// A sink that shows nothing (for callers that have no display, and for benchmarks).
class NoProgress final : public ProgressSink {
public:
    void show(double, int) override {}
};

} // namespace lumivex
