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

int run(Platform& platform, RunObserver* observer) {
    // The handle of the running game's window, kept for the whole run; none until found.
    WindowHandle game_window = kNoWindow;
    char launcher_path[kPathSize];
    launcher_path[0] = '\0';
    auto finish = [&](RunOutcome outcome) {
        if (observer) observer->finished(outcome, launcher_path);
        return 0;
    };

    const ModuleHandle module = platform.own_module();
    if (module == 0) return finish(RunOutcome::NoModule);

    // A path that fills the whole buffer may have been cut (and, on older Windows, left
    // without a terminator): only a path that fits with room to spare is trusted.
    const std::uint32_t path_length = platform.module_file_name(module, launcher_path, kPathSize);
    if (path_length == 0 || path_length >= kPathSize) {
        launcher_path[0] = '\0';
        return finish(RunOutcome::NoPath);
    }
    launcher_path[path_length] = '\0';

    // The launcher answers only to a name ending in korvel.exe; whatever stands in front of
    // that ending stays on the folder and so prefixes the settings file and the game.
    if (path_length <= kLauncherNameLength ||
        !ends_with_ignoring_case(launcher_path, path_length, kLauncherName)) {
        return finish(RunOutcome::WrongName);
    }
    char launcher_folder[kPathSize];
    std::memcpy(launcher_folder, launcher_path, path_length - kLauncherNameLength);
    launcher_folder[path_length - kLauncherNameLength] = '\0';

    // The folder is 10 characters shorter than the path, so the settings path always fits.
    char settings_path[kPathSize];
    copy_text(settings_path, kPathSize, launcher_folder);
    append_text(settings_path, kPathSize, kSettingsFileName);
    if (observer) observer->located(launcher_path, launcher_folder, settings_path);

    Login login;
    read_login(platform, settings_path, login);
    QuickJoinSettings quick_join;
    read_quick_join_settings(platform, settings_path, quick_join);
    if (observer) observer->settings_read(login, quick_join);

    const char* command_line = platform.process_command_line();
    const char* input = launcher_input(command_line ? command_line : "");
    GameCommand command;
    const bool accepted = rewrite(input, login, launcher_folder, command);
    if (observer) observer->rewritten(input, accepted ? &command : nullptr);
    if (!accepted) return finish(RunOutcome::InputRefused);

    // Only a window of the game this launcher would start is the game window.
    char game_file[kPathSize];
    if (quick_join.enabled && game_file_name(launcher_folder, game_file, kPathSize) &&
        find_game_window(platform, game_file, game_window, observer)) {
        if (observer) observer->window_found(game_window);
        drive_quick_join(platform, game_window, quick_join, command.options);
        return finish(RunOutcome::QuickJoin);
    }
    // Quick join types each value into a field of its own; only the game's command line
    // would let an open quote run on into the options after it.
    if (command.quoting.refuses_start()) return finish(RunOutcome::QuotingRefused);
    start_game(platform, command.command_line);
    return finish(RunOutcome::GameStarted);
}

}  // namespace korvel
