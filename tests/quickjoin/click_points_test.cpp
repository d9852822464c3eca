#include "quickjoin/click_points.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using Calls = std::vector<std::string>;
using Point = std::pair<int, int>;
using Points = std::vector<Point>;

constexpr WindowHandle kGame = 0x42;
constexpr std::uint32_t kPopup = 0x94000000;              // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS
constexpr std::uint32_t kOverlapped = 0x10CF0000;         // WS_OVERLAPPEDWINDOW | WS_VISIBLE
constexpr std::uint32_t kBorderOnly = 0x10800000;         // WS_BORDER: one caption bit
constexpr std::uint32_t kDialogFrameOnly = 0x10400000;    // WS_DLGFRAME: the other caption bit

// What the settings file might hold for configured points; automatic points overwrite it.
const Points kConfigured = {{0, 0}, {1, 2}, {200, 15}, {-20, -30}, {511, 205}, {640, 480}, {1279, 1023}, {7, 9}};

// The reads the two computations make together, the fake's metrics being SM_CXFRAME 3,
// SM_CYFRAME 5 and SM_CYCAPTION 18.
const Calls kStyleOnly = {"GetWindowLongA(0x42, GWL_STYLE)"};
const Calls kStyleAndRect = {"GetWindowLongA(0x42, GWL_STYLE)", "GetWindowRect(0x42)"};
const Calls kStyleRectMetrics = {"GetWindowLongA(0x42, GWL_STYLE)", "GetWindowRect(0x42)", "GetSystemMetrics(32)",
                                 "GetSystemMetrics(33)", "GetSystemMetrics(4)"};

struct GeometryCase {
    const char* name;
    WindowRect rect;
    std::uint32_t style;
    bool automatic;
    Calls reads;
    Points screen_points;  // what each step clicks: table point plus offset
    friend void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }
};

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, ScreenPointsOfTheEightSteps) {
    const GeometryCase& c = GetParam();
    FakePlatform platform;
    platform.windows.push_back({kGame, "BF2 (stand-in 0.0.1)", c.style, c.rect, true});
    QuickJoinSettings settings;
    settings.enabled = 1;
    settings.automatic_points = c.automatic ? 1 : 0;
    for (int step = 0; step < kStepCount; ++step) {
        settings.point_x[step] = kConfigured[step].first;
        settings.point_y[step] = kConfigured[step].second;
    }

    GameWindowMeasure measure;
    ASSERT_TRUE(measure_game_window(platform, kGame, settings, c.rect, measure));
    PointTable points;
    click_points(measure, settings, points);
    const PointOffset offset = point_offset(measure, settings);

    Points clicked;
    for (int step = 0; step < kStepCount; ++step) {
        clicked.emplace_back(points.x[step] + offset.x, points.y[step] + offset.y);
    }
    EXPECT_EQ(clicked, c.screen_points);
    EXPECT_EQ(platform.calls, c.reads);
}

const Points kCaptionless800 = {{200, 15}, {334, 15}, {200, 15}, {57, 352},
                                {511, 205}, {511, 225}, {511, 244}, {473, 274}};

// The points moved by a window's corner.
Points moved(const Points& points, int dx, int dy) {
    Points out;
    for (const Point& point : points) out.emplace_back(point.first + dx, point.second + dy);
    return out;
}
const Points kCaptioned806x628At100x50 = {{303, 88}, {437, 88}, {303, 88}, {160, 425},
                                          {614, 278}, {614, 298}, {614, 317}, {576, 347}};

INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryTest,
    ::testing::Values(
        // 800 x 0.41875 and 800 x 0.64 as stored fall just short of 335 and 512.
        GeometryCase{"Captionless800x600AtOrigin", {0, 0, 800, 600}, kPopup, true, kStyleAndRect, kCaptionless800},
        GeometryCase{"Captionless1024x768AtOrigin",
                     {0, 0, 1024, 768},
                     kPopup,
                     true,
                     kStyleAndRect,
                     {{256, 19}, {428, 19}, {256, 19}, {74, 451}, {655, 262}, {655, 288}, {655, 313}, {606, 351}}},
        // Away from the origin its own corner is added: the points land on the window wherever it
        // stands, on a monitor right of the primary, left of it (negative x) or above it.
        GeometryCase{"CaptionlessAwayFromOrigin", {200, 100, 1000, 700}, kPopup, true, kStyleAndRect,
                     moved(kCaptionless800, 200, 100)},
        // The corner is added before the truncation toward zero, as for any window left of or
        // above the origin: 334.99 - 1280 gives -945.
        GeometryCase{"CaptionlessOnAMonitorToTheLeft", {-1280, 0, -480, 600}, kPopup, true, kStyleAndRect,
                     {{-1080, 15}, {-945, 15}, {-1080, 15}, {-1222, 352},
                      {-768, 205}, {-768, 225}, {-768, 244}, {-806, 274}}},
        GeometryCase{"CaptionlessOnAMonitorToTheRight", {1280, 0, 2080, 600}, kPopup, true, kStyleAndRect,
                     moved(kCaptionless800, 1280, 0)},
        GeometryCase{"CaptionlessOnAMonitorAbove", {0, -1024, 800, -424}, kPopup, true, kStyleAndRect,
                     {{200, -1008}, {334, -1008}, {200, -1008}, {57, -671},
                      {511, -818}, {511, -799}, {511, -779}, {473, -749}}},
        // Client area estimated as 800 x 600 at (103, 73).
        GeometryCase{"Captioned", {100, 50, 906, 678}, kOverlapped, true, kStyleRectMetrics,
                     kCaptioned806x628At100x50},
        GeometryCase{"BorderBitAloneIsACaption", {100, 50, 906, 678}, kBorderOnly, true, kStyleRectMetrics,
                     kCaptioned806x628At100x50},
        GeometryCase{"DialogFrameBitAloneIsACaption", {100, 50, 906, 678}, kDialogFrameOnly, true,
                     kStyleRectMetrics, kCaptioned806x628At100x50},
        // Truncated toward zero: step 0's y is just above -62 and gives -61; step 3's x
        // just below -239 gives -239.
        GeometryCase{"LeftOfAndAboveTheOrigin",
                     {-300, -100, 506, 528},
                     kOverlapped,
                     true,
                     kStyleRectMetrics,
                     {{-97, -61}, {37, -61}, {-97, -61}, {-239, 275}, {214, 128}, {214, 148}, {214, 167}, {176, 197}}},
        // Configured points start at the estimated client area's top-left corner (103, 73).
        GeometryCase{"ConfiguredWithCaption",
                     {100, 50, 906, 678},
                     kOverlapped,
                     false,
                     kStyleRectMetrics,
                     {{103, 73}, {104, 75}, {303, 88}, {83, 43}, {614, 278}, {743, 553}, {1382, 1096}, {110, 82}}},
        GeometryCase{"ConfiguredWithOneCaptionBit",
                     {100, 50, 906, 678},
                     kDialogFrameOnly,
                     false,
                     kStyleRectMetrics,
                     {{103, 73}, {104, 75}, {303, 88}, {83, 43}, {614, 278}, {743, 553}, {1382, 1096}, {110, 82}}},
        // Without a caption configured points are screen coordinates, wherever the window is.
        GeometryCase{"ConfiguredWithoutCaption", {100, 50, 906, 678}, kPopup, false, kStyleOnly, kConfigured},
        // Configured points of a window without a caption stay screen coordinates on any monitor,
        // as the stored tables were written.
        GeometryCase{"ConfiguredWithoutCaptionOnAMonitorToTheLeft", {-1280, 0, -480, 600}, kPopup, false, kStyleOnly,
                     kConfigured},
        GeometryCase{"ConfiguredWithoutCaptionOnAMonitorAbove", {0, -1024, 800, -424}, kPopup, false, kStyleOnly,
                     kConfigured}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(ClickPointsTest, MetricsAreTakenAsTheSystemGivesThem) {
    // Wine's metrics: frame 4 by 4, caption 19.
    FakePlatform platform;
    platform.metrics = {{4, 19}, {32, 4}, {33, 4}};
    platform.windows.push_back({kGame, "BF2 (", kOverlapped, {10, 20, 818, 647}, true});
    QuickJoinSettings settings;
    GameWindowMeasure measure;
    ASSERT_TRUE(measure_game_window(platform, kGame, settings, WindowRect{}, measure));
    const PointOffset offset = point_offset(measure, settings);
    EXPECT_EQ(Point(offset.x, offset.y), Point(14, 43));
    settings.automatic_points = 1;
    ASSERT_TRUE(measure_game_window(platform, kGame, settings, WindowRect{}, measure));
    PointTable points;
    click_points(measure, settings, points);
    // Client area 800 x 600 at (14, 43).
    EXPECT_EQ(Point(points.x[1], points.y[1]), Point(348, 58));
    EXPECT_EQ(Point(points.x[7], points.y[7]), Point(487, 317));
}

TEST(ClickPointsTest, WithAutomaticPointsOffTheConfiguredOnesAreTaken) {
    GameWindowMeasure measure;
    measure.style = kOverlapped;
    measure.rect = {100, 50, 906, 678};
    QuickJoinSettings settings;
    settings.point_x[3] = 77;
    settings.point_y[3] = -8;
    PointTable points;
    points.x[0] = 5;
    click_points(measure, settings, points);
    EXPECT_EQ(Point(points.x[3], points.y[3]), Point(77, -8));
    EXPECT_EQ(points.x[0], 0);
}

TEST(ClickPointsTest, WithAutomaticPointsTheOffsetIsZero) {
    GameWindowMeasure measure;
    measure.style = kOverlapped;
    measure.rect = {100, 50, 906, 678};
    measure.metrics = {4, 4, 19};
    QuickJoinSettings settings;
    settings.automatic_points = 1;
    const PointOffset offset = point_offset(measure, settings);
    EXPECT_EQ(Point(offset.x, offset.y), Point(0, 0));
}

struct UnreadableCase {
    const char* name;
    std::uint32_t style;
    bool automatic;
    bool measured;
    Calls reads;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableRectangleTest : public ::testing::TestWithParam<UnreadableCase> {};

// When the rectangle cannot be read (the window closed after it was found) nothing is measured
// where the points need it (no point is then made up from it), and no metric is read.
TEST_P(UnreadableRectangleTest, NoPointComesFromAnUnreadRectangle) {
    const UnreadableCase& c = GetParam();
    FakePlatform platform;
    platform.windows.push_back({kGame, "BF2 (", c.style, {100, 50, 906, 678}, true});
    platform.fail_call("GetWindowRect", 1, true);
    QuickJoinSettings settings;
    settings.automatic_points = c.automatic ? 1 : 0;
    for (int step = 0; step < kStepCount; ++step) {
        settings.point_x[step] = kConfigured[step].first;
        settings.point_y[step] = kConfigured[step].second;
    }
    GameWindowMeasure measure;
    EXPECT_EQ(measure_game_window(platform, kGame, settings, WindowRect{100, 50, 906, 678}, measure), c.measured);
    EXPECT_EQ(platform.calls, c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRectangleTest,
    ::testing::Values(UnreadableCase{"AutomaticCaptioned", kOverlapped, true, false, kStyleAndRect},
                      UnreadableCase{"AutomaticCaptionless", kPopup, true, false, kStyleAndRect},
                      UnreadableCase{"ConfiguredCaptioned", kOverlapped, false, false, kStyleAndRect},
                      // Configured points on a captionless window need no rectangle.
                      UnreadableCase{"ConfiguredCaptionless", kPopup, false, true, kStyleOnly}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

// The step table's fractions, by their bit patterns, and the decimal each is written as for
// a reader: the single-precision number nearest to it.
TEST(StepTableTest, FractionsAreTheFixedBitPatterns) {
    const std::uint32_t x_bits[kStepCount] = {0x3E800000, 0x3ED66666, 0x3E800000, 0x3D947AE1,
                                              0x3F23D70A, 0x3F23D70A, 0x3F23D70A, 0x3F17AE14};
    const std::uint32_t y_bits[kStepCount] = {0x3CCCCCCD, 0x3CCCCCCD, 0x3CCCCCCD, 0x3F16872B,
                                              0x3EAF1AA0, 0x3EC00000, 0x3ED10CB3, 0x3EEAA64C};
    const auto bits_of = [](const char* decimal) {
        const float value = std::strtof(decimal, nullptr);
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    for (int step = 0; step < kStepCount; ++step) {
        EXPECT_EQ(kSteps[step].fraction_x_bits, x_bits[step]) << step;
        EXPECT_EQ(kSteps[step].fraction_y_bits, y_bits[step]) << step;
        EXPECT_EQ(bits_of(kSteps[step].fraction_x), x_bits[step]) << step << " " << kSteps[step].fraction_x;
        EXPECT_EQ(bits_of(kSteps[step].fraction_y), y_bits[step]) << step << " " << kSteps[step].fraction_y;
    }
}

// What follows each click: the three fields, and one more interval after the first click.
TEST(StepTableTest, FieldsAndPausesAfterTheClicks) {
    const int slots[kStepCount] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot, kSlotJoinServer, kSlotPort, kSlotPassword,
                                   kNoSlot};
    for (int step = 0; step < kStepCount; ++step) {
        EXPECT_EQ(kSteps[step].typed_slot, slots[step]) << step;
        EXPECT_EQ(kSteps[step].field != nullptr, slots[step] != kNoSlot) << step;
        EXPECT_EQ(kSteps[step].typed_without_quotes, slots[step] == kSlotPassword) << step;
        EXPECT_EQ(kSteps[step].intervals_after, step == 0 ? 1 : 0) << step;
    }
}

}  // namespace
}  // namespace korvel
