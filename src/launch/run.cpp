#include "launch/run.h"

#include <cstring>

#include "common/text.h"
#include "launch/game_command.h"
#include "launch/launcher_input.h"
#include "quickjoin/driver.h"
#include "quickjoin/finder.h"
#include "settings/settings.h"

namespace korvel {

namespace {

constexpr const char* kLauncherName = "korvel.exe";
constexpr std::size_t kLauncherNameLength = 10;

}  // namespace

int run(Platform& platform) {
    // The handle of the running game's window, kept for the whole run; none until found.
    WindowHandle game_window = kNoWindow;

    const ModuleHandle module = platform.own_module();
    if (module == 0) return 0;

    // A path that fills the whole buffer may have been cut (and, on older Windows, left
    // without a terminator): only a path that fits with room to spare is trusted.
    char launcher_path[kPathSize];
    const std::uint32_t path_length = platform.module_file_name(module, launcher_path, kPathSize);
    if (path_length == 0 || path_length >= kPathSize) return 0;
    launcher_path[path_length] = '\0';

    // The launcher answers only to a name ending in korvel.exe; whatever stands in front of
    // that ending stays on the folder and so prefixes the settings file and the game.
    if (path_length <= kLauncherNameLength ||
        !ends_with_ignoring_case(launcher_path, path_length, kLauncherName)) {
        return 0;
    }
    char launcher_folder[kPathSize];
    std::memcpy(launcher_folder, launcher_path, path_length - kLauncherNameLength);
    launcher_folder[path_length - kLauncherNameLength] = '\0';

    char settings_path[kPathSize];
    if (!copy_text(settings_path, kPathSize, launcher_folder) ||
        !append_text(settings_path, kPathSize, kSettingsFileName)) {
        return 0;
    }

    Login login;
    read_login(platform, settings_path, login);
    QuickJoinSettings quick_join;
    read_quick_join_settings(platform, settings_path, quick_join);

    const char* command_line = platform.process_command_line();
    GameCommand command;
    if (!rewrite(launcher_input(command_line ? command_line : ""), login, launcher_folder, command)) return 0;

    if (quick_join.enabled && find_game_window(platform, game_window)) {
        drive_quick_join(platform, game_window, quick_join, command.options);
        return 0;
    }
    start_game(platform, command.command_line);
    return 0;
}

}  // namespace korvel
