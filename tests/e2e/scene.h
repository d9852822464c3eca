// The scene of an end-to-end test: a scratch folder of its own with a game folder (the
// launcher and the stand-in game copied in under the names a case asks for, a settings file
// if any), a folder for the browser's current directory, and the stand-in game's record file
// outside the game folder. Plus the file helpers the tests need, in plain Win32.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "process_run.h"

namespace korvel::e2e {

// A path of the Linux file system as Wine shows it to Windows programs (drive Z:).
std::string windows_path(const std::string& unix_path);

// The built programs under test.
std::string launcher_program();     // korvel.exe
std::string stand_in_game_program();  // the stand-in game
std::string explain_program();        // korvel-explain.exe, built beside korvel.exe
std::string calibrate_program();      // korvel-calibrate.exe, built beside korvel.exe

bool write_file(const std::string& path, const std::string& bytes);
// The whole file; empty when it cannot be read (exists tells the two apart).
std::string read_file(const std::string& path, bool* exists = nullptr);
bool copy_file(const std::string& from, const std::string& to);
// Creates the folder and every missing folder above it.
bool make_folders(const std::string& path);
// Removes the folder with everything in it.
void remove_tree(const std::string& path);

// Every file and folder below root: relative name ("sub\" for a folder) to its contents.
// File sizes are the contents' sizes.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot snapshot(const std::string& root);

// One start of the stand-in game, as it recorded it.
struct GameStart {
    std::string command_line;
    std::string current_directory;
    std::string module;
    std::vector<std::string> arguments;  // argv[1] on, as the C runtime split command_line
};
// The starts recorded in the file; ok is false when the file is present but malformed.
std::vector<GameStart> read_record(const std::string& path, bool& ok);

class Scene {
public:
    // A fresh scratch folder under the Windows temp folder, unique to this process and call.
    explicit Scene(const std::string& game_folder_name = "game");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& root() const { return root_; }
    // The game folder, with a trailing backslash (as the launcher derives it).
    const std::string& game_folder() const { return game_folder_; }
    // A folder outside the game folder, used as the browser's current directory.
    const std::string& browser_folder() const { return browser_folder_; }
    const std::string& record_path() const { return record_path_; }

    bool install_launcher(const std::string& file_name);
    bool install_game(const std::string& file_name);
    bool write_game_file(const std::string& file_name, const std::string& bytes);

    // Starts command_line as the browser would, in current_directory, with the record file
    // named in the environment, and waits for the launcher and all it starts.
    ProcessRun launch(const std::string& command_line, const std::string& current_directory);
    // The starts of the stand-in game recorded so far.
    std::vector<GameStart> game_starts(bool& ok) const;

private:
    std::string root_;
    std::string game_folder_;
    std::string browser_folder_;
    std::string record_path_;
};

}  // namespace korvel::e2e
