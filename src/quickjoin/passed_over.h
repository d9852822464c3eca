// The windows with the game's mark that the finder passed over, as the tools keep them to tell
// the player; korvel itself keeps none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quickjoin/finder.h"

namespace korvel {

// A window the finder passed over, as the tools keep it to tell the player.
struct PassedOverWindow {
    WindowHandle window = kNoWindow;
    std::string title;
    std::optional<std::string> owner_image;  // the owner's full path; none: it cannot be asked
    // A program of the game's own file name, not the game file korvel would start: most
    // likely the game started from another folder.
    bool game_named = false;
};

// What the finder told of a window it passed over, kept.
PassedOverWindow passed_over_window(WindowHandle window, const char* title, const char* owner_image, bool game_named);

// Keeps every window the finder passes over, in order.
class PassedOverWindows final : public SkippedWindowListener {
public:
    std::vector<PassedOverWindow> windows;
    void window_skipped(WindowHandle window, const char* title, const char* owner_image, bool game_named) override;
};

}  // namespace korvel
