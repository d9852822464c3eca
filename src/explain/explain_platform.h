// korvel-explain's platform: the launcher's own code runs over it unchanged, but only reads
// reach the machine. Every read (the settings file, windows, metrics, keyboard state and
// layout) is passed to a "reality" (the real Win32 calls on Windows, a reader of the real
// settings file on Linux); every action (starting a process, restoring and raising a window,
// moving the pointer, pressing buttons and keys, sleeping, loading a module, the timer period)
// is recorded and never made.
//
// What the launcher would be given is set by a scenario: its own path, the browser's options,
// and, optionally, a game window to take instead of the real ones. The game window is assumed
// to come to the front when asked, so that the whole quick-join sequence is shown; it is
// owned by the game the launcher would start, and it answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace korvel::explain {

// A game window described on the command line: its outer rectangle and whether it has a
// caption.
struct GivenWindow {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool caption = false;
    // The size is the client area's (the game's picture); the outer size adds this system's
    // frame and, with a caption, its title bar.
    bool client_size = false;
};

// The handle, title and styles of a given window. The styles are what Windows gives an
// ordinary visible overlapped window (WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS) and
// a visible pop-up window (WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS).
constexpr WindowHandle kGivenWindow = 0x00B20F00;
constexpr const char* kGivenWindowTitle = "BF2 (given with --window)";
constexpr std::uint32_t kCaptionedStyle = 0x14CF0000;
constexpr std::uint32_t kCaptionlessStyle = 0x94000000;
// The process said to own a given window, and the handle it is opened as.
constexpr std::uint32_t kGivenWindowProcess = 0x00B2;
constexpr ProcessHandle kGivenWindowProcessHandle = 0x00B20;

// The module handle the launcher is told it has.
constexpr ModuleHandle kLauncherModule = 0x00400000;

struct Scenario {
    std::string launcher_path;               // what GetModuleFileNameA reports
    std::string input;                       // the options the browser passes after the path
    std::optional<GivenWindow> window;       // instead of the real top-level windows
    bool caps_lock = false;                  // Caps Lock taken as toggled on
};

// An action the launcher asked for; only the fields of its kind are set.
struct Action {
    enum class Kind {
        StartProcess,   // CreateProcessA: text
        RestoreWindow,  // ShowWindowAsync(SW_RESTORE): window
        ForegroundRequest,  // SetForegroundWindow: window
        RaiseWindow,    // SetWindowPos(HWND_TOP): window
        MoveCursor,     // SetCursorPos: x, y
        Button,         // mouse_event: button
        Key,            // keybd_event: key, scan_code, flags
        Sleep,          // Sleep: milliseconds
        LoadLibrary,    // LoadLibraryExA: text (the file name), flags
        FreeLibrary,    // FreeLibrary: module
        TimerBegin,     // timeBeginPeriod: milliseconds
        TimerEnd,       // timeEndPeriod: milliseconds
    };
    Kind kind = Kind::Sleep;
    std::string text;
    WindowHandle window = kNoWindow;
    std::int32_t x = 0;
    std::int32_t y = 0;
    MouseButton button = MouseButton::LeftDown;
    std::uint8_t key = 0;
    std::uint8_t scan_code = 0;
    std::uint32_t flags = 0;
    std::uint32_t milliseconds = 0;
    ModuleHandle module = 0;
};

// What a module the launcher asks to load is taken to be, and the functions it is taken to
// have: none is loaded, and every function asked for is found.
constexpr ModuleHandle kAssumedModule = 0x6D000000;
constexpr ProcedureAddress kAssumedFunction = 0x6D001000;

// One question the launcher asked about a click point (WindowFromPoint): the top-level window
// that really lies there now, and the window the launcher was told of. Once the game window has
// been raised, a window that is not always-on-top is taken to be below it (the launcher raises
// it before the first click), so the game window is answered where its rectangle holds the
// point; an always-on-top window of another program stays above it and is answered as it is
// (the stacking model of platform/model/window_stack.h, which the tests' fake stacks by too).
struct PointRead {
    std::int32_t x = 0;
    std::int32_t y = 0;
    WindowHandle found = kNoWindow;     // the top-level window there now (0: none)
    bool always_on_top = false;         // whether that window is always-on-top
    WindowHandle answered = kNoWindow;  // what the launcher was told
};

// Tells whether a top-level window is always-on-top (WS_EX_TOPMOST).
using AlwaysOnTopTest = std::function<bool(WindowHandle window)>;

// One value read from a profile file, as the launcher got it.
struct ProfileRead {
    std::string path;
    std::string section;
    std::string key;
    std::string value;
};

class ExplainPlatform final : public Platform {
public:
    ExplainPlatform(Platform& reality, Scenario scenario);

    // --- The record --------------------------------------------------------------------
    const std::vector<Action>& actions() const { return actions_; }
    const std::vector<ProfileRead>& profile_reads() const { return profile_reads_; }
    // Every title read while looking for the game window, in enumeration order.
    const std::vector<std::pair<WindowHandle, std::string>>& titles_read() const { return titles_read_; }
    // The last answers of the window and keyboard reads; none until made.
    const std::optional<std::uint32_t>& style_read() const { return style_read_; }
    const std::optional<WindowRect>& rect_read() const { return rect_read_; }
    const std::map<SystemMetric, int>& metrics_read() const { return metrics_read_; }
    const std::optional<std::int16_t>& caps_lock_read() const { return caps_lock_read_; }
    const std::optional<std::uint32_t>& thread_read() const { return thread_read_; }
    const std::optional<KeyboardLayout>& layout_read() const { return layout_read_; }
    // Every question about a click point, in order.
    const std::vector<PointRead>& point_reads() const { return point_reads_; }

    // How real windows are told to be always-on-top; without it none is.
    void set_always_on_top_test(AlwaysOnTopTest test) { always_on_top_ = std::move(test); }

    // --- Platform ----------------------------------------------------------------------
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
    // The explained run captures nothing: the screen's device context cannot be had, so a
    // watched join is shown with its full pauses, the longest it waits. korvel-explain looks
    // at the screen itself, apart from the run (Explanation::screen_matches).
    DeviceContext screen_dc() override { return 0; }
    bool release_screen_dc(DeviceContext) override { return false; }
    DeviceContext create_compatible_dc(ProcedureAddress, DeviceContext) override { return 0; }
    GdiObject create_compatible_bitmap(ProcedureAddress, DeviceContext, int, int) override { return 0; }
    GdiObject select_object(ProcedureAddress, DeviceContext, GdiObject) override { return 0; }
    bool bit_blt(ProcedureAddress, DeviceContext, int, int, DeviceContext, int, int) override { return false; }
    int dib_bits(ProcedureAddress, DeviceContext, GdiObject, int, int, std::uint32_t*) override { return 0; }
    bool delete_object(ProcedureAddress, GdiObject) override { return false; }
    bool delete_dc(ProcedureAddress, DeviceContext) override { return false; }

private:
    bool given(WindowHandle window) const { return scenario_.window && window == kGivenWindow; }
    Action& act(Action::Kind kind);
    // A window's outer rectangle, as window_rect gives it, without taking note of it.
    bool outer_rect(WindowHandle window, WindowRect& rect);

    Platform& reality_;
    Scenario scenario_;
    std::string command_line_;
    std::string game_path_;  // the game the launcher would start: a given window's owner
    WindowHandle foreground_ = kNoWindow;
    WindowHandle raised_ = kNoWindow;  // the window the launcher put at the top of the Z order
    AlwaysOnTopTest always_on_top_;

    std::vector<Action> actions_;
    std::vector<ProfileRead> profile_reads_;
    std::vector<std::pair<WindowHandle, std::string>> titles_read_;
    std::optional<std::uint32_t> style_read_;
    std::optional<WindowRect> rect_read_;
    std::map<SystemMetric, int> metrics_read_;
    std::optional<std::int16_t> caps_lock_read_;
    std::optional<std::uint32_t> thread_read_;
    std::optional<KeyboardLayout> layout_read_;
    std::vector<PointRead> point_reads_;
};

}  // namespace korvel::explain
