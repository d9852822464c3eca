// The pages' frame: a window's size as the picture takes it, where a point's marker stands at
// every width of the page, and how the steps of one point are named.
#include "tools_shared/page_frame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
    const std::int64_t radius = 11;
    const MarkerPlace inside = marker_place(window, 400, 300, radius);
    EXPECT_EQ(inside.x, 300);
    EXPECT_EQ(inside.y, 250);
    const MarkerPlace left_above = marker_place(window, 0, 0, radius);
    EXPECT_EQ(left_above.x, radius);
    EXPECT_EQ(left_above.y, radius);
    const MarkerPlace right_below = marker_place(window, 2000, 2000, radius);
    EXPECT_EQ(right_below.x, 800 - radius);
    EXPECT_EQ(right_below.y, 600 - radius);
    // The discs of points outside the window, and on its edge, stand whole on the picture.
    const std::vector<MarkerSpot> spots = {{{0, 0}, std::nullopt}, {{2000, 2000}, std::nullopt},
                                           {{100, 300}, std::nullopt}};
    const std::vector<MarkerOffset> offsets = marker_offsets(window, spots);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], (MarkerOffset{26, 13}));
    EXPECT_EQ(offsets[1], (MarkerOffset{-26, -13}));
    EXPECT_EQ(offsets[2], (MarkerOffset{26, 0}));
}

// Each case: a window and its steps' points (and rings), some of them one point or close
// together. At every width of the page from kNarrowestPage to the widest, each disc is whole
// on the picture and no two discs overlap; a disc clear of every other point stays on its own.
struct LayoutCase {
    const char* name;
    WindowRect window;
    std::vector<MarkerSpot> spots;
};

// The automatic points of a captioned game window (its picture 4 px in and 23 px down), by the
// step table's fractions: steps 0 and 2 one point, the fields' points close above each other.
std::vector<MarkerSpot> automatic_spots(const WindowRect& window, int width, int height) {
    const double fractions[8][2] = {{0.25, 0.025},  {0.41875, 0.025}, {0.25, 0.025},  {0.0725, 0.588},
                                    {0.64, 0.342}, {0.64, 0.375},    {0.64, 0.4083}, {0.5925, 0.4583}};
    std::vector<MarkerSpot> spots;
    for (const auto& fraction : fractions) {
        const ScreenPoint point{window.left + 4 + static_cast<std::int32_t>(fraction[0] * width),
                                window.top + 23 + static_cast<std::int32_t>(fraction[1] * height)};
        spots.push_back({point, std::nullopt});
    }
    return spots;
}

std::vector<LayoutCase> layout_cases() {
    std::vector<LayoutCase> cases;
    cases.push_back({"800 x 600 picture", {100, 50, 908, 677}, automatic_spots({100, 50, 908, 677}, 800, 600)});
    cases.push_back({"1024 x 768 picture", {100, 50, 1132, 845}, automatic_spots({100, 50, 1132, 845}, 1024, 768)});
    cases.push_back({"1920 x 1080 picture", {0, 0, 1928, 1107}, automatic_spots({0, 0, 1928, 1107}, 1920, 1080)});
    // Presses 3 px beside their automatic points, each step's ring.
    std::vector<MarkerSpot> pressed = automatic_spots({100, 50, 908, 677}, 800, 600);
    for (MarkerSpot& spot : pressed) {
        spot.ring = spot.disc;
        spot.disc.x += 3;
    }
    cases.push_back({"presses beside rings", {100, 50, 908, 677}, pressed});
    // Eight configured points never set: all at the screen's corner, outside the window.
    cases.push_back({"eight at one corner", {100, 50, 908, 677}, std::vector<MarkerSpot>(8, MarkerSpot{{0, 0}, {}})});
    return cases;
}

TEST(PageFrame, DiscsStayWholeOnThePictureAndApartAtEveryWidth) {
    for (const LayoutCase& c : layout_cases()) {
        const std::vector<MarkerOffset> offsets = marker_offsets(c.window, c.spots);
        ASSERT_EQ(offsets.size(), c.spots.size()) << c.name;
        const double width = static_cast<double>(rect_width(c.window));
        const double height = static_cast<double>(rect_height(c.window));
        for (int page = kNarrowestPage; page <= 1304; page += 4) {
            const double s = std::min(1.0, (page - 24) / width);
            std::vector<std::pair<double, double>> middles;
            for (std::size_t at = 0; at < c.spots.size(); ++at) {
                const MarkerPlace place = marker_place(c.window, c.spots[at].disc.x, c.spots[at].disc.y, 0);
                const double x = place.x * s + offsets[at].x;
                const double y = place.y * s + offsets[at].y;
                EXPECT_TRUE(x >= kMarkerRadius && x <= width * s - kMarkerRadius && y >= kMarkerRadius &&
                            y <= height * s - kMarkerRadius)
                    << c.name << ": step " << at << " at " << page << " px";
                for (std::size_t before = 0; before < middles.size(); ++before) {
                    EXPECT_GE(std::hypot(x - middles[before].first, y - middles[before].second), 2 * kMarkerRadius)
                        << c.name << ": steps " << before << " and " << at << " at " << page << " px";
                }
                middles.push_back({x, y});
            }
        }
    }
}

TEST(PageFrame, ADiscClearOfTheOtherPointsStaysOnItsOwn) {
    const WindowRect window{100, 50, 908, 677};
    const std::vector<MarkerOffset> offsets = marker_offsets(window, automatic_spots(window, 800, 600));
    // Steps 0 and 2 share a point and stand beside it, as the fields' close points do; step 1
    // (135 px from them) and step 3 stay on their points.
    EXPECT_EQ(offsets[1], MarkerOffset{});
    EXPECT_EQ(offsets[3], MarkerOffset{});
    for (int step : {0, 2, 4, 5, 6}) EXPECT_FALSE(offsets[step] == MarkerOffset{}) << step;
    EXPECT_FALSE(offsets[0] == offsets[2]);
    // Points far apart all stay on their points.
    const std::vector<MarkerSpot> apart = {{{200, 150}, {}}, {{400, 150}, {}}, {{600, 150}, {}}, {{200, 400}, {}}};
    for (const MarkerOffset& offset : marker_offsets(window, apart)) EXPECT_EQ(offset, MarkerOffset{});
}

TEST(PageFrame, TheStepsOfOnePointAreFoundAndNamedInBothLanguages) {
    // By step; a step of none (a press that did not arrive) is of no group.
    const std::vector<std::optional<ScreenPoint>> points = {ScreenPoint{1, 1}, ScreenPoint{2, 2}, ScreenPoint{1, 1},
                                                            std::nullopt,      ScreenPoint{2, 2}, std::nullopt,
                                                            ScreenPoint{1, 1}, ScreenPoint{7, 7}};
    EXPECT_EQ(shared_points(points), (std::vector<std::vector<int>>{{0, 2, 6}, {1, 4}}));
    EXPECT_TRUE(shared_points({ScreenPoint{1, 1}, ScreenPoint{1, 2}, std::nullopt, std::nullopt}).empty());
    struct Case {
        std::vector<int> steps;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {{3}, "3", "3"},
        {{0, 2}, "0 and 2", "0 と 2"},
        {{0, 2, 5}, "0, 2 and 5", "0、2 と 5"},
        {{0, 1, 2, 3}, "0, 1, 2 and 3", "0、1、2 と 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps_words(c.steps, Messages(Language::English)), c.english);
        EXPECT_EQ(steps_words(c.steps, Messages(Language::Japanese)), c.japanese);
    }
}

}  // namespace
}  // namespace korvel::tools
