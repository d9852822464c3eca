// The game's options that the launcher knows by name, and which slot of the option table a
// field of the browser's input fills. The rewrite fills the table by this rule, quick join
// types from it, and korvel-explain finds the passwords it hides by it.
#pragma once

#include <cstddef>

#include "common/text.h"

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

// No slot: a field passed through as it stands.
constexpr int kNoSlot = -1;

extern const char* const kSlotNames[kSlotCount];

// Slot values; an empty value means the slot is unset.
struct OptionTable {
    char value[kSlotCount][kPathSize] = {};
};

// The slot a field (trimmed, without its leading '+') fills: the one whose name, without
// its '+', the field begins with, letter case as written; the value is what follows the
// name. For a restart field, the restart slot (which fills its marker too).
struct FieldSlot {
    int slot = kNoSlot;
    std::size_t name_length = 0;  // where the value begins in the field
};
FieldSlot slot_for_field(const char* field, std::size_t length);

// Puts value (at most kPathSize - 1 characters) into the slot; a restart value fills the
// restart marker too.
void fill_slot(OptionTable& options, int slot, const char* value);

}  // namespace korvel
