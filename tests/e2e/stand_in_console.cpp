// A console of a chosen width for a tool, as a player's console window may be wider than
// Wine's new ones (always 80 columns). Started on a console of its own:
//
//     stand_in_console.exe COLUMNS EVENT COMMAND...
//
// it makes its console COLUMNS wide (buffer and window), runs COMMAND (the rest of its command
// line, as written) on that console, and when COMMAND has ended sets the named event EVENT
// and waits for Enter, so that the console and its text stay for the test to read. Its exit
// code is COMMAND's, or 90 when the console cannot be widened or COMMAND not started.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

// The command line after its first n words (blanks between words, no quotes in them).
std::string after_words(const char* line, int n) {
    std::string rest = line;
    for (int word = 0; word <= n; ++word) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string::npos) return std::string();
        rest = rest.substr(rest.find_first_not_of(' ', blank));
    }
    return rest;
}

bool widen(HANDLE output, SHORT columns) {
    const COORD size = {columns, 400};
    if (!SetConsoleScreenBufferSize(output, size)) return false;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    if (!GetConsoleScreenBufferInfo(output, &info)) return false;
    const SMALL_RECT window = {0, 0, static_cast<SHORT>(columns - 1), info.srWindow.Bottom};
    return SetConsoleWindowInfo(output, TRUE, &window) != FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 90;
    const SHORT columns = static_cast<SHORT>(std::atoi(argv[1]));
    const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, argv[2]);
    if (done == nullptr || !widen(GetStdHandle(STD_OUTPUT_HANDLE), columns)) return 90;
    // The program's own name counts as a word.
    std::string command = after_words(GetCommandLineA(), 2);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return 90;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 90;
    GetExitCodeProcess(process.hProcess, &code);
    // Input from before is dropped before the event tells the test to type Enter, never after:
    // an Enter typed between the event and a later flush would be lost, and the wait never end.
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    SetEvent(done);
    // Enter, typed into the console's input, ends the wait.
    for (;;) {
        INPUT_RECORD record = {};
        DWORD read = 0;
        if (!ReadConsoleInputA(input, &record, 1, &read)) break;
        if (read == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
            record.Event.KeyEvent.wVirtualKeyCode == VK_RETURN) {
            break;
        }
    }
    return static_cast<int>(code);
}
