#include "quickjoin/finder.h"

#include "common/text.h"
#include "platform/game.h"

namespace korvel {

namespace {

constexpr int kForegroundPolls = 10;
constexpr std::uint32_t kForegroundPollPause = 500;

struct Search {
    Platform* platform;
    WindowHandle found;
};

bool visit_window(WindowHandle window, void* context) {
    Search& search = *static_cast<Search*>(context);
    char title[kPathSize];
    title[0] = '\0';
    const int length = search.platform->window_text(window, title, static_cast<int>(kPathSize));
    // Only what the call says it wrote counts as the title.
    title[(length > 0 && length < static_cast<int>(kPathSize)) ? length : 0] = '\0';
    if (!contains(title, kGameWindowTitleMark)) return true;
    search.found = window;
    return false;
}

}  // namespace

bool find_game_window(Platform& platform, WindowHandle& game_window) {
    Search search{&platform, kNoWindow};
    platform.enum_windows(visit_window, &search);
    if (search.found == kNoWindow) return false;
    game_window = search.found;
    return true;
}

void bring_to_front(Platform& platform, WindowHandle game_window) {
    platform.restore_window(game_window);
    platform.set_foreground_window(game_window);
    for (int poll = 0; poll < kForegroundPolls; ++poll) {
        if (platform.foreground_window() == game_window) return;
        platform.sleep(kForegroundPollPause);
    }
}

}  // namespace korvel
