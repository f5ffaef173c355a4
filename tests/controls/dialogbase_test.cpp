// The place a window opens at on the screen's available area.
#include "controls/dialogbase.h"

#include <gtest/gtest.h>

using namespace lumivex;

// Where a frame goes: centred without a place of its own, its own place kept while it fits,
// moved inside where it would be cut, its top left kept on the area when it is too large.
TEST(PlacedFrame, CentresKeepsOrMovesTheFrameInside)
{
    const QRect area(0, 20, 1024, 748);
    struct Case {
        QRect frame;
        bool ownPlace;
        QPoint placed;
    } cases[] = {
        {{0, 0, 200, 100}, false, {412, 344}},       // centred
        {{50, 60, 200, 100}, true, {50, 60}},        // its own place fits
        {{900, 700, 200, 100}, true, {824, 668}},    // cut right and below: moved in
        {{-30, 0, 200, 100}, true, {0, 20}},         // cut left and above
        {{10, 10, 1100, 800}, true, {0, 20}},        // larger than the area: the title bar stays on it
        {{10, 10, 1100, 800}, false, {0, 20}},
    };
    for (const Case& c : cases) {
        const QRect placed = placedFrame(c.frame, area, c.ownPlace);
        EXPECT_EQ(placed.topLeft(), c.placed) << c.frame.x() << "," << c.frame.y() << " " << c.ownPlace;
        EXPECT_EQ(placed.size(), c.frame.size());
    }
}
