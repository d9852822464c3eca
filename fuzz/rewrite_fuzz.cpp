// Fuzzes the option rewrite: arbitrary launcher input, stored login and launcher folder.
//
// Input: the launcher input, then (each after a zero byte) the stored user name, the stored
// password and the launcher folder. The login values are cut to what the settings file can
// hold (99 characters) and the folder to what a 1023-character launcher path leaves.
//
// Checks: every text the rewrite builds is terminated within its buffer; input longer than
// 1023 characters is refused; any other input is accepted, and the option table, whether the
// game may be started for the quoting, the extra arguments and the game command line equal
// those of the std::string reference rendering.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/text.h"
#include "fuzz_support.h"
#include "launch/game_command.h"
#include "reference_rewrite.h"
#include "settings/settings.h"

using namespace korvel;
using namespace korvel::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts = split_parts(data, size, 4);
    const std::string& input = parts[0];
    const std::string user_name = parts[1].substr(0, kSettingSize - 1);
    const std::string user_password = parts[2].substr(0, kSettingSize - 1);
    const std::string folder = until_zero(parts[3]).substr(0, kPathSize - 1 - 10);

    Login login;
    copy_text(login.user_name, sizeof login.user_name, user_name.c_str());
    copy_text(login.user_password, sizeof login.user_password, user_password.c_str());

    // On the heap, so that the sanitizer sees the ends of the whole record.
    auto command = std::make_unique<GameCommand>();
    const bool accepted = rewrite(input.c_str(), login, folder.c_str(), *command);

    for (int slot = 0; slot < kSlotCount; ++slot) {
        FUZZ_CHECK(terminated_length(command->options.value[slot], kPathSize) < kPathSize, "slot " + std::to_string(slot));
    }
    const std::size_t extra_length = terminated_length(command->extra_arguments, kWorkSize);
    const std::size_t line_length = terminated_length(command->command_line, kWorkSize);
    FUZZ_CHECK(extra_length < kWorkSize, "");
    FUZZ_CHECK(line_length < kWorkSize, "");

    const ReferenceCommand expected = reference_rewrite(input, user_name, user_password, folder);
    FUZZ_CHECK(accepted == expected.accepted, "input length " + std::to_string(input.size()));
    if (!accepted) return 0;

    for (int slot = 0; slot < kSlotCount; ++slot) {
        FUZZ_CHECK(command->options.value[slot] == expected.slots[slot],
                   "slot " + std::to_string(slot) + ": got [" + command->options.value[slot] + "] want [" +
                       expected.slots[slot] + "]");
    }
    FUZZ_CHECK(command->quoting.refuses_start() == expected.start_refused, input);
    FUZZ_CHECK(command->extra_arguments == expected.extra_arguments,
               std::string("got [") + command->extra_arguments + "] want [" + expected.extra_arguments + "]");
    FUZZ_CHECK(command->command_line == expected.command_line,
               std::string("got [") + command->command_line + "] want [" + expected.command_line + "]");
    return 0;
}
