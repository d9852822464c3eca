#include "quickjoin/finder.h"

#include "common/text.h"

namespace korvel {

namespace {

struct Search {
    Platform* platform;
    GameFile* game;
    SkippedWindowListener* listener;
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

    // The mark alone is not enough: any program may carry it in a title (a web page, a text
    // file), and the game window gets the server password typed into it. Nor is the game's
    // file name: any program can be called BF2.exe. Only the file korvel would start is the
    // game.
    char image[kPathSize];
    if (!owner_image_path(*search.platform, window, image)) {
        if (search.listener) search.listener->window_skipped(window, title, nullptr, false);
        return true;
    }
    if (!search.game->is_this_file(image)) {
        if (search.listener) {
            search.listener->window_skipped(window, title, image, has_game_file_name(*search.platform, image));
        }
        return true;
    }
    search.found = window;
    return false;
}

}  // namespace

// The process handle is closed on every road it was opened on.
bool owner_image_path(Platform& platform, WindowHandle window, char* image) {
    std::uint32_t process_id = 0;
    if (platform.window_thread(window, &process_id) == 0 || process_id == 0) return false;
    const ProcessHandle process = platform.open_process(process_id);
    if (process == kNoProcess) return false;
    std::uint32_t length = static_cast<std::uint32_t>(kPathSize);
    const bool read = platform.process_image_name(process, image, length);
    platform.close_handle(process);
    if (!read || length >= kPathSize) return false;
    // Only what the call says it wrote counts as the path.
    image[length] = '\0';
    return true;
}

bool find_game_window(Platform& platform, GameFile& game, WindowHandle& game_window,
                      SkippedWindowListener* listener) {
    Search search{&platform, &game, listener, kNoWindow};
    platform.enum_windows(visit_window, &search);
    if (search.found == kNoWindow) return false;
    game_window = search.found;
    return true;
}

namespace {

// Asks the game window for an answer before the first step, and tells the observer.
bool answers_before_first_step(Platform& platform, WindowHandle game_window, QuickJoinObserver* observer) {
    const bool answered = platform.window_answers(game_window, kAnswerTimeout);
    if (observer) observer->answer_waited(AnswerReport{kBeforeFirstStep, answered});
    return answered;
}

}  // namespace

bool bring_to_front(Platform& platform, WindowHandle game_window, QuickJoinObserver* observer) {
    // ShowWindow on another thread's window waits for that thread to handle it, for as long
    // as it does not (a game loading a map stops handling messages for many seconds). So the
    // window is first asked for an answer, with a bound, and only a window that answers is
    // restored and raised; the restore goes through ShowWindowAsync, which never waits, since
    // the window may stop answering right after its answer. The second question follows the
    // requests: a window that stopped answering in between gets no input either, and one that
    // answers has its thread taking messages again, the restore request among them (under
    // Wine it is delivered ahead of the question), before the points are computed from its
    // rectangle. Each question waits at most kAnswerTimeout.
    //
    // Coming to the front does not always raise the window: under Wine, outside a virtual
    // desktop, it becomes the foreground window but stays below the browser the player just
    // clicked in, which would then take the first click. So it is also put at the top of the
    // Z order, again without waiting on it; it does not become always-on-top.
    if (!answers_before_first_step(platform, game_window, observer)) return false;
    platform.restore_window(game_window);
    platform.set_foreground_window(game_window);
    platform.raise_window(game_window);
    if (!answers_before_first_step(platform, game_window, observer)) return false;
    for (int poll = 0; poll < kForegroundPolls; ++poll) {
        if (platform.foreground_window() == game_window) return true;
        platform.sleep(kForegroundPollPause);
    }
    return true;
}

}  // namespace korvel
