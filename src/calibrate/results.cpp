/*
 * Turns the recorded presses into what the player reads at the end of a run. press_distances does
 * the measuring: it sets each press against the automatic point of the same step, keeps the
 * farthest and judges it by miss_tolerance. print_distances words those numbers without working
 * out any of its own, and print_lines_to_paste needs only the presses and signatures, not the
 * verdict. Presses are matched to steps by index without a check, so the distances need a full
 * recording of kStepCount presses.
 */
#include "calibrate/results.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "calibrate/calibration_lines.h"
#include "calibrate/messages.h"
#include "settings/settings.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/tool_text.h"

namespace korvel::calibrate {

namespace {

using tools::point_text;

constexpr double kLeastTolerance = 4.0;       // px
constexpr double kToleranceOfTheWidth = 0.01;  // of the picture's width

// The layout of the sections printed here, each rule in one place: a section begins after a
// blank line, its items are indented under its heading, and a block of lines to paste stands
// between blank lines.
std::string after_blank_line(const std::string& heading) { return "\n" + heading; }
std::string indented(const std::string& line) { return "  " + line; }
std::string paste_block(const std::string& heading, const std::string& lines) {
    return after_blank_line(heading) + "\n" + tools::whole_lines(lines);
}

}  // namespace

std::string signed_text(std::int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

double miss_tolerance(const ClientArea& picture) {
    // The share overtakes the fixed least at a width of 400: a picture 300 wide gives 3.0 and so
    // gets 4.0, one 1920 wide gets 19.2.
    const double share = static_cast<double>(picture.width) * kToleranceOfTheWidth;
    return share > kLeastTolerance ? share : kLeastTolerance;
}

PressDistances press_distances(const std::vector<RecordedPress>& presses, const AutomaticPoints& automatic) {
    PressDistances d;
    for (int step = 0; step < kStepCount; ++step) {
        // Widened before the subtraction, so that the difference of two far apart 32-bit
        // coordinates cannot overflow.
        d.dx[step] = std::int64_t{presses[step].screen_x} - automatic.x[step];
        d.dy[step] = std::int64_t{presses[step].screen_y} - automatic.y[step];
        // Straight-line distance: dx 3 and dy -4 give 5.0.
        d.distance[step] = std::sqrt(static_cast<double>(d.dx[step] * d.dx[step] + d.dy[step] * d.dy[step]));
        // Strictly greater, so of equally far presses the earliest step is named; when every press
        // is exact, step 0 with distance 0 stands.
        if (d.distance[step] > d.farthest) {
            d.farthest = d.distance[step];
            d.farthest_step = step;
        }
    }
    d.tolerance = miss_tolerance(automatic.size);
    // Compared unrounded, and a distance equal to the tolerance still counts as close.
    d.close = d.farthest <= d.tolerance;
    return d;
}

std::string distance_text(double distance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", distance);
    return text;
}

std::string tolerance_text(double tolerance) {
    char text[32];
    // The floor comes first because %.0f alone rounds to nearest: 8.7 would be shown as 9, more
    // than is allowed.
    std::snprintf(text, sizeof text, "%.0f", std::floor(tolerance));
    return text;
}

void print_distances(std::ostream& out, const tools::Messages& say, const std::vector<RecordedPress>& presses,
                     const AutomaticPoints& automatic, bool writes) {
    const PressDistances d = press_distances(presses, automatic);
    out << after_blank_line(say(Message::distances));
    for (int step = 0; step < kStepCount; ++step) {
        out << indented(say(Message::distance, {std::to_string(step), point_text(presses[step].screen_x, presses[step].screen_y),
                                point_text(automatic.x[step], automatic.y[step]), signed_text(d.dx[step]),
                                signed_text(d.dy[step]), distance_text(d.distance[step])}));
    }
    // A far verdict reads the same whether or not the run writes; writes only chooses between the
    // two close ones.
    out << say(Message::farthest, {std::to_string(d.farthest_step), distance_text(d.farthest)})
        << say(!d.close ? Message::verdict_far : writes ? Message::verdict_close_written : Message::verdict_close,
               {tolerance_text(d.tolerance)});
    out.flush();
}

void print_lines_to_paste(std::ostream& out, const tools::Messages& say, const std::vector<RecordedPress>& presses,
                          const std::string& section, bool section_exists,
                          const std::vector<ProfileValue>& signatures) {
    // Where each line goes: pasted at the end, a second [QUICK_JOIN] or a second section of
    // the same name would never be read.
    out << after_blank_line(say(Message::block_intro, {section}))
        << paste_block(say(Message::block_quick_join), key_lines(section, kQuickJoinSection, presses))
        << paste_block(section_exists ? say(Message::block_replace, {kSettingsFileName, section})
                                      : say(Message::block_add, {section}),
                       key_lines(section, section, presses, signatures))
        << after_blank_line(say(Message::block_end));
    out.flush();
}

}  // namespace korvel::calibrate
