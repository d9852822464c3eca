// The real operating system behind the launcher's platform interface. Windows builds only.
#pragma once

#include "platform/platform.h"

namespace korvel {

// Declares no fields, so it keeps no record of what it hands out: opened handles, loaded libraries
// and device contexts are the caller's to give back.
class Win32Platform final : public Platform {
public:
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
    // A return does not mean that the window is on top yet: point_reaches_game sleeps
    // kRaiseAgainPause before it looks at the point again.
    bool raise_window(WindowHandle window) override;
    // May name a child window, so target_at asks root_window which top-level window it belongs to;
    // kNoWindow when there is none.
    WindowHandle window_from_point(int x, int y) override;
    WindowHandle root_window(WindowHandle window) override;
    WindowHandle foreground_window() override;
    std::uint32_t window_style(WindowHandle window) override;
    // The outer rectangle, frame included, in screen coordinates: client_area takes left 100 and
    // right 740 as a width of 640.
    bool window_rect(WindowHandle window, WindowRect& rect) override;
    int system_metric(SystemMetric metric) override;
    bool set_cursor_pos(int x, int y) override;
    // Takes no position: the press lands where the pointer stands, so click calls set_cursor_pos
    // first, then sends LeftDown and LeftUp as two events with a pause between.
    void mouse_event(MouseButton button) override;
    void keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) override;
    std::uint32_t map_virtual_key(std::uint32_t key) override;
    std::int16_t key_state(int key) override;
    // Returns 0 on failure, which same_process_as_game checks before it compares process ids.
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
    // Has to be read straight after the call that failed, since a later system call may overwrite
    // the value.
    std::uint32_t last_error() override;
    std::uint32_t system_directory(char* buffer, std::uint32_t size) override;
    // The address goes back into the calls below that take a function. It is valid while its
    // library stays loaded, so free_library comes after the last of them.
    ProcedureAddress procedure_address(ModuleHandle module, const char* name) override;
    bool free_library(ModuleHandle module) override;
    std::uint32_t time_begin_period(ProcedureAddress function, std::uint32_t milliseconds) override;
    std::uint32_t time_end_period(ProcedureAddress function, std::uint32_t milliseconds) override;
    DeviceContext screen_dc() override;
    // For the context from screen_dc; one from create_compatible_dc goes to delete_dc instead.
    bool release_screen_dc(DeviceContext dc) override;
    DeviceContext create_compatible_dc(ProcedureAddress function, DeviceContext dc) override;
    GdiObject create_compatible_bitmap(ProcedureAddress function, DeviceContext dc, int width, int height) override;
    // Returns the object selected before, which has to be selected again before the new one is
    // deleted.
    GdiObject select_object(ProcedureAddress function, DeviceContext dc, GdiObject object) override;
    bool bit_blt(ProcedureAddress function, DeviceContext destination, int width, int height, DeviceContext source,
                 int x, int y) override;
    int dib_bits(ProcedureAddress function, DeviceContext dc, GdiObject bitmap, int width, int height,
                 std::uint32_t* pixels) override;
    bool delete_object(ProcedureAddress function, GdiObject object) override;
    bool delete_dc(ProcedureAddress function, DeviceContext dc) override;
};

}  // namespace korvel
