/*
 * Plays the Win32 calls in memory, so that code written against the platform interface can be
 * tested without Windows. Apart from to_unicode_ex, a method that plays a Windows call opens with
 * KORVEL_FAKE_CALL, which logs the call, counts it and tells whether the test wants it to fail.
 * The method then answers from tables the test fills, such as windows, files and system_modules,
 * and as it returns the hooks due for that call run, which lets a test change the state between
 * two calls. Handles, loaded modules and GDI objects are tracked, so using one that was not
 * opened, or was already released, fails.
 */
#include "platform/fake_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "common/text.h"
#include "platform/model/profile_file.h"
#include "platform/model/us_keyboard.h"
#include "platform/model/window_stack.h"

namespace korvel::testing {

namespace {

// Pads to two digits: 5 gives 0x05 and 4096 gives 0x1000. Callers cast handles to unsigned, so a
// wider handle shows its low 32 bits in the log.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Where the Windows profile reader looks for a file given by name alone.
std::string profile_file_path(const std::string& path) {
    // One slash of either kind is enough to take the path as given. profile_string passes both the
    // listed and the wanted path through here, so a.ini and C:\windows\a.ini meet as the same
    // file.
    if (path.find('\\') == std::string::npos && path.find('/') == std::string::npos) {
        return "C:\\windows\\" + path;
    }
    return path;
}

// What a failing call leaves in the caller's buffer: bytes nobody wrote, no terminator.
void fill_unset(void* buffer, std::size_t size) { std::memset(buffer, FakePlatform::kUnsetByte, size); }

// Runs the hooks of the call being made when it returns.
class HookGuard {
public:
    HookGuard(std::function<void()> done) : done_(std::move(done)) {}
    // Runs after the return value has been worked out, so a hook changes what the next call sees
    // and not the result of this one. A hook must not throw: an exception leaving a destructor
    // ends the test program.
    ~HookGuard() { done_(); }

private:
    std::function<void()> done_;
};

}  // namespace

// The last line gets its newline too, and an empty list gives an empty text.
std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Filters the log by what stands before the first parenthesis, so "Sleep(50)" counts as Sleep.
// Order and repeats are kept, which lets a test compare sequences of calls.
std::vector<std::string> FakePlatform::only(const std::vector<std::string>& names) const {
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
        const std::string name = call.substr(0, call.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end()) kept.push_back(call);
    }
    return kept;
}

// Failed calls are included, since record counts a call before it looks for a fault.
int FakePlatform::count(const std::string& name) const {
    auto found = counts_.find(name);
    return found == counts_.end() ? 0 : found->second;
}

// nth starts at 1 and counts from the first call ever made to this object, not from the moment the
// hook is added. A hook for a number already passed does not run.
void FakePlatform::after_call(const std::string& name, int nth, std::function<void()> action) {
    hooks_.insert({name, Hook{nth, std::move(action)}});
}

// With nth 2, from_then_on makes the second call and those after it fail; without it the second
// call alone fails. The numbering is that of after_call.
void FakePlatform::fail_call(const std::string& name, int nth, bool from_then_on) {
    faults_.insert({name, Fault{nth, from_then_on}});
}

// Finds closed windows as well, so callers must look at open themselves. The pointer goes into the
// windows vector and is no longer valid once that vector grows or is reordered.
FakePlatform::Window* FakePlatform::find_window(WindowHandle window) {
    for (Window& candidate : windows) {
        if (candidate.handle == window) return &candidate;
    }
    return nullptr;
}

// The entry stays in the list marked as closed, so later calls with the old handle meet a window
// that is gone. No other window becomes the foreground in its place, and its children are left as
// they were.
void FakePlatform::close_window(WindowHandle window) {
    if (Window* found = find_window(window)) found->open = false;
    if (foreground == window) foreground = kNoWindow;
}

std::uint32_t FakePlatform::us_scan_code(std::uint32_t key) { return windows_model::us_scan_code(key); }

std::int16_t FakePlatform::us_key_for_character(char character) {
    return windows_model::us_key_for_character(character);
}

// Logs and counts before looking for a fault, so a failing call shows up in calls and takes up a
// number like any other. The result is true when the call is to fail.
bool FakePlatform::record(const std::string& name, const std::string& arguments) {
    calls.push_back(name + "(" + arguments + ")");
    const int nth = ++counts_[name];
    auto range = faults_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (nth == it->second.nth || (it->second.from_then_on && nth > it->second.nth)) return true;
    }
    return false;
}

void FakePlatform::run_hooks(const std::string& name) {
    // Reads the number record gave this call. A hook that itself makes a call of the same name
    // raises the count, so the number is taken once, before any action runs.
    const int nth = counts_[name];
    auto range = hooks_.equal_range(name);
    // The due actions are copied out before the first one runs, so an action may add further hooks
    // without disturbing the range being walked.
    std::vector<std::function<void()>> due;
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.nth == nth) due.push_back(it->second.action);
    }
    for (auto& action : due) action();
}

// Declares failing and hook_guard in the caller's scope, so it stands once, as the first statement
// that has an effect. The arguments are turned into text on entry, so the log shows what was
// passed even where the method later changes a parameter, as gui_thread_info does with thread. The
// cast to void keeps methods that have no use for failing free of a warning.
#define KORVEL_FAKE_CALL(name, arguments)            \
    const bool failing = record(name, arguments);    \
    HookGuard hook_guard([this] { run_hooks(name); }); \
    (void)failing

const char* FakePlatform::process_command_line() {
    KORVEL_FAKE_CALL("GetCommandLineA", "");
    return failing ? "" : command_line.c_str();
}

ModuleHandle FakePlatform::own_module() {
    KORVEL_FAKE_CALL("GetModuleHandleA", "NULL");
    return failing ? 0 : module;
}

std::uint32_t FakePlatform::module_file_name(ModuleHandle handle, char* buffer, std::uint32_t size) {
    KORVEL_FAKE_CALL("GetModuleFileNameA", hex(static_cast<unsigned>(handle)) + ", " + std::to_string(size));
    if (failing) {
        fill_unset(buffer, size);
        return 0;
    }
    // Another module's handle or a buffer of no size gives 0 with the buffer untouched, unlike an
    // injected failure, which fills it.
    if (handle != module || size == 0) return 0;
    // Like Windows XP: a path that does not fit fills the buffer and is not terminated.
    if (module_path.size() >= size) {
        // The path C:\a.exe has 8 characters and needs a size of 9. With a size of 8 its 8
        // characters are copied and 8 is returned, so a result equal to the size is how a caller
        // knows the path was cut.
        std::memcpy(buffer, module_path.data(), size);
        return size;
    }
    std::memcpy(buffer, module_path.c_str(), module_path.size() + 1);
    return static_cast<std::uint32_t>(module_path.size());
}

std::uint32_t FakePlatform::profile_string(const char* section, const char* key, const char* default_value,
                                           char* buffer, std::uint32_t size, const char* path) {
    KORVEL_FAKE_CALL("GetPrivateProfileStringA", std::string(section) + ", " + key + ", \"" + default_value +
                                                     "\", " + std::to_string(size) + ", " + path);
    if (failing) {
        fill_unset(buffer, size);
        return 0;
    }
    if (size == 0) return 0;
    // Starts from the default, which stays the answer unless a file below holds the key.
    std::string value = windows_model::profile_default(default_value);
    const std::string wanted = profile_file_path(path);
    // A file whose path matches but which lacks the key does not end the search: another entry
    // that names the same file may still supply it.
    for (const auto& [file_path, content] : files) {
        std::string found;
        if (equal_ignoring_case(profile_file_path(file_path), wanted) &&
            windows_model::lookup_profile(content, section, key, found)) {
            value = found;
            break;
        }
    }
    return windows_model::copy_profile_value(value, buffer, size);
}

bool FakePlatform::create_process(char* line) {
    KORVEL_FAKE_CALL("CreateProcessA", line);
    if (failing) return false;
    // Holds the command lines that did start; a failed attempt is found in calls alone.
    started.push_back(line);
    return true;
}

bool FakePlatform::enum_windows(WindowVisitor visitor, void* context) {
    KORVEL_FAKE_CALL("EnumWindows", "");
    if (failing) return false;
    // A copy, so that a window opened or closed by a hook does not upset the walk.
    const std::vector<Window> listed = windows;
    // Like Windows and Wine: a walk the visitor cuts short returns FALSE, as a failed one does.
    for (const Window& window : listed) {
        // Children are left out, as EnumWindows lists top-level windows. The open flag is the one
        // from the copy, so a window closed during the walk is still handed to the visitor.
        if (!window.open || window.parent != kNoWindow) continue;
        if (!visitor(window.handle, context)) return false;
    }
    return true;
}

int FakePlatform::window_text(WindowHandle window, char* buffer, int size) {
    KORVEL_FAKE_CALL("GetWindowTextA", hex(static_cast<unsigned>(window)) + ", " + std::to_string(size));
    Window* found = find_window(window);
    // The test for a positive size comes before the cast, since a negative int would turn into a
    // huge count of bytes to fill.
    if (failing && size > 0) fill_unset(buffer, static_cast<std::size_t>(size));
    if (failing || found == nullptr || !found->open || size <= 0) return 0;
    // The size includes the terminator: the title Sniper with a size of 4 gives "Sni" and the
    // result 3. An empty title gives 0, the same as a window that is gone.
    const std::size_t length = std::min(found->title.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->title.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Changes nothing in the window: its style, its place in the stack and the foreground stay as they
// are. A test that wants an effect adds it with a hook.
bool FakePlatform::restore_window(WindowHandle window) {
    KORVEL_FAKE_CALL("ShowWindowAsync", hex(static_cast<unsigned>(window)) + ", SW_RESTORE");
    Window* found = find_window(window);
    return !failing && found != nullptr && found->open;
}

// The timeout goes into the log and nowhere else. A window that does not answer gives false at
// once, and slept does not move.
bool FakePlatform::window_answers(WindowHandle window, std::uint32_t timeout) {
    KORVEL_FAKE_CALL("SendMessageTimeoutA", hex(static_cast<unsigned>(window)) +
                                                ", WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, " +
                                                std::to_string(timeout));
    Window* found = find_window(window);
    return !failing && found != nullptr && found->open && found->answers;
}

bool FakePlatform::set_foreground_window(WindowHandle window) {
    KORVEL_FAKE_CALL("SetForegroundWindow", hex(static_cast<unsigned>(window)));
    Window* found = find_window(window);
    // With grant_foreground off, the request is refused for an open window too, as Windows may do
    // for a process that has no right to the foreground.
    if (failing || found == nullptr || !found->open || !grant_foreground) return false;
    foreground = window;
    // Foreground and stacking order are kept apart: with foreground_raises off, the window gets
    // the foreground yet stays beneath the ones covering it, until raise_window moves it.
    if (foreground_raises) move_to_top(window);
    return true;
}

// Leaves no entry in the log, so a test can reorder windows without adding a call.
void FakePlatform::move_to_top(WindowHandle window) { windows_model::raise(windows, window); }

bool FakePlatform::raise_window(WindowHandle window) {
    KORVEL_FAKE_CALL("SetWindowPos",
                     hex(static_cast<unsigned>(window)) + ", HWND_TOP, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS");
    Window* found = find_window(window);
    if (failing || found == nullptr || !found->open) return false;
    // Moves the window in the stack and leaves foreground alone, the counterpart of
    // set_foreground_window without foreground_raises.
    move_to_top(window);
    return true;
}

namespace {

// Whether a press at (x, y) can reach window: it is open, visible (WS_VISIBLE) and there.
auto shown_at(int x, int y) {
    // The coordinates are captured by value because the predicate outlives this call.
    return [x, y](const FakePlatform::Window& window) {
        constexpr std::uint32_t kVisible = 0x10000000;  // WS_VISIBLE
        return window.open && (window.style & kVisible) != 0 && windows_model::rect_holds(window.rect, x, y);
    };
}

}  // namespace

// A point on no shown window gives the desktop and not kNoWindow, which window_from_point keeps
// for a failed call. This and deepest_at are not logged.
WindowHandle FakePlatform::top_level_at(int x, int y) const {
    const Window* hit = windows_model::first_holding(windows, kNoWindow, shown_at(x, y));
    return hit == nullptr ? kDesktopWindow : hit->handle;
}

WindowHandle FakePlatform::deepest_at(int x, int y) const {
    const Window* hit = windows_model::deepest_holding(windows, shown_at(x, y));
    return hit == nullptr ? kDesktopWindow : hit->handle;
}

// True for the game window itself and for a window below it in the chain of parents, as long as
// both belong to one process. With the default ids of process_of each handle is its own process,
// so a test must list a child in window_processes under the game's id for it to count.
bool FakePlatform::is_of_window(WindowHandle window, WindowHandle game_window) const {
    if (window == game_window) return true;
    const Window* game = nullptr;
    const Window* found = nullptr;
    // Looks both up in one walk of its own, since find_window is not const. The closed flag plays
    // no part here.
    for (const Window& w : windows) {
        if (w.handle == game_window) game = &w;
        if (w.handle == window) found = &w;
    }
    if (game == nullptr || found == nullptr || process_of(*found) != process_of(*game)) return false;
    // Up the parents to the game window.
    for (int depth = 0; found != nullptr && depth < 64; ++depth) {
        if (found->parent == game_window) return true;
        const Window* parent = nullptr;
        for (const Window& w : windows) {
            if (w.handle == found->parent) parent = &w;
        }
        found = parent;
    }
    return false;
}

WindowHandle FakePlatform::window_from_point(int x, int y) {
    KORVEL_FAKE_CALL("WindowFromPoint", std::to_string(x) + ", " + std::to_string(y));
    if (failing) return kNoWindow;
    // Gives the innermost window at the point, which may be a child; root_window leads from there
    // to its top-level window.
    return deepest_at(x, y);
}

WindowHandle FakePlatform::root_window(WindowHandle window) {
    KORVEL_FAKE_CALL("GetAncestor", hex(static_cast<unsigned>(window)) + ", GA_ROOT");
    if (failing) return kNoWindow;
    // Answered before the lookup, since the desktop need not have an entry in windows.
    if (window == kDesktopWindow) return kDesktopWindow;
    const Window* found = find_window(window);
    while (found != nullptr && found->open && found->parent != kNoWindow) found = find_window(found->parent);
    // The climb stops at a closed window or a missing parent, and either one makes the whole
    // answer kNoWindow, even when the window asked about is open.
    return (found == nullptr || !found->open) ? kNoWindow : found->handle;
}

WindowHandle FakePlatform::foreground_window() {
    KORVEL_FAKE_CALL("GetForegroundWindow", "");
    return failing ? kNoWindow : foreground;
}

std::uint32_t FakePlatform::window_style(WindowHandle window) {
    KORVEL_FAKE_CALL("GetWindowLongA", hex(static_cast<unsigned>(window)) + ", GWL_STYLE");
    Window* found = find_window(window);
    // 0 stands for a failed call and for a window that is gone; the caller cannot tell them apart
    // by the result.
    return (failing || found == nullptr || !found->open) ? 0 : found->style;
}

bool FakePlatform::window_rect(WindowHandle window, WindowRect& rect) {
    KORVEL_FAKE_CALL("GetWindowRect", hex(static_cast<unsigned>(window)));
    Window* found = find_window(window);
    if (failing) fill_unset(&rect, sizeof rect);
    if (failing || found == nullptr || !found->open) return false;  // a closed window: rect left as it was
    rect = found->rect;
    return true;
}

int FakePlatform::system_metric(SystemMetric metric) {
    const int index = static_cast<int>(metric);
    KORVEL_FAKE_CALL("GetSystemMetrics", std::to_string(index));
    // A metric the test has not set reads 0, which is also what GetSystemMetrics returns on
    // failure.
    auto found = metrics.find(index);
    return (failing || found == metrics.end()) ? 0 : found->second;
}

bool FakePlatform::set_cursor_pos(int x, int y) {
    KORVEL_FAKE_CALL("SetCursorPos", std::to_string(x) + ", " + std::to_string(y));
    if (failing) return false;
    // The position is stored as given, without being held to the bounds of a screen. A failed call
    // leaves the old one in place.
    cursor_x = x;
    cursor_y = y;
    return true;
}

// The press has no effect on windows, focus or foreground by itself: it shows in the log, and a
// hook can act on it. A button other than LeftDown is logged as LEFTUP.
void FakePlatform::mouse_event(MouseButton button) {
    KORVEL_FAKE_CALL("mouse_event", button == MouseButton::LeftDown ? "LEFTDOWN" : "LEFTUP");
}

// key_states is not updated, so a key pressed here still reads as the test set it in key_state.
// Flags other than kKeyReleased are logged as 0.
void FakePlatform::keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) {
    KORVEL_FAKE_CALL("keybd_event", hex(key) + ", " + hex(scan_code) + (flags == kKeyReleased ? ", KEYUP" : ", 0"));
}

std::uint32_t FakePlatform::map_virtual_key(std::uint32_t key) {
    KORVEL_FAKE_CALL("MapVirtualKeyA", hex(key));
    return failing ? 0 : us_scan_code(key);
}

std::int16_t FakePlatform::key_state(int key) {
    KORVEL_FAKE_CALL("GetKeyState", hex(static_cast<unsigned>(key)));
    // A key the test has not listed is neither down nor toggled.
    auto found = key_states.find(key);
    return (failing || found == key_states.end()) ? 0 : found->second;
}

// An unlisted window gets an id made from its handle: handle 0x10 belongs to process 0x2010. Two
// unlisted windows with different handles are therefore in different processes, and entries in
// window_processes are what puts them together.
std::uint32_t FakePlatform::process_of(const Window& window) const {
    auto listed = window_processes.find(window.handle);
    return listed == window_processes.end() ? static_cast<std::uint32_t>(0x2000 + window.handle) : listed->second;
}

// A process is known through its open windows: once the last of them closes, open_process and
// process_image_name no longer find it.
FakePlatform::Window* FakePlatform::process_window(std::uint32_t process_id) {
    for (Window& window : windows) {
        if (window.open && process_of(window) == process_id) return &window;
    }
    return nullptr;
}

std::uint32_t FakePlatform::window_thread(WindowHandle window, std::uint32_t* process_id) {
    KORVEL_FAKE_CALL("GetWindowThreadProcessId",
                     hex(static_cast<unsigned>(window)) + (process_id ? ", &process_id" : ""));
    Window* found = find_window(window);
    // As under Wine: for a window that is gone the process id is left as it was.
    if (failing || found == nullptr || !found->open) return 0;
    // The process id is optional, as with the Windows call; a null pointer skips it and the thread
    // id is still returned.
    if (process_id) *process_id = process_of(*found);
    return thread_of(window);
}

// Made like the default process id but from 0x1000, so handle 0x10 has thread 0x1010 and process
// 0x2010, and the two kinds of id differ in a log.
std::uint32_t FakePlatform::thread_of(WindowHandle window) const {
    auto listed = window_threads.find(window);
    return listed == window_threads.end() ? static_cast<std::uint32_t>(0x1000 + window) : listed->second;
}

bool FakePlatform::gui_thread_info(std::uint32_t thread, GuiThreadInfo& info) {
    KORVEL_FAKE_CALL("GetGUIThreadInfo", hex(thread));
    if (failing) {
        std::memset(&info, kUnsetByte, sizeof info);
        return false;
    }
    // Cleared first, so that a thread nothing is known about gives success with an empty info.
    info = GuiThreadInfo{};
    // Thread 0 is the foreground window's thread, as on Windows.
    if (thread == 0 && foreground != kNoWindow) thread = thread_of(foreground);
    // An entry in gui_threads wins over what foreground would suggest, so a test can put the focus
    // in a child or leave it empty.
    const auto listed = gui_threads.find(thread);
    if (listed != gui_threads.end()) {
        info = listed->second;
        return true;
    }
    // Without an entry, the foreground window's own thread reports that window as both active and
    // focused.
    if (foreground != kNoWindow && thread_of(foreground) == thread) info.focus = info.active = foreground;
    return true;
}

ProcessHandle FakePlatform::open_process(std::uint32_t process_id) {
    KORVEL_FAKE_CALL("OpenProcess", "PROCESS_QUERY_LIMITED_INFORMATION, FALSE, " + hex(process_id));
    if (failing || process_window(process_id) == nullptr) return kNoProcess;
    // The id can be read back from the handle by subtracting the base, which process_image_name
    // relies on.
    const ProcessHandle handle = kProcessHandleBase + process_id;
    // Opening one process twice stores the same value twice, and each opening needs its own
    // close_handle.
    open_handles_.push_back(handle);
    return handle;
}

bool FakePlatform::process_image_name(ProcessHandle process, char* buffer, std::uint32_t& size) {
    KORVEL_FAKE_CALL("QueryFullProcessImageNameA",
                     hex(static_cast<unsigned>(process)) + ", 0, " + std::to_string(size));
    const bool opened = std::find(open_handles_.begin(), open_handles_.end(), process) != open_handles_.end();
    // The subtraction is made for a handle that is open; for others the id would mean nothing. An
    // open handle whose process has no open window left finds no owner and fails below.
    Window* owner = opened ? process_window(static_cast<std::uint32_t>(process - kProcessHandleBase)) : nullptr;
    // Like Windows: a path that does not fit with its terminator is an error, and the
    // buffer is then not to be read.
    if (failing || owner == nullptr || owner->image_path.size() >= size) {
        fill_unset(buffer, size);
        return false;
    }
    std::memcpy(buffer, owner->image_path.c_str(), owner->image_path.size() + 1);
    // On entry size is the room with the terminator, on success it becomes the length without it.
    // A path of 8 characters needs 9 on entry and leaves 8; a failed call leaves size unchanged.
    size = static_cast<std::uint32_t>(owner->image_path.size());
    return true;
}

bool FakePlatform::close_handle(KernelHandle handle) {
    KORVEL_FAKE_CALL("CloseHandle", hex(static_cast<unsigned>(handle)));
    // Even a CloseHandle that reports failure leaves the handle closed: it is not retried.
    auto file = std::find(open_files_.begin(), open_files_.end(), handle);
    // Files are looked up before processes, so the two kinds must not share a handle value, or
    // closing a process handle would close the file instead.
    if (file != open_files_.end()) {
        open_files_.erase(file);
        // Both records of the file go together; otherwise file_identity would still answer for a
        // closed handle.
        file_of_handle_.erase(handle);
        return !failing;
    }
    auto found = std::find(open_handles_.begin(), open_handles_.end(), handle);
    // A handle that was not opened, or was closed before, gives false, which is how a double close
    // shows.
    if (found == open_handles_.end()) return false;
    open_handles_.erase(found);
    return !failing;
}

namespace {

// A UTF-16 text for the call log: ASCII as it is, anything else as \uXXXX.
std::string logged(const char16_t* text) {
    std::string out;
    for (; *text != u'\0'; ++text) {
        if (*text >= 0x20 && *text < 0x7F) {
            out += static_cast<char>(*text);
        } else {
            // The escape takes six characters and the terminator, seven of the eight. A character
            // outside the basic plane is logged as its two surrogates, one code after the other.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(*text));
            out += code;
        }
    }
    return out;
}

// Changes a to z alone, so accented letters that differ in case count as different characters.
char16_t upper_case(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool same_ignoring_case(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (upper_case(a[at]) != upper_case(b[at])) return false;
    }
    return true;
}

// Copies text and its terminator into buffer when it fits: its length; else the size needed.
std::uint32_t give_path(const std::u16string& text, char16_t* buffer, std::uint32_t size) {
    // The caller tells the two outcomes apart by comparing the result with size. A text of 8 with
    // a size of 8 gives 9 and leaves the buffer untouched; with a size of 9 it is copied and gives
    // 8.
    if (text.size() >= size) return static_cast<std::uint32_t>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return static_cast<std::uint32_t>(text.size());
}

}  // namespace

FileHandle FakePlatform::open_file_for_identity(const char* path) {
    KORVEL_FAKE_CALL("CreateFileA", std::string(path) + ", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, "
                                    "NULL, OPEN_EXISTING, 0, NULL");
    if (failing) return kNoFileHandle;
    // Paths are compared as text, without regard to case. Two listed paths may carry the same
    // identity, which is how a test describes one file reached under two names.
    for (const auto& [listed, identity] : file_identities) {
        if (!equal_ignoring_case(listed.c_str(), path)) continue;
        // A new number for every opening, even of the same path, so a handle that was closed does
        // not come back to life.
        const FileHandle handle = next_file_++;
        open_files_.push_back(handle);
        file_of_handle_[handle] = identity;
        return handle;
    }
    return kNoFileHandle;
}

bool FakePlatform::file_identity(FileHandle file, FileIdentity& identity) {
    KORVEL_FAKE_CALL("GetFileInformationByHandle", hex(static_cast<unsigned>(file)));
    // Works on handles that are still open, so the identity must be read before close_handle.
    const auto found = file_of_handle_.find(file);
    if (failing || found == file_of_handle_.end()) {
        fill_unset(&identity, sizeof identity);
        return false;
    }
    identity = found->second;
    return true;
}

int FakePlatform::ansi_to_wide(const char* text, char16_t* buffer, int size) {
    KORVEL_FAKE_CALL("MultiByteToWideChar", std::string("CP_ACP, MB_ERR_INVALID_CHARS, ") + text + ", -1, " +
                                                std::to_string(size));
    std::u16string wide;
    bool valid = !failing;
    for (const char* c = text; valid && *c != '\0';) {
        // The cast matters where char is signed: a byte such as 0xE9 would be negative and pass
        // for ASCII.
        if (static_cast<unsigned char>(*c) < 0x80) {
            wide += static_cast<char16_t>(*c++);
            continue;
        }
        // A byte outside ASCII is invalid until an entry in ansi_characters matches at this place.
        // One that matches none fails the whole conversion, as MB_ERR_INVALID_CHARS asks.
        valid = false;
        for (const auto& [bytes, character] : ansi_characters) {
            // An entry may be several bytes long, as in a double-byte code page, and is skipped as
            // a whole. It must hold at least one byte, or c would not move on.
            if (std::strncmp(c, bytes.c_str(), bytes.size()) == 0) {
                wide += character;
                c += bytes.size();
                valid = true;
                break;
            }
        }
    }
    if (!valid || static_cast<int>(wide.size()) >= size) {
        // size counts UTF-16 units, while fill_unset takes bytes.
        fill_unset(buffer, static_cast<std::size_t>(size) * sizeof(char16_t));
        return 0;
    }
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = u'\0';
    // The count includes the terminator, as it does when the length passed is -1: "ab" needs a
    // size of 3 and returns 3.
    return static_cast<int>(wide.size() + 1);
}

std::uint32_t FakePlatform::full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    KORVEL_FAKE_CALL("GetFullPathNameW", logged(path) + ", " + std::to_string(size));
    if (failing) {
        fill_unset(buffer, size * sizeof(char16_t));
        return 0;
    }
    // The path comes back as it was given: a relative one is not completed, so tests should pass
    // full paths.
    return give_path(path, buffer, size);
}

std::uint32_t FakePlatform::long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    KORVEL_FAKE_CALL("GetLongPathNameW", logged(path) + ", " + std::to_string(size));
    if (failing) {
        fill_unset(buffer, size * sizeof(char16_t));
        return 0;
    }
    // The whole path is looked up, not one folder at a time. A path without an entry is its own
    // long form.
    for (const auto& [short_path, long_path] : long_paths) {
        if (same_ignoring_case(short_path, path)) return give_path(long_path, buffer, size);
    }
    return give_path(path, buffer, size);
}

bool FakePlatform::same_text_ignoring_case(const char16_t* a, const char16_t* b) {
    KORVEL_FAKE_CALL("CompareStringOrdinal", logged(a) + ", -1, " + logged(b) + ", -1, TRUE");
    // A failed comparison gives false, the same as two texts that differ.
    return !failing && same_ignoring_case(a, b);
}

KeyboardLayout FakePlatform::keyboard_layout(std::uint32_t thread) {
    KORVEL_FAKE_CALL("GetKeyboardLayout", hex(thread));
    if (failing) return 0;
    auto listed = thread_layouts.find(thread);
    // A thread the test has not listed types on the US layout.
    return listed == thread_layouts.end() ? kUsLayout : listed->second;
}

std::int16_t FakePlatform::key_for_character(char character, KeyboardLayout layout) {
    // Through unsigned char, so that a character such as 0xE9 is logged as 0xE9 and not
    // sign-extended to 0xFFFFFFE9.
    KORVEL_FAKE_CALL("VkKeyScanExA", hex(static_cast<unsigned char>(character)) + ", " +
                                         hex(static_cast<unsigned>(layout)));
    if (failing) return -1;
    auto listed = layout_keys.find(layout);
    // A table in layout_keys replaces the built-in keys altogether: a character missing from it
    // has no key, even when the layout is the US one.
    if (listed != layout_keys.end()) {
        auto key = listed->second.find(character);
        return key == listed->second.end() ? -1 : key->second;
    }
    return layout == kUsLayout ? us_key_for_character(character) : -1;
}

namespace {

// The Japanese (JIS) keyboard's keys other than the letters and the blank, as Windows' layout
// gives them (and Wine's under an X server set to `setxkbmap jp`): without and with Shift.
struct JisKeyCap {
    std::uint8_t key;
    const char* plain;
    const char* shifted;
};
// The caps are strings so that a key can give no text, as 0 with Shift does. The backslash stands
// on two keys, 0xDC and 0xE2, so a character does not lead back to a single key.
constexpr JisKeyCap kJisKeyCaps[] = {
    {'1', "1", "!"}, {'2', "2", "\""}, {'3', "3", "#"}, {'4', "4", "$"},  {'5', "5", "%"},
    {'6', "6", "&"}, {'7', "7", "'"},   {'8', "8", "("}, {'9', "9", ")"},  {'0', "0", ""},
    {0xBD, "-", "="}, {0xDE, "^", "~"}, {0xDC, "\\", "|"}, {0xC0, "@", "`"}, {0xDB, "[", "{"},
    {0xBB, ";", "+"}, {0xBA, ":", "*"}, {0xDD, "]", "}"},  {0xBC, ",", "<"}, {0xBE, ".", ">"},
    {0xBF, "/", "?"}, {0xE2, "\\", "_"},
};

std::string jis_key_text(std::uint8_t key, bool shift) {
    // Virtual-key codes of letters are their ASCII capitals, so without Shift 'A' - 'A' + 'a'
    // gives 'a'. Caps Lock is not taken into account.
    if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(shift ? key : key - 'A' + 'a'));
    if (key == ' ') return " ";
    for (const JisKeyCap& cap : kJisKeyCaps) {
        if (cap.key == key) return shift ? cap.shifted : cap.plain;
    }
    return "";
}

}  // namespace

std::string FakePlatform::to_unicode_ex(std::uint8_t key, bool shift, KeyboardLayout layout) {
    // This method skips KORVEL_FAKE_CALL, so it leaves no entry in calls and cannot be failed or
    // hooked; the layouts asked for are kept here instead.
    key_text_layouts.push_back(layout);
    const auto changed = key_texts.find(layout);
    if (changed != key_texts.end()) {
        // One changed key overrides the built-in answer for that key and Shift state; the layout's
        // other keys go on to the rules below.
        const auto one = changed->second.find({key, shift});
        if (one != changed->second.end()) return one->second;
    }
    // The low 16 bits of a layout handle are its language, so layouts of this language count
    // whatever their upper half says.
    if ((layout & 0xFFFF) == 0x0411) return jis_key_text(key, shift);
    if (layout != kUsLayout) return "";
    const char text = windows_model::us_key_text(key, shift);
    // A 0 means the key gives no text; it becomes an empty string and not a string holding a null
    // character.
    return text != 0 ? std::string(1, text) : std::string();
}

void FakePlatform::sleep(std::uint32_t milliseconds) {
    KORVEL_FAKE_CALL("Sleep", std::to_string(milliseconds));
    // Returns at once and moves this clock on, even when the call is set to fail. bit_blt passes
    // the clock to screen, so a picture can change as the tested code waits.
    slept += milliseconds;
}

// The handle comes from the module's place in system_modules: the first gets kFirstModule, the
// third 0x02000000 more. Changing the table while handles are held would make them point at other
// modules.
ModuleHandle FakePlatform::module_handle(const std::string& file_name) const {
    ModuleHandle handle = kFirstModule;
    for (const auto& module : system_modules) {
        if (equal_ignoring_case(module.first, file_name)) return handle;
        handle += 0x01000000;
    }
    return 0;
}

ProcedureAddress FakePlatform::function_address(const std::string& file_name, const std::string& function) const {
    for (const auto& [name, exports] : system_modules) {
        if (!equal_ignoring_case(name, file_name)) continue;
        for (std::size_t i = 0; i < exports.size(); ++i) {
            // The second export of a module lies 0x2000 above its handle, so no function shares
            // the module's own address. Export names are compared exactly, file names without
            // regard to case.
            if (exports[i] == function) return module_handle(name) + 0x1000 * (i + 1);
        }
    }
    return 0;
}

bool FakePlatform::loaded_function(ProcedureAddress function, std::string& name) const {
    for (const auto& [file_name, exports] : system_modules) {
        // Skipping modules that are not loaded makes an address kept after free_library stop
        // working, as it would in a real process.
        if (loaded.count(module_handle(file_name)) == 0) continue;
        for (const std::string& exported : exports) {
            if (function_address(file_name, exported) == function) {
                name = exported;
                return true;
            }
        }
    }
    return false;
}

ModuleHandle FakePlatform::load_library(const char* file_name, std::uint32_t flags) {
    KORVEL_FAKE_CALL("LoadLibraryExA", std::string(file_name) + ", " + hex(flags));
    if (failing) {
        last_error_ = injected_error;
        return 0;
    }
    const std::string name = file_name;
    std::string found;
    if (flags == kLoadLibrarySearchSystem32) {
        // Acts as a Windows that does not know the search flag and rejects it as a bad parameter,
        // so a test can drive the caller to its other way of loading.
        if (!search_system32) {
            last_error_ = kErrorInvalidParameter;
            return 0;
        }
        // With this flag a bare file name is accepted; one with a folder leaves found empty and
        // ends as kModuleNotFound.
        if (name.find('\\') == std::string::npos && name.find('/') == std::string::npos) found = name;
    } else if (flags == 0 || flags == kLoadWithAlteredSearchPath) {
        // Ends the folder with exactly one backslash when system_folder has one or none; the test
        // for an empty text must come first, since back() needs a character.
        const std::string folder =
            !system_folder.empty() && system_folder.back() == '\\' ? system_folder : system_folder + "\\";
        // Here the name must be a full path straight into the system folder. With
        // C:\windows\system32 as the folder, C:\windows\system32\gdi32.dll leaves gdi32.dll, while
        // a bare gdi32.dll or a file in a subfolder is not found.
        if (name.size() > folder.size() && equal_ignoring_case(name.substr(0, folder.size()), folder) &&
            name.find('\\', folder.size()) == std::string::npos) {
            found = name.substr(folder.size());
        }
    }
    for (const auto& module : system_modules) {
        if (!found.empty() && equal_ignoring_case(module.first, found)) {
            const ModuleHandle handle = module_handle(module.first);
            // Counts loads, as Windows does: a module loaded twice needs two calls of
            // free_library.
            ++loaded[handle];
            return handle;
        }
    }
    last_error_ = kModuleNotFound;
    return 0;
}

std::uint32_t FakePlatform::last_error() {
    KORVEL_FAKE_CALL("GetLastError", "");
    // Reading the error does not clear it, and a later success does not either, so it has a
    // meaning right after a failed call.
    return failing ? 0 : last_error_;
}

std::uint32_t FakePlatform::system_directory(char* buffer, std::uint32_t size) {
    KORVEL_FAKE_CALL("GetSystemDirectoryA", std::to_string(size));
    if (failing) {
        fill_unset(buffer, size);
        last_error_ = injected_error;
        return 0;
    }
    // As Windows: when the path does not fit, the size it needs and the buffer untouched.
    if (system_folder.size() >= size) return static_cast<std::uint32_t>(system_folder.size() + 1);
    std::memcpy(buffer, system_folder.c_str(), system_folder.size() + 1);
    return static_cast<std::uint32_t>(system_folder.size());
}

ProcedureAddress FakePlatform::procedure_address(ModuleHandle module, const char* name) {
    KORVEL_FAKE_CALL("GetProcAddress", hex(static_cast<unsigned>(module)) + ", " + name);
    // A module that exists in the table but was not loaded has no addresses to give.
    if (failing || loaded.count(module) == 0) return 0;
    for (const auto& module_file : system_modules) {
        if (module_handle(module_file.first) == module) return function_address(module_file.first, name);
    }
    return 0;
}

bool FakePlatform::free_library(ModuleHandle module) {
    KORVEL_FAKE_CALL("FreeLibrary", hex(static_cast<unsigned>(module)));
    auto found = loaded.find(module);
    if (failing || found == loaded.end()) return false;
    // The entry goes away at zero, because the other methods take its mere presence as a sign that
    // the module is loaded.
    if (--found->second == 0) loaded.erase(found);
    return true;
}

// The timer functions answer only when called through their own address in a loaded module;
// anything else is a call into nowhere, which the test then sees as TIMERR_NOCANDO.
std::uint32_t FakePlatform::time_begin_period(ProcedureAddress function, std::uint32_t milliseconds) {
    KORVEL_FAKE_CALL("timeBeginPeriod", std::to_string(milliseconds));
    std::string name;
    // The address must belong to this very function: that of another export of the same module is
    // refused too.
    if (failing || !loaded_function(function, name) || name != "timeBeginPeriod") return kTimerNoCanDo;
    // Counts the requests still open, so a test can check that it is back at 0. The milliseconds
    // are logged but not matched between begin and end.
    ++timer_periods;
    return kTimerNoError;
}

std::uint32_t FakePlatform::time_end_period(ProcedureAddress function, std::uint32_t milliseconds) {
    KORVEL_FAKE_CALL("timeEndPeriod", std::to_string(milliseconds));
    std::string name;
    // An end without a begin is refused, which keeps the count from falling below zero.
    if (failing || !loaded_function(function, name) || name != "timeEndPeriod" || timer_periods == 0) {
        return kTimerNoCanDo;
    }
    --timer_periods;
    return kTimerNoError;
}

}  // namespace korvel::testing

namespace korvel::testing {

// The functions that the drawing calls below reach by address. GetDC and ReleaseDC are not among
// them, since user32 exports those, and screen_dc and release_screen_dc take no address.
const std::vector<std::string> FakePlatform::kGdi32Exports = {
    "CreateCompatibleDC", "CreateCompatibleBitmap", "SelectObject", "BitBlt", "GetDIBits", "DeleteObject", "DeleteDC"};

// Needs both a loaded module and the right name, so calling BitBlt through the address of
// SelectObject fails.
bool FakePlatform::gdi_function(ProcedureAddress function, const char* name) const {
    std::string found;
    return loaded_function(function, found) && found == name;
}

DeviceContext FakePlatform::screen_dc() {
    KORVEL_FAKE_CALL("GetDC", "NULL");
    // One screen context at a time: a second request before the release fails, which brings a
    // missing release to light.
    if (failing || screen_taken_) return 0;
    screen_taken_ = true;
    // The count covers the screen context, memory contexts and bitmaps together. It is back where
    // it began when everything taken has been given back.
    ++gdi_objects;
    return kScreenDc;
}

bool FakePlatform::release_screen_dc(DeviceContext dc) {
    KORVEL_FAKE_CALL("ReleaseDC", "NULL, " + hex(static_cast<unsigned>(dc)));
    if (failing || dc != kScreenDc || !screen_taken_) return false;
    screen_taken_ = false;
    --gdi_objects;
    return true;
}

DeviceContext FakePlatform::create_compatible_dc(ProcedureAddress function, DeviceContext dc) {
    KORVEL_FAKE_CALL("CreateCompatibleDC", hex(static_cast<unsigned>(dc)));
    if (failing || !gdi_function(function, "CreateCompatibleDC") || dc != kScreenDc || !screen_taken_) return 0;
    const DeviceContext made = next_dc_++;
    // A new memory context starts with the stock bitmap, which select_object hands back on the
    // first selection so that the caller can restore it later.
    memory_dcs_[made] = kStockBitmap;
    ++gdi_objects;
    return made;
}

GdiObject FakePlatform::create_compatible_bitmap(ProcedureAddress function, DeviceContext dc, int width,
                                                 int height) {
    KORVEL_FAKE_CALL("CreateCompatibleBitmap",
                     hex(static_cast<unsigned>(dc)) + ", " + std::to_string(width) + ", " + std::to_string(height));
    // The bitmap must be made from the screen's context. On Windows a fresh memory context would
    // give a monochrome one.
    if (failing || !gdi_function(function, "CreateCompatibleBitmap") || dc != kScreenDc || width <= 0 ||
        height <= 0) {
        return 0;
    }
    const GdiObject made = next_bitmap_++;
    Bitmap& bitmap = bitmaps_[made];
    bitmap.width = width;
    bitmap.height = height;
    // The cast comes before the multiplication, so the product is worked out in size_t and not in
    // int. The bitmap starts out black.
    bitmap.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    ++gdi_objects;
    return made;
}

GdiObject FakePlatform::select_object(ProcedureAddress function, DeviceContext dc, GdiObject object) {
    KORVEL_FAKE_CALL("SelectObject", hex(static_cast<unsigned>(dc)) + ", " + hex(static_cast<unsigned>(object)));
    auto context = memory_dcs_.find(dc);
    if (failing || !gdi_function(function, "SelectObject") || context == memory_dcs_.end()) return 0;
    auto bitmap = bitmaps_.find(object);
    // The stock bitmap has no entry in bitmaps_, so it is let through by value. As on Windows, a
    // bitmap selected into one context cannot be selected into another.
    if (object != kStockBitmap && (bitmap == bitmaps_.end() || (bitmap->second.selected_into != 0 &&
                                                                 bitmap->second.selected_into != dc))) {
        return 0;
    }
    const GdiObject before = context->second;
    // The old bitmap is released before the new one is marked. When both are the same bitmap, the
    // reverse order would leave it marked as free while it is still selected.
    if (auto old = bitmaps_.find(before); old != bitmaps_.end()) old->second.selected_into = 0;
    if (bitmap != bitmaps_.end()) bitmap->second.selected_into = dc;
    context->second = object;
    return before;
}

bool FakePlatform::bit_blt(ProcedureAddress function, DeviceContext destination, int width, int height,
                           DeviceContext source, int x, int y) {
    KORVEL_FAKE_CALL("BitBlt", hex(static_cast<unsigned>(destination)) + ", 0, 0, " + std::to_string(width) + ", " +
                                   std::to_string(height) + ", " + hex(static_cast<unsigned>(source)) + ", " +
                                   std::to_string(x) + ", " + std::to_string(y) + ", SRCCOPY");
    // The picture goes into whatever bitmap the destination holds, so select_object must come
    // before this call.
    auto context = memory_dcs_.find(destination);
    if (failing || !gdi_function(function, "BitBlt") || context == memory_dcs_.end() || source != kScreenDc ||
        !screen_taken_) {
        return false;
    }
    auto bitmap = bitmaps_.find(context->second);
    if (bitmap == bitmaps_.end()) return true;  // the stock bitmap of one pixel takes nothing
    Bitmap& target = bitmap->second;
    // Copies no further than the bitmap reaches: a width of 100 into a bitmap 80 wide fills 80
    // columns and still succeeds.
    for (int row = 0; row < height && row < target.height; ++row) {
        for (int column = 0; column < width && column < target.width; ++column) {
            // A pixel past the 32-bit range of screen coordinates lies on no screen: black.
            const std::int64_t screen_x = std::int64_t{x} + column;
            const std::int64_t screen_y = std::int64_t{y} + row;
            const bool on_a_screen = screen_x <= INT32_MAX && screen_y <= INT32_MAX;
            // Without a screen function the picture is black. The time slept so far goes along
            // with the point, and the mask clears the top byte, which holds no colour.
            target.pixels[static_cast<std::size_t>(row) * target.width + column] =
                screen && on_a_screen ? screen(static_cast<int>(screen_x), static_cast<int>(screen_y), slept) &
                                            0x00FFFFFFu
                                      : 0;
        }
    }
    return true;
}

int FakePlatform::dib_bits(ProcedureAddress function, DeviceContext dc, GdiObject bitmap, int width, int height,
                           std::uint32_t* pixels) {
    KORVEL_FAKE_CALL("GetDIBits", hex(static_cast<unsigned>(dc)) + ", " + hex(static_cast<unsigned>(bitmap)) +
                                      ", 0, " + std::to_string(height));
    auto found = bitmaps_.find(bitmap);
    // GetDIBits wants a bitmap that is not selected into any context, so the caller first has to
    // select the old one back. The width must match exactly, since the rows are copied without a
    // gap.
    if (failing || !gdi_function(function, "GetDIBits") || memory_dcs_.count(dc) == 0 || found == bitmaps_.end() ||
        found->second.selected_into != 0 || width != found->second.width) {
        return 0;
    }
    // A bitmap of 50 rows asked for 80 gives 50, and the caller's pixels beyond those rows stay
    // untouched. The buffer needs room for rows times width values.
    const int rows = height < found->second.height ? height : found->second.height;
    std::copy(found->second.pixels.begin(), found->second.pixels.begin() + static_cast<std::ptrdiff_t>(rows) * width,
              pixels);
    return rows;
}

bool FakePlatform::delete_object(ProcedureAddress function, GdiObject object) {
    KORVEL_FAKE_CALL("DeleteObject", hex(static_cast<unsigned>(object)));
    auto found = bitmaps_.find(object);
    // Refused while the bitmap is still selected, so it must first be replaced through
    // select_object or its context deleted. The stock bitmap is not in bitmaps_ and cannot be
    // deleted here.
    if (failing || !gdi_function(function, "DeleteObject") || found == bitmaps_.end() ||
        found->second.selected_into != 0) {
        return false;
    }
    bitmaps_.erase(found);
    --gdi_objects;
    return true;
}

bool FakePlatform::delete_dc(ProcedureAddress function, DeviceContext dc) {
    KORVEL_FAKE_CALL("DeleteDC", hex(static_cast<unsigned>(dc)));
    auto found = memory_dcs_.find(dc);
    if (failing || !gdi_function(function, "DeleteDC") || found == memory_dcs_.end()) return false;
    // Deleting the context frees its bitmap. Otherwise the bitmap would stay tied to a context
    // that is gone, delete_object would refuse it and gdi_objects would not come back down.
    if (auto bitmap = bitmaps_.find(found->second); bitmap != bitmaps_.end()) bitmap->second.selected_into = 0;
    memory_dcs_.erase(found);
    --gdi_objects;
    return true;
}

}  // namespace korvel::testing
