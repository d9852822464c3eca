#pragma once

#include "launch/game_command.h"
#include "platform/platform.h"
#include "quickjoin/driver.h"
#include "quickjoin/finder.h"
#include "settings/settings.h"

namespace korvel {

// Where a run ended, or which road it took.
enum class RunOutcome {
    NoModule,           // the launcher's own module could not be had
    NoPath,             // its path could not be read whole
    WrongName,          // the path does not end in korvel.exe
    InputRefused,       // the input is too long to pass on whole
    QuickJoin,          // quick join drove the running game's window
    GameStarted,        // the game was started (or its start was attempted)
    QuotingRefused,     // an option's quoting would swallow the options after it: not started
};

// Told what a run found at each stage, for tools that explain a run, and what the quick join
// did at each step (QuickJoinObserver); the launcher itself passes none. Every pointer is
// valid only during the call.
class RunObserver : public SkippedWindowListener, public QuickJoinObserver {
public:
    // A window whose title carries the game's mark but whose owner is not the game (the
    // owner's full path given) or cannot be asked (null); told during the search.
    void window_skipped(WindowHandle, const char*, const char*, bool) override {}

    virtual void located(const char* launcher_path, const char* launcher_folder, const char* settings_path) = 0;
    virtual void settings_read(const Login& login, const QuickJoinSettings& quick_join) = 0;
    virtual void rewritten(const char* input, const GameCommand* command) = 0;  // null when refused
    virtual void window_found(WindowHandle game_window) = 0;
    virtual void finished(RunOutcome outcome, const char* launcher_path) = 0;

protected:
    ~RunObserver() = default;
};

// The launcher's one pass: locate itself, read korvel.ini, rewrite the browser's options, then
// either drive the running game (quick join) or start the game. Always returns 0.
int run(Platform& platform, RunObserver* observer = nullptr);

}  // namespace korvel
