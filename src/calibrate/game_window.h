// The game window korvel-calibrate records in, found and brought to the front with korvel's
// own code, and the points korvel would click in it by itself (SEQ_AUTO_CALC=1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "quickjoin/click_points.h"
#include "quickjoin/finder.h"

namespace korvel::calibrate {

// The windows with the game's mark that the finder passed over, for "no game window".
class PassedOver final : public SkippedWindowListener {
public:
    struct Window {
        std::string title;
        std::string owner;
        bool owner_known;
    };
    std::vector<Window> windows;
    void window_skipped(WindowHandle, const char* title, const char* owner_file_name) override {
        windows.push_back({title, owner_file_name != nullptr ? owner_file_name : "", owner_file_name != nullptr});
    }
};

enum class GameWindowFound { None, NotAnswering, Raised };

// The one place that finds the game window and brings it to the front, both with korvel's
// own code, so that the tool takes the window korvel.exe takes: a window of the game file
// beside it (game_file, by korvel's own rule) with the mark in its title, brought to the
// front only while it answers.
GameWindowFound find_and_raise_game_window(Platform& platform, const char* game_file, WindowHandle& game_window,
                                           PassedOver& passed_over);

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
