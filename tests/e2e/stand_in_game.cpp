// The stand-in game: copied into a test's game folder as BF2.exe (or xBF2.exe), it is what
// the launcher starts.
//
// The environment chooses what it does (the launcher passes its environment on unchanged;
// the names are in game_record.h):
//
//   KORVEL_TEST_GAME_MODE  unset or "launch": append how this process was started to the
//                          record file (command line, current directory, module path) and
//                          exit with code 0 (3 when the record cannot be written). Anything
//                          else: exit code 2; further modes (a game window that records the
//                          input it gets, for quick-join tests) go beside "launch".
//   KORVEL_TEST_RECORD     the record file. Unset: nothing is recorded.
//
// It is a GUI-subsystem program, like the game, so that starting it opens no console.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_record.h"

namespace {

using namespace korvel::e2e;

// The value of an environment variable, or empty when it is not set.
std::string environment(const char* name) {
    char value[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    if (length == 0 || length >= sizeof value) return std::string();
    return std::string(value, length);
}

// Appends the bytes in one write, so that entries of two processes never interleave.
bool append_record(const std::string& path, const std::string& entry) {
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == entry.size();
}

void add_field(std::string& entry, const char* name, const std::string& value) {
    entry += name;
    entry += ' ';
    entry += std::to_string(value.size());
    entry += '\n';
    entry += value;
    entry += '\n';
}

std::string current_directory() {
    char buffer[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::string module_path() {
    char buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

int launch_mode() {
    const std::string record = environment(kRecordVariable);
    if (record.empty()) return 0;
    std::string entry = std::string(kRecordStart) + "\n";
    add_field(entry, kFieldCommandLine, GetCommandLineA());
    add_field(entry, kFieldCurrentDirectory, current_directory());
    add_field(entry, kFieldModule, module_path());
    entry += std::string(kRecordEnd) + "\n";
    return append_record(record, entry) ? 0 : 3;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::string mode = environment(kGameModeVariable);
    if (mode.empty() || mode == "launch") return launch_mode();
    return 2;
}
