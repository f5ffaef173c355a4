#pragma once
// What the flip, blend, channel and page-curl tests share: picture sizes as pairs, solid
// pictures, and the comparison of the progress that a fast version and its single-pixel
// version report.
#include "filters/support/effects_compare.h"   // filled(w, h, colour)
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace lumivex::test {

struct Size {
    int w, h;
};

using ProgressCalls = std::vector<RecordingProgress::Call>;

// The same progress calls, in the same order.
inline void expectSameCalls(const ProgressCalls& a, const ProgressCalls& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].value, b[i].value) << "call " << i;
        EXPECT_EQ(a[i].max, b[i].max) << "call " << i;
    }
}

} // namespace lumivex::test
