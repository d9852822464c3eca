#include "calibrate/results.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "calibrate/calibration_lines.h"
#include "calibrate/messages.h"
#include "settings/settings.h"
#include "tools_shared/tool_text.h"

namespace korvel::calibrate {

namespace {

using tools::point_text;

constexpr double kLeastTolerance = 4.0;       // px
constexpr double kToleranceOfTheWidth = 0.01;  // of the picture's width

std::string signed_text(std::int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

}  // namespace

double miss_tolerance(const ClientArea& picture) {
    const double share = static_cast<double>(picture.width) * kToleranceOfTheWidth;
    return share > kLeastTolerance ? share : kLeastTolerance;
}

void print_distances(std::ostream& out, const tools::Messages& say, const std::vector<RecordedPress>& presses,
                     const AutomaticPoints& automatic) {
    out << say(Message::distances);
    double farthest = 0;
    int farthest_step = 0;
    for (int step = 0; step < kStepCount; ++step) {
        const std::int64_t dx = std::int64_t{presses[step].screen_x} - automatic.x[step];
        const std::int64_t dy = std::int64_t{presses[step].screen_y} - automatic.y[step];
        const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        if (distance > farthest) {
            farthest = distance;
            farthest_step = step;
        }
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.1f", distance);
        out << say(Message::distance, {std::to_string(step), point_text(presses[step].screen_x, presses[step].screen_y),
                                point_text(automatic.x[step], automatic.y[step]), signed_text(dx), signed_text(dy),
                                whole});
    }
    char whole[32];
    std::snprintf(whole, sizeof whole, "%.1f", farthest);
    const double tolerance = miss_tolerance(automatic.size);
    char allowed[32];
    std::snprintf(allowed, sizeof allowed, "%.0f", std::floor(tolerance));
    out << say(Message::farthest, {std::to_string(farthest_step), whole})
        << say(farthest <= tolerance ? Message::verdict_close : Message::verdict_far, {allowed});
    out.flush();
}

void print_lines_to_paste(std::ostream& out, const tools::Messages& say, const std::vector<RecordedPress>& presses,
                          const std::string& section, bool section_exists,
                          const std::vector<windows_model::ProfileValue>& signatures) {
    // Where each line goes: pasted at the end, a second [QUICK_JOIN] or a second section of
    // the same name would never be read.
    out << say(Message::block_intro, {section}) << say(Message::block_quick_join) << key_lines(section, "QUICK_JOIN", presses)
        << (section_exists ? say(Message::block_replace, {kSettingsFileName, section}) : say(Message::block_add, {section}))
        << key_lines(section, section, presses, signatures) << say(Message::block_end);
    out.flush();
}

}  // namespace korvel::calibrate
