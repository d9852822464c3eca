// The pages' frame: a window's size as the picture takes it, and where a point's marker stands.
#include "tools_shared/page_frame.h"

#include <gtest/gtest.h>

namespace korvel::tools {
namespace {

TEST(PageFrame, AWindowsSizeIsNeverBelowZero) {
    struct Case {
        WindowRect rect;
        std::int64_t width;
        std::int64_t height;
    };
    const Case cases[] = {
        {{100, 50, 900, 650}, 800, 600},
        {{-40, 25, 990, 822}, 1030, 797},
        {{10, 10, 10, 10}, 0, 0},
        {{900, 650, 100, 50}, 0, 0},  // turned inside out
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect_width(c.rect), c.width) << c.rect.left << " " << c.rect.right;
        EXPECT_EQ(rect_height(c.rect), c.height) << c.rect.top << " " << c.rect.bottom;
    }
}

TEST(PageFrame, AMarkerStaysOnThePictureAtItsEdgeNearestThePoint) {
    const WindowRect window{100, 50, 900, 650};
    const std::int64_t radius = marker_radius(window);
    const MarkerPlace inside = marker_place(window, 400, 300, radius);
    EXPECT_EQ(inside.x, 300);
    EXPECT_EQ(inside.y, 250);
    const MarkerPlace left_above = marker_place(window, 0, 0, radius);
    EXPECT_EQ(left_above.x, radius);
    EXPECT_EQ(left_above.y, radius);
    const MarkerPlace right_below = marker_place(window, 2000, 2000, radius);
    EXPECT_EQ(right_below.x, 800 - radius);
    EXPECT_EQ(right_below.y, 600 - radius);
}

}  // namespace
}  // namespace korvel::tools
