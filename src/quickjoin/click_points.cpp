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

}  // namespace

bool measure_game_window(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                         const WindowRect& rect, GameWindowMeasure& measure) {
    measure = GameWindowMeasure{};
    measure.rect = rect;
    measure.style = platform.window_style(game_window);
    const bool caption = has_caption(measure.style);
    if (!settings.automatic_points && !caption) return true;
    if (!platform.window_rect(game_window, measure.rect)) return false;
    if (caption) {
        measure.metrics.frame_width = platform.system_metric(SystemMetric::FrameWidth);
        measure.metrics.frame_height = platform.system_metric(SystemMetric::FrameHeight);
        measure.metrics.caption_height = platform.system_metric(SystemMetric::CaptionHeight);
    }
    return true;
}

ClientArea client_area(const GameWindowMeasure& measure) {
    const WindowRect& rect = measure.rect;
    const std::int64_t outer_width = std::int64_t{rect.right} - rect.left;
    const std::int64_t outer_height = std::int64_t{rect.bottom} - rect.top;
    // Without a caption the window is taken to have no frame either: its picture is the whole
    // window, wherever it stands (a full-screen game on a second monitor lies at negative
    // coordinates).
    if (!has_caption(measure.style)) return ClientArea{rect.left, rect.top, outer_width, outer_height};
    const FrameMetrics& metrics = measure.metrics;
    return ClientArea{rect.left + metrics.frame_width, rect.top + metrics.frame_height + metrics.caption_height,
                      outer_width - frame_added_width(metrics), outer_height - frame_added_height(metrics)};
}

std::int32_t screen_coordinate(std::int32_t point, std::int32_t offset) {
    return saturate(std::int64_t{point} + offset);
}

void click_points(const GameWindowMeasure& measure, const QuickJoinSettings& settings, PointTable& points) {
    if (!settings.automatic_points) {
        for (int step = 0; step < kStepCount; ++step) {
            points.x[step] = settings.point_x[step];
            points.y[step] = settings.point_y[step];
        }
        return;
    }
    const ClientArea area = client_area(measure);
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
}

PointOffset client_origin(const GameWindowMeasure& measure) {
    const ClientArea area = client_area(measure);
    return PointOffset{saturate(area.x), saturate(area.y)};
}

PointOffset point_offset(const GameWindowMeasure& measure, const QuickJoinSettings& settings) {
    // Configured points of a window without a caption are screen coordinates, as the stored
    // point tables have always been written.
    if (settings.automatic_points || !has_caption(measure.style)) return PointOffset{};
    return client_origin(measure);
}

}  // namespace korvel
