// The rewrite of the browser's options into the game's command line, and starting the game.
#pragma once

#include "common/text.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace korvel {

// The seven option slots, in table order. Slots 0 and 1 share one name: a restart field fills
// both, and slot 1 only marks that one was given.
enum OptionSlot : int {
    kSlotRestart = 0,
    kSlotRestartMarker = 1,
    kSlotJoinServer = 2,
    kSlotPort = 3,
    kSlotPassword = 4,
    kSlotPlayerName = 5,
    kSlotPlayerPassword = 6,
    kSlotCount = 7,
};

extern const char* const kSlotNames[kSlotCount];

// Slot values; an empty value means the slot is unset.
struct OptionTable {
    char value[kSlotCount][kPathSize] = {};
};

struct GameCommand {
    OptionTable options;
    char extra_arguments[kWorkSize] = {};  // what follows the game's path
    char command_line[kWorkSize] = {};     // "<folder>BF2.exe" and the extra arguments
};

// The longest launcher input the rewrite takes.
constexpr std::size_t kMaxInputLength = kPathSize - 1;

// Splits input at every '+', fills the option table, merges the stored login, applies the
// restart rules and builds the extra arguments and the game command line.
//
// Returns false, and leaves command unusable, when the input is longer than kMaxInputLength
// characters or the result would not fit its buffers: such input is not passed on cut short.
bool rewrite(const char* input, const Login& login, const char* launcher_folder, GameCommand& command);

// Starts the game; its current directory and environment are the launcher's. The outcome is
// not examined.
void start_game(Platform& platform, char* command_line);

}  // namespace korvel
