#include "scene.h"

#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_record.h"

namespace korvel::e2e {

namespace {

// Long enough for the launcher and everything it starts under Wine, short enough that a hang
// fails the case rather than the whole run.
constexpr unsigned long kLaunchTimeoutMs = 30000;

// The players' tools break their text at 80 columns where it goes to a file or a pipe; the tests
// read it whole, so every program started from a test gets COLUMNS=0 (the tests of the breaking
// take it away for their own runs).
const bool kToolsTextUnbroken = SetEnvironmentVariableA("COLUMNS", "0") != FALSE;

// The limit of 3 keeps the backslash of a drive root: "C:\" stays as it is, while "C:\a\" becomes
// "C:\a".
std::string without_trailing_separator(std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

}  // namespace

std::string windows_path(const std::string& unix_path) {
    if (unix_path.empty() || unix_path[0] != '/') return unix_path;
    // Wine maps drive Z: to the Unix root by default, so "/tmp/a" becomes "Z:\tmp\a".
    std::string path = "Z:" + unix_path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

std::string launcher_program() { return windows_path(KORVEL_E2E_LAUNCHER); }

std::string stand_in_game_program() { return windows_path(KORVEL_E2E_STAND_IN_GAME); }

namespace {

// A program built beside korvel.exe.
std::string built_beside_launcher(const std::string& file_name) {
    const std::string path = launcher_program();
    // Cuts by length alone, so the launcher path has to end in a name as long as "korvel.exe".
    return path.substr(0, path.size() - std::string("korvel.exe").size()) + file_name;
}

}  // namespace

std::string explain_program() { return built_beside_launcher("korvel-explain.exe"); }

std::string calibrate_program() { return built_beside_launcher("korvel-calibrate.exe"); }

bool write_file(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as a failure too.
    return ok && written == bytes.size();
}

// A missing file and an empty one both give an empty string; only exists tells them apart. It
// reports that the file could be opened, not that it was read to the end.
std::string read_file(const std::string& path, bool* exists) {
    if (exists) *exists = false;
    // Sharing for writing lets the file be read while another process still has it open for
    // writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    if (exists) *exists = true;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

bool copy_file(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool make_folders(const std::string& path) {
    const std::string folder = without_trailing_separator(path);
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    // A path that already exists settles the result: true for a folder, false for a file in its
    // place.
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::size_t separator = folder.find_last_of('\\');
    // Parents come first, as CreateDirectoryA makes only the last level. For "C:\a\b" the
    // separator is at 4, so "C:\a" is made first; there it is at 2, which ends the recursion
    // before the bare drive.
    if (separator != std::string::npos && separator > 2 && !make_folders(folder.substr(0, separator))) return false;
    return CreateDirectoryA(folder.c_str(), nullptr) != FALSE;
}

// Failures are not reported, and a folder that does not exist is simply left at that.
void remove_tree(const std::string& path) {
    const std::string folder = without_trailing_separator(path);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these two entries would recurse into the same folder or climb into its
            // parent.
            if (name == "." || name == "..") continue;
            const std::string child = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                remove_tree(child);
            } else {
                // DeleteFileA refuses read-only files, so the attribute is cleared first.
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        // The search has to be closed before the folder is removed, because an open handle would
        // hold it in place.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

namespace {

// Keys are paths relative to the snapshot's root. A folder gets a key ending in a backslash and an
// empty value, so even an empty folder appears in the result.
void snapshot_into(const std::string& folder, const std::string& prefix, FolderSnapshot& result) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            result[prefix + name + "\\"] = std::string();
            snapshot_into(folder + "\\" + name, prefix + name + "\\", result);
        } else {
            std::string contents = read_file(folder + "\\" + name);
            // A size the directory reports but the read did not deliver shows as a difference.
            const unsigned long long size =
                (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            // A 10-byte file that could not be opened is stored as "<size 10>", which keeps it
            // distinct from an empty file.
            if (size != contents.size()) contents += "<size " + std::to_string(size) + ">";
            result[prefix + name] = contents;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Text without a closing newline is not a line: the call fails and leaves at unmoved.
bool read_line(const std::string& text, std::size_t& at, std::string& line) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

// The length in the header lets a value contain newlines itself. With "name 3\nabc\n" the value
// starts at 7, its closing newline is at 10 and at ends at 11. A mismatch found after the header
// was read leaves at beyond that header, so a caller cannot retry with another name.
bool read_field(const std::string& text, std::size_t& at, const char* name, std::string& value) {
    std::string header;
    if (!read_line(text, at, header)) return false;
    const std::string expected = std::string(name) + " ";
    if (header.compare(0, expected.size(), expected) != 0) return false;
    char* end = nullptr;
    const unsigned long length = std::strtoul(header.c_str() + expected.size(), &end, 10);
    if (end == nullptr || *end != '\0' || at + length + 1 > text.size() || text[at + length] != '\n') return false;
    value = text.substr(at, length);
    at += length + 1;
    return true;
}

}  // namespace

FolderSnapshot snapshot(const std::string& root) {
    FolderSnapshot result;
    snapshot_into(without_trailing_separator(root), "", result);
    return result;
}

// A missing or empty record means no starts, with ok true. Malformed text sets ok to false and
// ends the parsing, but the complete starts before it are still returned.
std::vector<GameStart> read_record(const std::string& path, bool& ok) {
    std::vector<GameStart> starts;
    bool exists = false;
    const std::string text = read_file(path, &exists);
    ok = true;
    std::size_t at = 0;
    while (at < text.size()) {
        GameStart start;
        std::string line;
        if (!read_line(text, at, line) || line != kRecordStart ||
            !read_field(text, at, kFieldCommandLine, start.command_line) ||
            !read_field(text, at, kFieldCurrentDirectory, start.current_directory) ||
            !read_field(text, at, kFieldModule, start.module)) {
            ok = false;
            break;
        }
        const std::string argument_header = std::string(kFieldArgument) + " ";
        std::string argument;
        // The header is compared before read_field is called, since read_field would consume the
        // end line of the record while finding out that it is no argument.
        while (text.compare(at, argument_header.size(), argument_header) == 0 &&
               read_field(text, at, kFieldArgument, argument)) {
            start.arguments.push_back(argument);
        }
        if (!read_line(text, at, line) || line != kRecordEnd) {
            ok = false;
            break;
        }
        starts.push_back(start);
    }
    return starts;
}

Scene::Scene(const std::string& game_folder_name) {
    static int scenes = 0;
    char temp[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof temp, temp);
    // When the buffer is too small, GetTempPathA returns the size it needs, so a length beyond the
    // buffer also selects the fallback.
    std::string base = length > 0 && length < sizeof temp ? std::string(temp, length) : std::string("C:\\");
    if (base.back() != '\\') base += '\\';
    // The process id separates test runs going on at the same time, the counter the scenes within
    // one run.
    root_ = base + "korvel-e2e-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++scenes) + "\\";
    // Process ids are reused, so a folder kept from an earlier run could have the same name.
    remove_tree(root_);
    // Ends in a backslash because the install and write methods append file names directly.
    game_folder_ = root_ + game_folder_name + "\\";
    browser_folder_ = root_ + "browser";
    record_path_ = root_ + "game-starts.txt";
    make_folders(game_folder_);
    make_folders(browser_folder_);
}

Scene::~Scene() {
    if (std::getenv("KORVEL_E2E_KEEP") == nullptr) remove_tree(root_);
}

bool Scene::install_launcher(const std::string& file_name) {
    return copy_file(launcher_program(), game_folder_ + file_name);
}

bool Scene::install_game(const std::string& file_name) {
    return copy_file(stand_in_game_program(), game_folder_ + file_name);
}

bool Scene::write_game_file(const std::string& file_name, const std::string& bytes) {
    return write_file(game_folder_ + file_name, bytes);
}

ProcessRun Scene::launch(const std::string& command_line, const std::string& current_directory) {
    // Set before the start, because a child process receives its environment when it is created.
    SetEnvironmentVariableA(kRecordVariable, record_path_.c_str());
    // A null value removes the variable, so a mode set outside this launch does not carry over
    // into it.
    SetEnvironmentVariableA(kGameModeVariable, nullptr);
    ProcessRun run = run_process(command_line, current_directory, kLaunchTimeoutMs);
    SetEnvironmentVariableA(kRecordVariable, nullptr);
    return run;
}

// The launches of one scene share a record path, and launch does not clear the file between them.
std::vector<GameStart> Scene::game_starts(bool& ok) const { return read_record(record_path_, ok); }

}  // namespace korvel::e2e
