#pragma once
// What the tests of the pixel-pass windows share: a progress sink that records its calls and
// can act in the middle of a pass, as a click that arrives while events run.
#include "platform/progress.h"

#include <functional>
#include <utility>
#include <vector>

namespace lumivex::test {

struct RecordingSink final : ProgressSink {
    std::vector<std::pair<double, int>> calls;
    // Runs once, at the call with this index.
    int actAt = -1;
    std::function<void()> action;
    void show(double value, int max) override
    {
        calls.emplace_back(value, max);
        if (static_cast<int>(calls.size()) - 1 == actAt && action)
            action();
    }
};

} // namespace lumivex::test
