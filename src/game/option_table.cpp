#include "game/option_table.h"

#include <cstring>

#include "common/text.h"

namespace korvel {

const char* const kSlotNames[kSlotCount] = {
    "+restart", "+restart", "+joinServer", "+port", "+password", "+playerName", "+playerPassword",
};

FieldSlot slot_for_field(const char* field, std::size_t length) {
    // No name is the beginning of another, so at most one name (the restart slots share
    // theirs) matches a field.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const char* name = kSlotNames[slot] + 1;  // without the leading '+'
        const std::size_t name_length = std::strlen(name);
        if (length >= name_length && std::strncmp(field, name, name_length) == 0) return FieldSlot{slot, name_length};
    }
    return FieldSlot{};
}

void fill_slot(OptionTable& options, int slot, const char* value) {
    copy_text(options.value[slot], kPathSize, value);
    if (slot == kSlotRestart) copy_text(options.value[kSlotRestartMarker], kPathSize, value);
}

}  // namespace korvel
