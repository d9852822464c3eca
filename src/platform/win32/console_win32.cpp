// The real console behind ConsoleSystem. Windows builds only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

#include "platform/tools/console.h"

namespace korvel::tools {

namespace {

HANDLE handle_of(ConsoleSystem::Stream stream) {
    return GetStdHandle(stream == ConsoleSystem::Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != FALSE;
}

class Win32Console final : public ConsoleSystem {
public:
    std::uintptr_t console_window() override { return reinterpret_cast<std::uintptr_t>(GetConsoleWindow()); }

    bool window_visible(std::uintptr_t window) override {
        return IsWindowVisible(reinterpret_cast<HWND>(window)) != FALSE;
    }

    std::uint32_t console_process_count() override {
        DWORD processes[4];
        return GetConsoleProcessList(processes, 4);
    }

    bool has_standard_output() override {
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        return output != nullptr && output != INVALID_HANDLE_VALUE;
    }

    bool output_is_console() override {
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        return is_console(output) && GetFileType(output) == FILE_TYPE_CHAR;
    }

    bool input_is_console() override { return is_console(GetStdHandle(STD_INPUT_HANDLE)); }

    bool error_is_console() override {
        const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
        return is_console(error) && GetFileType(error) == FILE_TYPE_CHAR;
    }

    bool write_console(Stream stream, const std::u16string& text) override {
        const HANDLE handle = handle_of(stream);
        const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
        for (std::size_t at = 0; at < text.size();) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(text.size() - at < 8192 ? text.size() - at : 8192);
            if (!WriteConsoleW(handle, wide + at, chunk, &written, nullptr) || written == 0) return false;
            at += written;
        }
        return true;
    }

    bool write_bytes(Stream stream, const std::string& bytes) override {
        // What the C runtime still holds goes first.
        std::fflush(stream == Stream::Output ? stdout : stderr);
        const HANDLE handle = handle_of(stream);
        for (std::size_t at = 0; at < bytes.size();) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(bytes.size() - at < 65536 ? bytes.size() - at : 65536);
            if (!WriteFile(handle, bytes.data() + at, chunk, &written, nullptr) || written == 0) return false;
            at += written;
        }
        return true;
    }

    std::uint16_t user_default_ui_language() override { return GetUserDefaultUILanguage(); }

    bool startup_show_window(std::uint16_t& show) override {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        show = startup.wShowWindow;
        return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0;
    }

    std::string locale_variable(const char*) override { return std::string(); }

    bool environment_variable(const char* name, std::string& value) override {
        char buffer[256];
        const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
        if (length == 0 || length >= sizeof buffer) return false;
        value.assign(buffer, length);
        return true;
    }

    std::uint32_t console_columns(Stream stream) override {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(handle_of(stream), &info)) return 0;
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        return columns > 0 ? static_cast<std::uint32_t>(columns) : 0;
    }

    void read_line() override {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        char line[256];
        DWORD got = 0;
        // A console in line mode returns once Enter is pressed; a failed or empty read means
        // the input is gone, and nothing more will come.
        while (ReadConsoleA(input, line, sizeof line, &got, nullptr) && got > 0 && line[got - 1] != '\n') {
        }
    }
};

}  // namespace

ConsoleSystem& this_console() {
    static Win32Console console;
    return console;
}

}  // namespace korvel::tools
