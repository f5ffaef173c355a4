#pragma once
// What the flip, blend, channel and page-curl tests share: picture sizes as pairs, solid
// pictures, and the comparison of the pictures and the progress that a fast version and its
// single-pixel version give.
#include "filters/support/effects_compare.h"   // filled(w, h, colour)
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstddef>
#include <string>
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

// Runs the fast version and the single-pixel version of one operation, each on its own copy
// of original: the same picture and the same progress calls.
template <class Fast, class Literal>
void expectFastAsLiteral(const QImage& original, Fast&& fast, Literal&& literal, const std::string& what)
{
    SCOPED_TRACE(what);
    QImage f = original;
    QImage l = original.copy();
    RecordingProgress pf, pl;
    fast(f, pf);
    literal(l, pl);
    EXPECT_EQ(f, l) << what;
    expectSameCalls(pf.calls, pl.calls);
}

} // namespace lumivex::test
