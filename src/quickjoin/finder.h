// Finding the running game's window and bringing it to the front.
#pragma once

#include <cstddef>

#include "game/game_file.h"
#include "game/identity.h"
#include "platform/platform.h"
#include "quickjoin/facts.h"
#include "quickjoin/observer.h"

namespace korvel {

// Reads the full path of the executable that owns window into image (kPathSize characters):
// GetWindowThreadProcessId, OpenProcess, QueryFullProcessImageNameA, CloseHandle. False when
// any step fails or the path does not fit: the owner cannot be asked.
bool owner_image_path(Platform& platform, WindowHandle window, char* image);

// Told of each window whose title carries the game's mark but which is not the game's.
class SkippedWindowListener {
public:
    // owner_image is the full path of the executable that owns the window, or null when its
    // owner cannot be asked; game_named, whether that executable's file name is the game's
    // (BF2.exe, in any letter case, also after a prefix: xBF2.exe) though it is not the game
    // file itself. Both texts are valid only during the call.
    virtual void window_skipped(WindowHandle window, const char* title, const char* owner_image,
                                bool game_named) = 0;

protected:
    ~SkippedWindowListener() = default;
};

// Enumerates the top-level windows (visible or not, of any class) and sets game_window to the
// first whose title contains kGameWindowTitleMark and whose owning process runs the game file
// itself (GameFile: the very file korvel would start, not one of the same name elsewhere). A
// window whose owner cannot be asked is not the game's. Returns whether one was found;
// otherwise game_window is left as it was.
bool find_game_window(Platform& platform, GameFile& game, WindowHandle& game_window,
                      SkippedWindowListener* listener = nullptr);

// Brings the game window to the front: asks its thread to restore it, to make it the
// foreground window and to put it at the top of the Z order, and waits up to
// kForegroundPolls times kForegroundPollPause for it to get to the front; it asks
// twice whether the window answers (once before the requests, once after), and the driver asks
// once more before each click. Returns false at once when the window does not
// answer within kAnswerTimeout, before the restore is asked for (nothing is then asked of it)
// or after; it must then get no input. Otherwise returns true, whether or not it came to the
// front. Each question's answer is told to observer (kBeforeFirstStep) when there is one.
bool bring_to_front(Platform& platform, WindowHandle game_window, QuickJoinObserver* observer = nullptr);

}  // namespace korvel
