// korvel's platform on Linux: what korvel-explain can know there in the place of the Win32
// calls: the real settings file, read by Windows' profile rules (platform/model/); no
// top-level windows; the system metrics Wine has by default; the US keyboard as Wine has it
// under Xvfb; Caps Lock off; Wine's system folder.
//
// Only reads are ever asked of it (ExplainPlatform records every action and passes none
// on), so its actions do nothing.
#pragma once

#include "platform/platform.h"

namespace korvel {

// Wine's default SM_CXFRAME, SM_CYFRAME and SM_CYCAPTION.
constexpr int kWineFrameWidth = 4;
constexpr int kWineFrameHeight = 4;
constexpr int kWineCaptionHeight = 19;
// Wine's system folder for a 32-bit program, and timeBeginPeriod's answer when it cannot.
constexpr const char* kWineSystemFolder = "C:\\windows\\system32";
constexpr std::uint32_t kTimerNoCanDo = 97;

class HostReality final : public Platform {
public:
    const char* process_command_line() override { return ""; }
    ModuleHandle own_module() override { return 0; }
    std::uint32_t module_file_name(ModuleHandle, char*, std::uint32_t) override { return 0; }
    std::uint32_t profile_string(const char* section, const char* key, const char* default_value, char* buffer,
                                 std::uint32_t size, const char* path) override;
    bool create_process(char*) override { return false; }
    bool enum_windows(WindowVisitor, void*) override { return true; }
    int window_text(WindowHandle, char*, int) override { return 0; }
    bool restore_window(WindowHandle) override { return false; }
    bool window_answers(WindowHandle, std::uint32_t) override { return false; }
    bool set_foreground_window(WindowHandle) override { return false; }
    bool raise_window(WindowHandle) override { return false; }
    WindowHandle window_from_point(int, int) override { return kNoWindow; }
    WindowHandle root_window(WindowHandle) override { return kNoWindow; }
    WindowHandle foreground_window() override { return kNoWindow; }
    std::uint32_t window_style(WindowHandle) override { return 0; }
    bool window_rect(WindowHandle, WindowRect&) override { return false; }
    int system_metric(SystemMetric metric) override;
    bool set_cursor_pos(int, int) override { return false; }
    void mouse_event(MouseButton) override {}
    void keybd_event(std::uint8_t, std::uint8_t, std::uint32_t) override {}
    std::uint32_t map_virtual_key(std::uint32_t key) override;
    std::int16_t key_state(int) override { return 0; }
    std::uint32_t window_thread(WindowHandle, std::uint32_t* process_id) override {
        if (process_id) *process_id = 0;
        return 0;
    }
    bool gui_thread_info(std::uint32_t, GuiThreadInfo& info) override {
        info = GuiThreadInfo{};
        return false;
    }
    ProcessHandle open_process(std::uint32_t) override { return kNoProcess; }
    bool process_image_name(ProcessHandle, char*, std::uint32_t&) override { return false; }
    bool close_handle(KernelHandle) override { return false; }
    // No Windows file to open; paths are compared as text, the ANSI code page taken as ASCII
    // (any other byte is no text of it), made full and long as given.
    FileHandle open_file_for_identity(const char*) override { return kNoFileHandle; }
    bool file_identity(FileHandle, FileIdentity&) override { return false; }
    int ansi_to_wide(const char* text, char16_t* buffer, int size) override;
    std::uint32_t full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    std::uint32_t long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    bool same_text_ignoring_case(const char16_t* a, const char16_t* b) override;
    KeyboardLayout keyboard_layout(std::uint32_t thread) override;
    std::int16_t key_for_character(char character, KeyboardLayout layout) override;
    void sleep(std::uint32_t) override {}
    ModuleHandle load_library(const char*, std::uint32_t) override { return 0; }
    std::uint32_t last_error() override { return 0; }
    std::uint32_t system_directory(char* buffer, std::uint32_t size) override;
    ProcedureAddress procedure_address(ModuleHandle, const char*) override { return 0; }
    bool free_library(ModuleHandle) override { return false; }
    std::uint32_t time_begin_period(ProcedureAddress, std::uint32_t) override { return kTimerNoCanDo; }
    std::uint32_t time_end_period(ProcedureAddress, std::uint32_t) override { return kTimerNoCanDo; }
    // No screen to capture.
    DeviceContext screen_dc() override { return 0; }
    bool release_screen_dc(DeviceContext) override { return false; }
    DeviceContext create_compatible_dc(ProcedureAddress, DeviceContext) override { return 0; }
    GdiObject create_compatible_bitmap(ProcedureAddress, DeviceContext, int, int) override { return 0; }
    GdiObject select_object(ProcedureAddress, DeviceContext, GdiObject) override { return 0; }
    bool bit_blt(ProcedureAddress, DeviceContext, int, int, DeviceContext, int, int) override { return false; }
    int dib_bits(ProcedureAddress, DeviceContext, GdiObject, int, int, std::uint32_t*) override { return 0; }
    bool delete_object(ProcedureAddress, GdiObject) override { return false; }
    bool delete_dc(ProcedureAddress, DeviceContext) override { return false; }
};

}  // namespace korvel
