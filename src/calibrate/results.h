// What korvel-calibrate prints once the eight presses are recorded: how far each lies from the
// automatic point and a verdict on it, then the lines to paste into korvel.ini and where each
// goes.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calibrate/game_window.h"
#include "calibrate/profile_edit.h"
#include "calibrate/recorded_press.h"
#include "tools_shared/messages.h"

namespace korvel::calibrate {

// How far a press may lie from its automatic point for the automatic points to fit: a hand
// pressing where it means to lands a few pixels off (1 to 3 px, measured), and so does a
// point a fraction of the picture away. The larger of 4 px and 1 % of the picture's width.
double miss_tolerance(const ClientArea& picture);

// How far each press lies from its automatic point, and the verdict on the farthest.
struct PressDistances {
    std::array<std::int64_t, kStepCount> dx{};  // the press's x minus the automatic point's
    std::array<std::int64_t, kStepCount> dy{};
    std::array<double, kStepCount> distance{};  // in pixels
    int farthest_step = 0;
    double farthest = 0;
    double tolerance = 0;  // miss_tolerance of the picture
    bool close = true;     // the farthest lies within the tolerance: the automatic points fit
};
PressDistances press_distances(const std::vector<RecordedPress>& presses, const AutomaticPoints& automatic);

// A distance as the results write it: one decimal ("3.0"); a tolerance as a whole number of
// pixels, rounded down ("8").
std::string distance_text(double distance);
std::string tolerance_text(double tolerance);
// A difference with its sign: "+3", "0", "-2".
std::string signed_text(std::int64_t value);

// How far each press lies from its automatic point, and the verdict on the farthest, in the
// words of say; where the presses fit the automatic points, what that means for the lines the
// run writes (writes: --write) or prints to paste.
void print_distances(std::ostream& out, const tools::Messages& say, const std::vector<RecordedPress>& presses,
                     const AutomaticPoints& automatic, bool writes);

// The lines to put into korvel.ini by hand, each group with where it goes. section is the point
// section the lines go to, section_exists whether korvel.ini has one of that name already;
// signatures are the screen signature lines that end it.
void print_lines_to_paste(std::ostream& out, const tools::Messages& say, const std::vector<RecordedPress>& presses,
                          const std::string& section, bool section_exists,
                          const std::vector<ProfileValue>& signatures);

}  // namespace korvel::calibrate
