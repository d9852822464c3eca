/*
 * Collects what can be told about windows that are not the game's but stand in the way of a join:
 * those found at the click points, and one that holds the keyboard focus. Both public functions
 * first decide whether a window counts, then hand its handle to one shared helper that asks the
 * platform for title, owner and place. No state is kept between calls, so each result shows the
 * desktop as it was when asked.
 */
#include "explain/other_windows.h"

#include "game/identity.h"
#include "quickjoin/finder.h"

namespace korvel::explain {

namespace {

// A window of another program by its title and owner, asked of reality as the finder asks for
// an owner.
WindowAtPoint described(Platform& reality, WindowHandle handle, bool always_on_top) {
    // The title, owner and rectangle are asked for separately, and a failed query leaves just its
    // own member as constructed. Readers must therefore test owner and rect before using them, as
    // the picture page does.
    WindowAtPoint window;
    window.window = handle;
    window.always_on_top = always_on_top;
    char title[kPathSize];
    // A length of 0 or one that reaches the buffer size leaves the title as constructed, so assign
    // reads only within the buffer.
    const int length = reality.window_text(handle, title, static_cast<int>(kPathSize));
    if (length > 0 && length < static_cast<int>(kPathSize)) window.title.assign(title, length);
    char image[kPathSize];
    if (owner_image_path(reality, handle, image)) window.owner = file_name_of(image);
    WindowRect rect;
    if (reality.window_rect(handle, rect)) window.rect = rect;
    return window;
}

}  // namespace

// Gives one entry per window, in the order the checks first met it. Checks that found A, the game,
// A, nothing and B give A and B.
std::vector<WindowAtPoint> windows_at_points_of(Platform& reality, const std::vector<PointCheck>& checks,
                                                WindowHandle game_window) {
    std::vector<WindowAtPoint> windows;
    for (const PointCheck& check : checks) {
        if (check.found == kNoWindow || check.found == game_window) continue;
        bool known = false;
        // A linear search is enough for a handful of points. The first check that found a window
        // decides its always_on_top; later checks of the same window are dropped.
        for (const WindowAtPoint& window : windows) known = known || window.window == check.found;
        if (known) continue;
        windows.push_back(described(reality, check.found, check.always_on_top));
    }
    return windows;
}

// Empty when the thread's state cannot be read, when nothing has the focus, or when the focus
// counts as the game's. The thread is looked up from the game window because the focus is asked
// for per thread.
std::optional<WindowAtPoint> focus_elsewhere_of(Platform& reality, WindowHandle game_window) {
    GuiThreadInfo info;
    if (!reality.gui_thread_info(reality.window_thread(game_window, nullptr), info)) return std::nullopt;
    if (info.focus == kNoWindow || focus_in_game(reality, game_window, info)) return std::nullopt;
    // No point check stands behind this window, so its always-on-top state has not been looked up;
    // false here does not mean it was found to be an ordinary window.
    return described(reality, info.focus, false);
}

}  // namespace korvel::explain
