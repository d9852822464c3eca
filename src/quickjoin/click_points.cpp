#include "quickjoin/click_points.h"

#include <cstring>
#include <limits>

namespace korvel {

namespace {

static_assert(sizeof(float) == sizeof(std::uint32_t) && std::numeric_limits<float>::is_iec559,
              "the fraction table is given as IEEE 754 single-precision bit patterns");

// The fractions of the client area's width and height clicked at each step. They are given
// by their exact bit patterns: the products are truncated, and several fractions are not
// exact in base 2 (0.41875 as stored lies just below 0.41875), so a nearby value would move
// some points by a pixel.
constexpr std::uint32_t kFractionBitsX[kStepCount] = {
    0x3E800000,  // 0.25
    0x3ED66666,  // 0.41875
    0x3E800000,  // 0.25
    0x3D947AE1,  // 0.0725
    0x3F23D70A,  // 0.64
    0x3F23D70A,  // 0.64
    0x3F23D70A,  // 0.64
    0x3F17AE14,  // 0.5925
};
constexpr std::uint32_t kFractionBitsY[kStepCount] = {
    0x3CCCCCCD,  // 0.025
    0x3CCCCCCD,  // 0.025
    0x3CCCCCCD,  // 0.025
    0x3F16872B,  // 0.588
    0x3EAF1AA0,  // 0.342
    0x3EC00000,  // 0.375
    0x3ED10CB3,  // 0.4083
    0x3EEAA64C,  // 0.4583
};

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

bool has_caption(std::uint32_t style) { return (style & kCaptionStyleBits) != 0; }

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
    const std::int64_t frame_width = platform.system_metric(SystemMetric::FrameWidth);
    const std::int64_t frame_height = platform.system_metric(SystemMetric::FrameHeight);
    const std::int64_t caption_height = platform.system_metric(SystemMetric::CaptionHeight);
    area.x = rect.left + frame_width;
    area.y = rect.top + frame_height + caption_height;
    area.width = outer_width - 2 * frame_width;
    area.height = outer_height - 2 * frame_height - caption_height;
    return true;
}

}  // namespace

bool compute_automatic_points(Platform& platform, WindowHandle game_window, QuickJoinSettings& settings) {
    if (!settings.automatic_points) return true;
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
        settings.point_x[step] = truncate(width * static_cast<double>(fraction(kFractionBitsX[step])) + x);
        settings.point_y[step] = truncate(height * static_cast<double>(fraction(kFractionBitsY[step])) + y);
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
