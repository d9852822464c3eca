// A scripted, recording stand-in for the operating system.
//
// Tests set up what the launcher will find (its path, profile files, windows, the
// foreground window, key states, metrics), run the launcher's code against it, and then
// compare the whole log of calls it made. Any call can be made to fail on its Nth use,
// once or from then on, and actions can be hooked onto the Nth use of a call to change
// the scene mid-run (the foreground moving away, a window closing).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel::testing {

class FakePlatform final : public Platform {
public:
    struct Window {
        WindowHandle handle = kNoWindow;
        std::string title;
        std::uint32_t style = 0;
        WindowRect rect;
        bool open = true;
        // The executable of the process that owns the window.
        std::string image_path = "C:\\Games\\Game\\BF2.exe";
        // Whether the window's thread takes messages (SendMessageTimeoutA gets an answer).
        bool answers = true;
        // Always-on-top (WS_EX_TOPMOST): above every window that is not, whatever is raised.
        bool topmost = false;
        // The window this one is a child of (kNoWindow for a top-level window). Children are
        // not enumerated; a press on one reaches it, and GetAncestor(GA_ROOT) gives its
        // top-level window. Its rectangle is in screen coordinates like every other.
        WindowHandle parent = kNoWindow;
    };

    // --- The scene -------------------------------------------------------------------
    std::string command_line = "\"C:\\Games\\Game\\korvel.exe\" ";
    ModuleHandle module = 0x00400000;
    std::string module_path = "C:\\Games\\Game\\korvel.exe";
    // Profile files by path (matched without regard to case), their raw bytes.
    std::map<std::string, std::string> files;
    // In Z order, the top first: EnumWindows reports the top-level ones in this order, and
    // WindowFromPoint answers the first visible (WS_VISIBLE) open window whose rectangle holds
    // the point, an always-on-top one before any other, then the first such child of it
    // (and of that child ...). Raising a window moves it up the list to the top of its band.
    // These are the stacking model's rules (platform/model/window_stack.h).
    std::vector<Window> windows;
    WindowHandle foreground = kNoWindow;
    bool grant_foreground = true;  // SetForegroundWindow brings an open window to the front
    // Whether bringing a window to the front also raises it, as on Windows. Under Wine without
    // a virtual desktop it does not: the window gets the foreground and stays below others.
    bool foreground_raises = true;
    // What WindowFromPoint answers where no window lies: the desktop's own window.
    static constexpr WindowHandle kDesktopWindow = 0x10010;
    std::map<int, int> metrics = {{4, 18}, {32, 3}, {33, 5}};
    std::map<int, std::int16_t> key_states;  // GetKeyState by virtual key; 0 when absent
    int cursor_x = 0;
    int cursor_y = 0;
    // GetWindowThreadProcessId by window; an open window not listed is owned by thread
    // 0x1000 + its handle.
    std::map<WindowHandle, std::uint32_t> window_threads;
    // The process that owns each window; an open window not listed belongs to process
    // 0x2000 + its handle. OpenProcess opens a process that owns an open window, as handle
    // 0x3000 + the process id.
    std::map<WindowHandle, std::uint32_t> window_processes;
    static constexpr ProcessHandle kProcessHandleBase = 0x3000;
    // Which file each path names (CreateFileA matches paths without regard to case, and only
    // a path listed here opens): two paths of one file are two entries with the same identity,
    // as a short (8.3) name, a "\\?\" form or another drive letter for the same folder are
    // on Windows. The game of the default scene is listed.
    std::map<std::string, FileIdentity> file_identities = {{"C:\\Games\\Game\\BF2.exe", {0x1D00, 0, 0x42}}};
    // What GetLongPathNameW makes of a full path (matched without regard to case); a path not
    // listed is its own long path. GetFullPathNameW gives every path back as it is.
    std::map<std::u16string, std::u16string> long_paths;
    // MultiByteToWideChar(CP_ACP) for the bytes 0x80 and up: the text each sequence stands
    // for; a byte no sequence begins is no text of the code page. ASCII is itself.
    std::map<std::string, char16_t> ansi_characters;
    // File handles opened and not yet closed.
    const std::vector<FileHandle>& open_file_handles() const { return open_files_; }
    static constexpr FileHandle kFirstFileHandle = 0xF100;

    // GetGUIThreadInfo by thread: its focus and active windows. A thread not listed has the
    // foreground window as both when that window is the thread's own, neither otherwise.
    // Thread 0 is the foreground window's thread, as on Windows.
    std::map<std::uint32_t, GuiThreadInfo> gui_threads;
    // GetKeyboardLayout by thread; a thread not listed has the US layout.
    std::map<std::uint32_t, KeyboardLayout> thread_layouts;
    // VkKeyScanExA answers by layout and character; the US layout answers as Windows' own,
    // any other layout only what is listed here (-1 otherwise).
    std::map<KeyboardLayout, std::map<char, std::int16_t>> layout_keys;
    static constexpr KeyboardLayout kUsLayout = 0x04090409;
    // ToUnicodeEx as the tools ask it (platform/tools/key_text.h: to_unicode_ex): the text of a
    // key with or without Shift. A layout whose language is 0x0411 answers as Windows' Japanese
    // (JIS) keyboard, the US layout as the US keyboard model, any other gives nothing; key_texts
    // changes single keys of a layout (by key and Shift). Not in the call log: the layout of each
    // question goes to key_text_layouts.
    std::map<KeyboardLayout, std::map<std::pair<std::uint8_t, bool>, std::string>> key_texts;
    std::vector<KeyboardLayout> key_text_layouts;
    std::string to_unicode_ex(std::uint8_t key, bool shift, KeyboardLayout layout);
    // The system folder (GetSystemDirectoryA), and the modules that lie in it, by file name
    // (matched without regard to case) with the functions they export. LoadLibraryExA loads
    // one by its bare name with LOAD_LIBRARY_SEARCH_SYSTEM32, or by its full path in the
    // system folder; anything else is not found (ERROR_MOD_NOT_FOUND). Without
    // search_system32, as on Windows 7 without KB2533623, the flag is refused with
    // ERROR_INVALID_PARAMETER.
    std::string system_folder = "C:\\windows\\system32";
    std::map<std::string, std::vector<std::string>> system_modules = {
        {"winmm.dll", {"timeBeginPeriod", "timeEndPeriod"}}};
    bool search_system32 = true;
    // The error a failed LoadLibraryExA or GetSystemDirectoryA made by fail_call leaves.
    std::uint32_t injected_error = 5;  // ERROR_ACCESS_DENIED
    static constexpr std::uint32_t kModuleNotFound = 126;  // ERROR_MOD_NOT_FOUND
    static constexpr std::uint32_t kTimerNoCanDo = 97;     // TIMERR_NOCANDO
    // The handles of loaded modules and the addresses of their functions.
    static constexpr ModuleHandle kFirstModule = 0x70000000;
    ModuleHandle module_handle(const std::string& file_name) const;
    ProcedureAddress function_address(const std::string& file_name, const std::string& function) const;

    // The screen, for screen capture: the colour (0x00RRGGBB) each screen pixel shows, given
    // how long the run has slept so far (slept, the sum of every Sleep); black without it.
    // A scripted screen changes after set delays measured in that time.
    std::function<std::uint32_t(int x, int y, std::uint64_t slept)> screen;
    std::uint64_t slept = 0;
    // What gdi32.dll exports for screen capture; a test puts it into system_modules.
    static const std::vector<std::string> kGdi32Exports;
    // The device contexts and bitmaps the capture calls give: the screen's, then memory ones
    // and bitmaps numbered up from these, and the bitmap a new memory context holds.
    static constexpr DeviceContext kScreenDc = 0xDC00;
    static constexpr DeviceContext kFirstMemoryDc = 0xDC01;
    static constexpr GdiObject kFirstBitmap = 0xB101;
    static constexpr GdiObject kStockBitmap = 0xB100;
    // Device contexts and bitmaps made and not yet given back (the screen's counts as one).
    int gdi_objects = 0;

    // --- The record ------------------------------------------------------------------
    // Every call in order, as "Name(arguments)"; see each method for its form.
    std::vector<std::string> calls;
    // Command lines passed to CreateProcessA.
    std::vector<std::string> started;
    // Modules loaded and not yet freed, by handle, each with how often it was loaded.
    std::map<ModuleHandle, int> loaded;
    // The timer periods asked for and not yet handed back.
    int timer_periods = 0;

    // The calls whose names are listed, in order, e.g. only({"SetCursorPos", "mouse_event"}).
    std::vector<std::string> only(const std::vector<std::string>& names) const;
    // How many times the named call was made.
    int count(const std::string& name) const;
    // Process handles opened and not yet closed.
    const std::vector<ProcessHandle>& open_process_handles() const { return open_handles_; }

    // --- Scripting -------------------------------------------------------------------
    // Runs action right after the nth (1-based) call of the named function has been made.
    void after_call(const std::string& name, int nth, std::function<void()> action);
    // Makes the nth (1-based) call of the named function fail, and every later one too when
    // from_then_on is set. A failing call fills the caller's output buffer (text, path or
    // rectangle) with kUnsetByte, unterminated, as if it were memory nobody had written: a
    // caller that reads it after a failure sees garbage and runs past its end.
    void fail_call(const std::string& name, int nth, bool from_then_on = false);
    static constexpr unsigned char kUnsetByte = 0xCD;
    // A window that closes: its rectangle, style and title can no longer be read, and it
    // loses the foreground.
    void close_window(WindowHandle window);
    Window* find_window(WindowHandle window);
    // The top-level window a press at (x, y) reaches now (kDesktopWindow where none lies), as
    // the scene stands; not recorded as a call.
    WindowHandle top_level_at(int x, int y) const;
    // The window itself a press at (x, y) reaches now, a child window where one lies there
    // (kDesktopWindow where no window lies); not recorded as a call.
    WindowHandle deepest_at(int x, int y) const;
    // Whether a press or a key on window reaches the game window's own program: window is the
    // game window, or a child window of it (at any depth) of the same process; not recorded.
    bool is_of_window(WindowHandle window, WindowHandle game_window) const;

    // The scan code MapVirtualKeyA gives for a key: US keyboard set 1, as Wine maps it
    // (platform/model/us_keyboard.h, shared with korvel-explain).
    static std::uint32_t us_scan_code(std::uint32_t key);
    // What VkKeyScanExA gives on the US layout.
    static std::int16_t us_key_for_character(char character);

    // --- Platform --------------------------------------------------------------------
    const char* process_command_line() override;
    ModuleHandle own_module() override;
    std::uint32_t module_file_name(ModuleHandle module, char* buffer, std::uint32_t size) override;
    std::uint32_t profile_string(const char* section, const char* key, const char* default_value, char* buffer,
                                 std::uint32_t size, const char* path) override;
    bool create_process(char* command_line) override;
    bool enum_windows(WindowVisitor visitor, void* context) override;
    int window_text(WindowHandle window, char* buffer, int size) override;
    bool restore_window(WindowHandle window) override;
    bool window_answers(WindowHandle window, std::uint32_t timeout) override;
    bool set_foreground_window(WindowHandle window) override;
    bool raise_window(WindowHandle window) override;
    WindowHandle window_from_point(int x, int y) override;
    WindowHandle root_window(WindowHandle window) override;
    WindowHandle foreground_window() override;
    std::uint32_t window_style(WindowHandle window) override;
    bool window_rect(WindowHandle window, WindowRect& rect) override;
    int system_metric(SystemMetric metric) override;
    bool set_cursor_pos(int x, int y) override;
    void mouse_event(MouseButton button) override;
    void keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) override;
    std::uint32_t map_virtual_key(std::uint32_t key) override;
    std::int16_t key_state(int key) override;
    std::uint32_t window_thread(WindowHandle window, std::uint32_t* process_id) override;
    bool gui_thread_info(std::uint32_t thread, GuiThreadInfo& info) override;
    ProcessHandle open_process(std::uint32_t process_id) override;
    bool process_image_name(ProcessHandle process, char* buffer, std::uint32_t& size) override;
    bool close_handle(KernelHandle handle) override;
    FileHandle open_file_for_identity(const char* path) override;
    bool file_identity(FileHandle file, FileIdentity& identity) override;
    int ansi_to_wide(const char* text, char16_t* buffer, int size) override;
    std::uint32_t full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    std::uint32_t long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    bool same_text_ignoring_case(const char16_t* a, const char16_t* b) override;
    KeyboardLayout keyboard_layout(std::uint32_t thread) override;
    std::int16_t key_for_character(char character, KeyboardLayout layout) override;
    void sleep(std::uint32_t milliseconds) override;
    ModuleHandle load_library(const char* file_name, std::uint32_t flags) override;
    std::uint32_t last_error() override;
    std::uint32_t system_directory(char* buffer, std::uint32_t size) override;
    ProcedureAddress procedure_address(ModuleHandle module, const char* name) override;
    bool free_library(ModuleHandle module) override;
    std::uint32_t time_begin_period(ProcedureAddress function, std::uint32_t milliseconds) override;
    std::uint32_t time_end_period(ProcedureAddress function, std::uint32_t milliseconds) override;
    DeviceContext screen_dc() override;
    bool release_screen_dc(DeviceContext dc) override;
    DeviceContext create_compatible_dc(ProcedureAddress function, DeviceContext dc) override;
    GdiObject create_compatible_bitmap(ProcedureAddress function, DeviceContext dc, int width, int height) override;
    GdiObject select_object(ProcedureAddress function, DeviceContext dc, GdiObject object) override;
    bool bit_blt(ProcedureAddress function, DeviceContext destination, int width, int height, DeviceContext source,
                 int x, int y) override;
    int dib_bits(ProcedureAddress function, DeviceContext dc, GdiObject bitmap, int width, int height,
                 std::uint32_t* pixels) override;
    bool delete_object(ProcedureAddress function, GdiObject object) override;
    bool delete_dc(ProcedureAddress function, DeviceContext dc) override;

private:
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        DeviceContext selected_into = 0;
    };
    // Whether function is the address of that gdi32.dll export in a loaded module.
    bool gdi_function(ProcedureAddress function, const char* name) const;
    bool screen_taken_ = false;
    std::map<DeviceContext, GdiObject> memory_dcs_;  // each with the bitmap selected into it
    std::map<GdiObject, Bitmap> bitmaps_;
    DeviceContext next_dc_ = kFirstMemoryDc;
    GdiObject next_bitmap_ = kFirstBitmap;
    struct Fault {
        int nth;
        bool from_then_on;
    };
    struct Hook {
        int nth;
        std::function<void()> action;
    };
    // Records the call and answers whether it is to fail.
    bool record(const std::string& name, const std::string& arguments);
    // Runs the hooks due after the call just recorded.
    void run_hooks(const std::string& name);

    std::vector<FileHandle> open_files_;
    std::map<FileHandle, FileIdentity> file_of_handle_;
    FileHandle next_file_ = kFirstFileHandle;
    std::map<std::string, int> counts_;
    std::multimap<std::string, Fault> faults_;
    std::multimap<std::string, Hook> hooks_;
    std::string last_call_;
    std::uint32_t last_error_ = 0;
    // The loaded module's file name and function an address stands for; false when none.
    bool loaded_function(ProcedureAddress function, std::string& name) const;
    std::vector<ProcessHandle> open_handles_;
    // Moves an open top-level window to the top of its band (always-on-top or not), by the
    // stacking model (platform/model/window_stack.h).
    void move_to_top(WindowHandle window);
    // The window whose owner a process id names, or null.
    Window* process_window(std::uint32_t process_id);
    std::uint32_t process_of(const Window& window) const;
    // The thread that owns a window, as GetWindowThreadProcessId names it for an open one.
    std::uint32_t thread_of(WindowHandle window) const;
};

// Wraps the calls of a log in a string with one call per line, for readable test failures.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace korvel::testing
