/*
 * Runs one console program per object and lets a test watch it, either through the files its
 * output goes to or through its console. Both ways of starting leave the process handle and id in
 * the object, and everything else works from those two. Waiting, ending and exit codes use the
 * handle; reading the screen and typing Enter use the id, joining this process to the program's
 * console for the length of one call. The handle stays open until the object is destroyed, so the
 * exit code can still be asked for after the program has ended.
 */
#include "console_program.h"

#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "scene.h"

namespace korvel::e2e {

namespace {

// Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes "a\nb\rc", so a lone CR the
// program wrote stays visible to the test.
std::string text_of(const std::string& path) {
    const std::string text = read_file(path);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    }
    return plain;
}

// Attaches this process to the console of process_id for as long as it lives.
class AttachedConsole {
public:
    explicit AttachedConsole(unsigned long process_id) {
        // A process can be attached to one console at a time, and AttachConsole fails while it
        // still has another, so its present one is given up first. It is not taken back
        // afterwards: the destructor leaves this process without a console.
        FreeConsole();
        attached_ = process_id != 0 && AttachConsole(process_id) != FALSE;
    }
    ~AttachedConsole() {
        if (attached_) FreeConsole();
    }
    AttachedConsole(const AttachedConsole&) = delete;
    AttachedConsole& operator=(const AttachedConsole&) = delete;
    bool attached() const { return attached_; }
    // CONOUT$ or CONIN$ of the attached console; INVALID_HANDLE_VALUE when it cannot be opened.
    HANDLE open(const char* name) const {
        if (!attached_) return INVALID_HANDLE_VALUE;
        // The names are opened afresh because this process's standard handles need not refer to
        // the console just attached. The caller closes the handle.
        return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }

private:
    bool attached_ = false;
};

}  // namespace

// A program still running is ended here with exit code 99, so a test that stops early at a failed
// assertion leaves none behind.
ConsoleProgram::~ConsoleProgram() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
    CloseHandle(process_);
}

// The handle is kept, so a later finish() returns 99 if this call is what ended the program.
void ConsoleProgram::kill() {
    if (process_ == nullptr) return;
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 10000);
}

namespace {

// The start of start_on_a_console_of_its_own, in CreateProcessA's or CreateProcessW's types.
template <typename StartupInfo, typename Character, typename Create>
bool start_minimised(Character* line, void* output, void* error, StartedProcess& started, Create create) {
    StartupInfo startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = error;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION process = {};
    // Handles must be inherited (TRUE), or the output and error handles in startup would mean
    // nothing in the new process. The line is a writable buffer because CreateProcessW may change
    // it in place.
    if (!create(nullptr, line, nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    started.process = process.hProcess;
    started.id = process.dwProcessId;
    return true;
}

}  // namespace

bool start_on_a_console_of_its_own(const std::string& command_line, void* output, void* error,
                                   StartedProcess& started, bool utf8) {
    if (utf8) {
        // With length -1 the size counts the closing null: a two-byte "é" alone gives 2, one wide
        // character and the null.
        const int size = MultiByteToWideChar(CP_UTF8, 0, command_line.c_str(), -1, nullptr, 0);
        if (size <= 0) return false;
        std::vector<wchar_t> line(static_cast<std::size_t>(size));
        MultiByteToWideChar(CP_UTF8, 0, command_line.c_str(), -1, line.data(), size);
        return start_minimised<STARTUPINFOW>(line.data(), output, error, started, CreateProcessW);
    }
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    return start_minimised<STARTUPINFOA>(line.data(), output, error, started, CreateProcessA);
}

bool ConsoleProgram::start(const std::string& command_line, const std::string& output_path,
                           const std::string& error_path, bool utf8) {
    // process_ is never reset, so an object starts one program at most, even after that program
    // has ended.
    if (process_ != nullptr) return false;
    output_path_ = output_path;
    error_path_ = error_path;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(output_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE error = CreateFileA(error_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE) {
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
        if (error != INVALID_HANDLE_VALUE) CloseHandle(error);
        return false;
    }
    StartedProcess started;
    const bool created = start_on_a_console_of_its_own(command_line, output, error, started, utf8);
    // The new process has its own copies of both handles, so these are closed whether or not it
    // was created.
    CloseHandle(output);
    CloseHandle(error);
    if (!created) return false;
    process_ = started.process;
    process_id_ = started.id;
    return true;
}

bool ConsoleProgram::start_with_flags(const std::string& command_line, unsigned long creation_flags, bool hidden) {
    if (process_ != nullptr) return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // wShowWindow is ignored unless STARTF_USESHOWWINDOW is set; without hidden, both stay zero
    // and Windows chooses how the window is shown.
    if (hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }
    PROCESS_INFORMATION process = {};
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, creation_flags, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    process_id_ = process.dwProcessId;
    return true;
}

bool ConsoleProgram::still_running_after(unsigned long timeout_ms) const {
    // Returns as soon as the program ends, so the full timeout passes only when the answer is
    // true. A program never started counts as not running.
    return process_ != nullptr && WaitForSingleObject(process_, timeout_ms) == WAIT_TIMEOUT;
}

std::string narrow(const std::wstring& text) {
    // The length is passed instead of -1, so no closing null is counted, and empty text gives size
    // 0 and an empty result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    }
    return out;
}

std::wstring ConsoleProgram::console_screen() const {
    AttachedConsole console(process_id_);
    const HANDLE output = console.open("CONOUT$");
    if (output == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring screen;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    if (GetConsoleScreenBufferInfo(output, &info)) {
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        std::wstring characters(cells, L' ');
        DWORD read = 0;
        // The cells come row after row with no line breaks: in a buffer 80 wide, row 2 begins at
        // index 160. The whole buffer is read, including rows outside the window.
        if (ReadConsoleOutputCharacterW(output, &characters[0], cells, COORD{0, 0}, &read)) {
            screen = characters.substr(0, read);
        }
    }
    CloseHandle(output);
    return screen;
}

bool ConsoleProgram::console_widths(int& buffer, int& window) const {
    AttachedConsole console(process_id_);
    const HANDLE output = console.open("CONOUT$");
    if (output == INVALID_HANDLE_VALUE) return false;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    const bool read = GetConsoleScreenBufferInfo(output, &info) != FALSE;
    CloseHandle(output);
    buffer = info.dwSize.X;
    // srWindow's edges are inclusive, hence the 1: Left 0 and Right 79 make 80 columns.
    window = info.srWindow.Right - info.srWindow.Left + 1;
    return read;
}

bool ConsoleProgram::console_view(ConsoleView& view) const {
    AttachedConsole console(process_id_);
    const HANDLE output = console.open("CONOUT$");
    if (output == INVALID_HANDLE_VALUE) return false;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    CONSOLE_FONT_INFOEX font = {};
    font.cbSize = sizeof font;
    bool read = GetConsoleScreenBufferInfo(output, &info) && GetCurrentConsoleFontEx(output, FALSE, &font);
    if (read) {
        // GetConsoleWindow answers for the console this process is attached to, so it has to be
        // called while console is alive.
        view.window = GetConsoleWindow();
        view.cell_width = font.dwFontSize.X;
        view.cell_height = font.dwFontSize.Y;
        view.face = font.FaceName;
        view.top_row = info.srWindow.Top;
        view.columns = info.dwSize.X;
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        std::wstring characters(cells, L' ');
        DWORD got = 0;
        read = ReadConsoleOutputCharacterW(output, &characters[0], cells, COORD{0, 0}, &got) != FALSE;
        view.screen = characters.substr(0, got);
    }
    CloseHandle(output);
    return read && view.window != nullptr;
}

bool ConsoleProgram::press_enter() const {
    AttachedConsole console(process_id_);
    const HANDLE input = console.open("CONIN$");
    if (input == INVALID_HANDLE_VALUE) return false;
    INPUT_RECORD records[2] = {};
    // Two records make one keystroke: n = 0 is the key going down, n = 1 the key coming up.
    for (int n = 0; n < 2; ++n) {
        records[n].EventType = KEY_EVENT;
        records[n].Event.KeyEvent.bKeyDown = n == 0;
        records[n].Event.KeyEvent.wRepeatCount = 1;
        records[n].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        records[n].Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyA(VK_RETURN, MAPVK_VK_TO_VSC));
        records[n].Event.KeyEvent.uChar.AsciiChar = '\r';
    }
    DWORD written = 0;
    const bool typed = WriteConsoleInputA(input, records, 2, &written) && written == 2;
    CloseHandle(input);
    return typed;
}

bool ConsoleProgram::wait_for_output(const std::string& text, unsigned long timeout_ms) const {
    if (process_ == nullptr) return false;
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    // The output is looked at before the first wait, so text already there is found even with a
    // timeout of 0.
    do {
        if (output().find(text) != std::string::npos) return true;
        // The wait doubles as the 20 ms pause between looks. Once the program has ended the file
        // is read again, since it may have written the text after the last look.
        if (WaitForSingleObject(process_, 20) == WAIT_OBJECT_0) return output().find(text) != std::string::npos;
    } while (GetTickCount64() < deadline);
    return false;
}

unsigned long ConsoleProgram::finish(unsigned long timeout_ms) {
    if (process_ == nullptr) return STILL_ACTIVE;
    WaitForSingleObject(process_, timeout_ms);
    // A timeout is not reported separately: the code simply remains STILL_ACTIVE. The program
    // keeps running, and finish() can be called again.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::string ConsoleProgram::output() const { return text_of(output_path_); }

std::string ConsoleProgram::errors() const { return text_of(error_path_); }

}  // namespace korvel::e2e
