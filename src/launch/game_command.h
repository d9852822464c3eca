// The rewrite of the browser's options into the game's command line, and starting the game.
#pragma once

#include "common/text.h"
#include "game/option_table.h"
#include "platform/platform.h"
#include "settings_records/login.h"

namespace korvel {

// What was held back for its quoting: a piece whose quoting, as the game's C runtime reads it,
// would still be open at its end and so swallow the options after it (launch/quoting.h).
struct QuotingCheck {
    // The browser's options: each slot whose value would be written with quoting open, and
    // the options passed through that leave it open (how many, and where the first one
    // starts in the extra arguments).
    bool open_slot[kSlotCount] = {};
    int open_pass_through = 0;
    std::size_t first_open_pass_through_at = 0;
    // The stored login values that leave quoting open: not sent.
    bool user_name_skipped = false;
    bool user_password_skipped = false;

    // True when any option the browser sent leaves quoting open: the game is not started.
    bool refuses_start() const {
        for (bool open : open_slot) {
            if (open) return true;
        }
        return open_pass_through > 0;
    }
};

struct GameCommand {
    OptionTable options;
    QuotingCheck quoting;
    char extra_arguments[kWorkSize] = {};  // what follows the game's path
    char command_line[kWorkSize] = {};     // "<folder>BF2.exe" and the extra arguments
};

// The longest launcher input the rewrite takes.
constexpr std::size_t kMaxInputLength = kPathSize - 1;

// Splits input at every '+', fills the option table, merges the stored login, applies the
// restart rules and builds the extra arguments and the game command line.
//
// A stored login value whose quoting would stay open is left out; a browser's option that
// would is written as it stands but marked in command.quoting, and the game must then not be
// started with the command line (quick join may still type the values).
//
// Returns false, and leaves command unusable, when the input is longer than kMaxInputLength
// characters or the result would not fit its buffers: such input is not passed on cut short.
bool rewrite(const char* input, const Login& login, const char* launcher_folder, GameCommand& command);

// Starts the game; its current directory and environment are the launcher's. The outcome is
// not examined.
void start_game(Platform& platform, char* command_line);

}  // namespace korvel
