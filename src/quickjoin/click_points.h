// The eight screen points the quick join clicks: configured in korvel.ini, or computed from
// the game window's estimated client area and the fractions of the step table (facts.h).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "quickjoin/facts.h"
#include "settings_records/quick_join_settings.h"

namespace korvel {

// What is added to every point of the table when it is clicked.
struct PointOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The eight points of the table, before the offset is added.
struct PointTable {
    std::int32_t x[kStepCount] = {};
    std::int32_t y[kStepCount] = {};
};

// What the points are planned from: what was read of the game window.
struct GameWindowMeasure {
    std::uint32_t style = 0;
    // Its place and size: read again where the points need it (automatic points, or a window
    // with a caption), else the rectangle the plan was given.
    WindowRect rect;
    FrameMetrics metrics;  // read for a window with a caption only
};

// Reads what the points need of the game window, which stands at rect: its style; its
// rectangle again with automatic points or a caption; and for a window with a caption the
// frame and caption metrics, whatever frame the window really has. False when the rectangle
// cannot be read: nothing is then planned from it.
bool measure_game_window(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                         const WindowRect& rect, GameWindowMeasure& measure);

// The game window's estimated client area (64-bit, so that no rectangle or metric, however
// odd, can overflow it): within the frame and below the caption of a window with a caption;
// the whole window, where it stands, for one without (no frame either).
struct ClientArea {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};
ClientArea client_area(const GameWindowMeasure& measure);
// The estimated client area's corner, held to the 32-bit range (the window's own corner
// without a caption).
PointOffset client_origin(const GameWindowMeasure& measure);

// The points the join clicks, before the offset is added: with automatic points on, computed
// from the fraction table over the estimated client area; with them off, the configured points.
void click_points(const GameWindowMeasure& measure, const QuickJoinSettings& settings, PointTable& points);

// The offset of configured points: the estimated client area's corner for a window with a
// caption; (0, 0) for one without, whose configured points are screen coordinates; and (0, 0)
// with automatic points, which are screen points already.
PointOffset point_offset(const GameWindowMeasure& measure, const QuickJoinSettings& settings);

// A point of the table with the offset added, held to the 32-bit range: the screen
// coordinate clicked.
std::int32_t screen_coordinate(std::int32_t point, std::int32_t offset);

}  // namespace korvel
