#include "quickjoin/click_points.h"

#include <cstring>
#include <limits>

namespace korvel {

namespace {

static_assert(sizeof(float) == sizeof(std::uint32_t) && std::numeric_limits<float>::is_iec559,
              "the fraction table is given as IEEE 754 single-precision bit patterns");

float fraction(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The client area estimated from the outer rectangle; 64-bit so that no rectangle or
// metric, however odd, can overflow it.
struct ClientArea {
    std::int64_t x;
    std::int64_t y;
    std::int64_t width;
    std::int64_t height;
};

std::int32_t saturate(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Truncated toward zero, held to the 32-bit range.
std::int32_t truncate(double value) {
    if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Reads the outer rectangle and, for a window with a caption, the sizing-frame and caption
// metrics, whatever frame the window really has. A window without a caption is taken as
// standing at the screen origin. Returns false when the rectangle cannot be read: nothing is
// then estimated from it.
bool estimate_client_area(Platform& platform, WindowHandle game_window, std::uint32_t style, ClientArea& area) {
    WindowRect rect;
    if (!platform.window_rect(game_window, rect)) return false;
    const std::int64_t outer_width = std::int64_t{rect.right} - rect.left;
    const std::int64_t outer_height = std::int64_t{rect.bottom} - rect.top;
    if (!has_caption(style)) {
        area = ClientArea{0, 0, outer_width, outer_height};
        return true;
    }
    FrameMetrics metrics;
    metrics.frame_width = platform.system_metric(SystemMetric::FrameWidth);
    metrics.frame_height = platform.system_metric(SystemMetric::FrameHeight);
    metrics.caption_height = platform.system_metric(SystemMetric::CaptionHeight);
    area.x = rect.left + metrics.frame_width;
    area.y = rect.top + metrics.frame_height + metrics.caption_height;
    area.width = outer_width - frame_added_width(metrics);
    area.height = outer_height - frame_added_height(metrics);
    return true;
}

}  // namespace

std::int32_t screen_coordinate(std::int32_t point, std::int32_t offset) {
    return saturate(std::int64_t{point} + offset);
}

bool compute_click_points(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                          PointTable& points) {
    if (!settings.automatic_points) {
        for (int step = 0; step < kStepCount; ++step) {
            points.x[step] = settings.point_x[step];
            points.y[step] = settings.point_y[step];
        }
        return true;
    }
    const std::uint32_t style = platform.window_style(game_window);
    ClientArea area;
    if (!estimate_client_area(platform, game_window, style, area)) return false;
    // Each product is taken in double precision from the 32-bit fraction, the origin added,
    // and only the sum truncated.
    const double x = static_cast<double>(area.x);
    const double y = static_cast<double>(area.y);
    const double width = static_cast<double>(area.width);
    const double height = static_cast<double>(area.height);
    for (int step = 0; step < kStepCount; ++step) {
        points.x[step] = truncate(width * static_cast<double>(fraction(kSteps[step].fraction_x_bits)) + x);
        points.y[step] = truncate(height * static_cast<double>(fraction(kSteps[step].fraction_y_bits)) + y);
    }
    return true;
}

bool compute_point_offset(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                          PointOffset& offset) {
    offset = PointOffset{};
    if (settings.automatic_points) return true;
    const std::uint32_t style = platform.window_style(game_window);
    if (!has_caption(style)) return true;
    ClientArea area;
    if (!estimate_client_area(platform, game_window, style, area)) return false;
    offset.x = saturate(area.x);
    offset.y = saturate(area.y);
    return true;
}

bool compute_client_size(Platform& platform, WindowHandle game_window, ClientSize& size) {
    ClientArea area;
    if (!estimate_client_area(platform, game_window, platform.window_style(game_window), area)) return false;
    size.width = area.width;
    size.height = area.height;
    return true;
}

}  // namespace korvel
