// The game window korvel-calibrate records in, found and brought to the front with korvel's
// own code, and the points korvel would click in it by itself (SEQ_AUTO_CALC=1).
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "quickjoin/click_points.h"
#include "quickjoin/finder.h"
#include "quickjoin/passed_over.h"

namespace korvel::calibrate {

enum class GameWindowFound { None, NotAnswering, Raised };

// The one place that finds the game window and brings it to the front, both with korvel's
// own code, so that the tool takes the window korvel.exe takes: a window of the game file
// beside it (game_path, by korvel's own rule: that very file) with the mark in its title,
// brought to the front only while it answers.
GameWindowFound find_and_raise_game_window(Platform& platform, const char* game_path, WindowHandle& game_window,
                                           PassedOverWindows& passed_over);

// What korvel would click with SEQ_AUTO_CALC=1 in the game window, as its own plan has it, and
// the size of its picture.
struct AutomaticPoints {
    std::array<std::int32_t, kStepCount> x{};
    std::array<std::int32_t, kStepCount> y{};
    ClientArea size;
    bool caption = false;  // whether the window has a caption
};

// False when the window can no longer be measured (it has closed).
bool automatic_points(Platform& platform, WindowHandle game_window, AutomaticPoints& points);

}  // namespace korvel::calibrate
