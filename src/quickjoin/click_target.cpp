#include "quickjoin/click_target.h"

namespace korvel {

WindowHandle top_level_window_at(Platform& platform, std::int32_t x, std::int32_t y) {
    const WindowHandle window = platform.window_from_point(x, y);
    if (window == kNoWindow) return kNoWindow;
    return platform.root_window(window);
}

bool point_reaches_game(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y) {
    if (top_level_window_at(platform, x, y) == game_window) return true;
    // The raise goes through the game window's own thread and takes a moment; a window that
    // merely lay above the game (the browser the player just clicked in) is then below it.
    platform.raise_window(game_window);
    platform.sleep(kRaiseAgainPause);
    return top_level_window_at(platform, x, y) == game_window;
}

}  // namespace korvel
