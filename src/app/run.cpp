#include "app/run.h"

#include "common/text.h"
#include "game/game_file.h"
#include "game/identity.h"
#include "launch/game_command.h"
#include "launch/launcher_input.h"
#include "quickjoin/driver.h"
#include "quickjoin/finder.h"
#include "settings/settings.h"

namespace korvel {

int run(Platform& platform, RunObserver* observer) {
    // The handle of the running game's window, kept for the whole run; none until found.
    WindowHandle game_window = kNoWindow;
    char launcher_path[kPathSize];
    launcher_path[0] = '\0';
    auto finish = [&](RunOutcome outcome) {
        if (observer) observer->finished(outcome, launcher_path);
        return 0;
    };

    std::uint32_t path_length = 0;
    switch (own_file_path(platform, launcher_path, path_length)) {
        case OwnPath::NoModule:
            return finish(RunOutcome::NoModule);
        case OwnPath::NoPath:
            return finish(RunOutcome::NoPath);
        case OwnPath::Read:
            break;
    }

    // The launcher answers only to a name ending in korvel.exe; whatever stands in front of
    // that ending stays on the folder and so prefixes the settings file and the game.
    char launcher_folder[kPathSize];
    if (!launcher_folder_of(launcher_path, path_length, launcher_folder)) return finish(RunOutcome::WrongName);

    // The folder is the launcher name shorter than the path, so the settings path always fits.
    char settings_path[kPathSize];
    copy_text(settings_path, kPathSize, launcher_folder);
    append_text(settings_path, kPathSize, kSettingsFileName);
    if (observer) observer->located(launcher_path, launcher_folder, settings_path);

    Login login;
    read_login(platform, settings_path, login);
    QuickJoinSettings quick_join;
    read_quick_join_settings(platform, settings_path, quick_join);
    read_watch_settings(platform, settings_path, quick_join);
    if (observer) observer->settings_read(login, quick_join);

    const char* command_line = platform.process_command_line();
    const char* input = launcher_input(command_line ? command_line : "");
    GameCommand command;
    const bool accepted = rewrite(input, login, launcher_folder, command);
    if (observer) observer->rewritten(input, accepted ? &command : nullptr);
    if (!accepted) return finish(RunOutcome::InputRefused);

    // Only a window of the game this launcher would start is the game window: a process of
    // that very file, not of one of the same name elsewhere.
    char game_path[kPathSize];
    if (quick_join.enabled && game_path_of(launcher_folder, game_path, kPathSize)) {
        GameFile game(platform, game_path);
        if (find_game_window(platform, game, game_window, observer)) {
            if (observer) observer->window_found(game_window);
            drive_quick_join(platform, game_window, quick_join, command.options, observer);
            return finish(RunOutcome::QuickJoin);
        }
    }
    // Quick join types each value into a field of its own; only the game's command line
    // would let an open quote run on into the options after it.
    if (command.quoting.refuses_start()) return finish(RunOutcome::QuotingRefused);
    start_game(platform, command.command_line);
    return finish(RunOutcome::GameStarted);
}

}  // namespace korvel
