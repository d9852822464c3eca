// The eight screen points the quick join clicks: configured in korvel.ini, or computed from
// the game window's estimated client area and the fractions of the step table (facts.h).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "quickjoin/facts.h"
#include "quickjoin/quick_join_settings.h"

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

// The points the join clicks: with automatic points on, computed from the fraction table over
// the game window's estimated client area (its style and rectangle read, and the frame and
// caption metrics for a window with a caption); with them off, the configured points, and
// nothing is read. Returns false, with the table as it was, when the window's rectangle
// cannot be read. The settings are never written.
bool compute_click_points(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                          PointTable& points);

// A point of the table with the offset added, held to the 32-bit range: the screen
// coordinate clicked.
std::int32_t screen_coordinate(std::int32_t point, std::int32_t offset);

// The offset of configured points: the estimated client-area origin for a window with a
// caption, (0, 0) for one without and (0, 0) with automatic points (then nothing is read).
// Returns false when the rectangle of a window with a caption cannot be read.
bool compute_point_offset(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                          PointOffset& offset);

// The size of the game window's estimated client area, the picture the automatic points are
// fractions of: reads the style, the rectangle and, for a window with a caption, the frame
// and caption metrics. Returns false when the rectangle cannot be read.
struct ClientSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
bool compute_client_size(Platform& platform, WindowHandle game_window, ClientSize& size);

}  // namespace korvel
