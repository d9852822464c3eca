/*
 * Turns the browser's option text into the game's command line. Each field of the input ends up
 * either in a slot of the option table or, with its '+' back in front, in the extra arguments. The
 * stored login then fills slots still empty, and the filled slots are written in slot order behind
 * the pieces passed through. What the quoting checks find is noted in command.quoting along the
 * way, for the caller to consult before start_game.
 */
#include "launch/game_command.h"

#include <cstring>
#include <new>

#include "launch/field_splitter.h"
#include "launch/quoting.h"
#include "game/identity.h"

namespace korvel {

namespace {

// Appends piece to the extra arguments, with one blank in front unless they are empty.
bool append_piece(char* extra_arguments, const char* piece) {
    if (extra_arguments[0] != '\0' && !append_text(extra_arguments, kWorkSize, " ")) return false;
    return append_text(extra_arguments, kWorkSize, piece);
}

// Fills the slot a trimmed field names, by the option table's rule; returns false when the
// field names none.
bool fill_slots(const char* field, OptionTable& options, char* rest) {
    const FieldSlot named = slot_for_field(field, std::strlen(field));
    if (named.slot == kNoSlot) return false;
    copy_text(rest, kWorkSize, field + named.name_length);
    trim(rest);
    // An empty value means an unset slot, so a field that is only a name is stored as 1 to count
    // as filled.
    if (rest[0] == '\0') copy_text(rest, kWorkSize, "1");
    // The field came from an input of at most kMaxInputLength characters, so it fits.
    fill_slot(options, named.slot, rest);
    return true;
}

// Fills an unset slot with a stored login value, unless its quoting would stay open.
void take_stored(char* slot_value, const char* stored, bool& skipped) {
    // The browser's value wins over the stored one. skipped stays untouched here, so it tells only
    // of a value held back for its quoting.
    if (slot_value[0] != '\0' || stored[0] == '\0') return;
    if (!leaves_quoting_closed(stored)) {
        skipped = true;
        return;
    }
    copy_text(slot_value, kPathSize, stored);
}

bool split_input(const char* input, GameCommand& command) {
    FieldSplitter* splitter = new (std::nothrow) FieldSplitter(input, '+');
    if (splitter == nullptr) return false;

    char field[kWorkSize];
    char piece[kWorkSize];
    bool fits = true;
    const std::int32_t count = splitter->field_count();
    for (std::int32_t i = 0; i < count && fits; ++i) {
        splitter->next(field, kWorkSize);
        trim(field);
        // A field of blanks alone gives neither a slot nor a lone '+'.
        if (field[0] == '\0') continue;
        if (fill_slots(field, command.options, piece)) continue;
        fits = copy_text(piece, kWorkSize, "+") && append_text(piece, kWorkSize, field);
        if (fits && !leaves_quoting_closed(piece)) {
            QuotingCheck& quoting = command.quoting;
            if (quoting.open_pass_through++ == 0) {
                const std::size_t length = std::strlen(command.extra_arguments);
                // Taken before append_piece runs, which puts one blank after existing text: with
                // 12 characters there the piece starts at 13, with none at 0.
                quoting.first_open_pass_through_at = length == 0 ? 0 : length + 1;
            }
        }
        fits = fits && append_piece(command.extra_arguments, piece);
    }
    // The loop stops through fits instead of returning, so a piece that does not fit still reaches
    // this delete.
    delete splitter;
    return fits;
}

}  // namespace

bool rewrite(const char* input, const Login& login, const char* launcher_folder, GameCommand& command) {
    // Slots and extra arguments must start empty: both the appending and the tests for an unset
    // slot rely on it.
    command = GameCommand{};
    if (std::strlen(input) > kMaxInputLength) return false;
    if (!split_input(input, command)) return false;

    OptionTable& options = command.options;
    if (options.value[kSlotRestartMarker][0] != '\0') {
        // Clearing the marker keeps it out of the extra arguments; only the restart slot is
        // written.
        options.value[kSlotRestartMarker][0] = '\0';
        copy_text(options.value[kSlotRestart], kPathSize, "1");
    }
    QuotingCheck& quoting = command.quoting;
    // Checked before the stored login is merged, so that open_slot speaks of the browser's values
    // alone.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        quoting.open_slot[slot] = !leaves_quoting_closed(options.value[slot]);
    }
    take_stored(options.value[kSlotPlayerName], login.user_name, quoting.user_name_skipped);
    take_stored(options.value[kSlotPlayerPassword], login.user_password, quoting.user_password_skipped);
    // After the merge, so a stored player name counts here as well as one the browser sent.
    if (options.value[kSlotPlayerName][0] != '\0' && options.value[kSlotPort][0] != '\0') {
        copy_text(options.value[kSlotRestart], kPathSize, "1");
    }

    char* extra = command.extra_arguments;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (options.value[slot][0] == '\0') continue;
        if (!append_piece(extra, kSlotNames[slot]) || !append_text(extra, kWorkSize, " ") ||
            !append_text(extra, kWorkSize, options.value[slot])) {
            return false;
        }
    }

    char* line = command.command_line;
    // The quotes keep a folder with blanks in one argument. No separator is added between folder
    // and executable, so launcher_folder must bring its own.
    return copy_text(line, kWorkSize, "\"") && append_text(line, kWorkSize, launcher_folder) &&
           append_text(line, kWorkSize, kGameExecutable) && append_text(line, kWorkSize, "\" ") &&
           append_text(line, kWorkSize, extra);
}

void start_game(Platform& platform, char* command_line) {
    platform.create_process(command_line);
}

}  // namespace korvel
