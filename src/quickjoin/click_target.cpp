#include "quickjoin/click_target.h"

namespace korvel {

bool same_process_as_game(Platform& platform, WindowHandle game_window, WindowHandle window) {
    std::uint32_t process = 0;
    std::uint32_t game_process = 0;
    if (platform.window_thread(window, &process) == 0) return false;
    if (platform.window_thread(game_window, &game_process) == 0) return false;
    return process != 0 && process == game_process;
}

PointTarget target_at(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y) {
    PointTarget target;
    const WindowHandle window = platform.window_from_point(x, y);
    if (window == kNoWindow) return target;
    const WindowHandle root = platform.root_window(window);
    target.window = root;
    if (root != game_window) return target;
    if (window == game_window) {
        target.games = true;
        return target;
    }
    // A child window inside the game window. Its top-level window is the game's whoever made
    // it: only its own process tells whether the game drew it or another program docked it in.
    target.games = same_process_as_game(platform, game_window, window);
    if (!target.games) target.window = window;
    return target;
}

bool point_reaches_game(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y,
                        WindowHandle* first_seen) {
    const PointTarget first = target_at(platform, game_window, x, y);
    if (first_seen) *first_seen = first.window;
    if (first.games) return true;
    // The raise goes through the game window's own thread and takes a moment; a window that
    // merely lay above the game (the browser the player just clicked in) is then below it.
    platform.raise_window(game_window);
    platform.sleep(kRaiseAgainPause);
    return target_at(platform, game_window, x, y).games;
}

}  // namespace korvel
