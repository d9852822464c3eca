// The console calls of korvel-explain and korvel-calibrate: the seam under the rule of when a
// tool holds its console open (tools_shared/console_hold.h). console_win32.cpp on Windows,
// console_posix.cpp on Linux, a recording fake in the tests.
#pragma once

#include <cstdint>
#include <string>

namespace korvel::tools {

// STARTUPINFOW's wShowWindow for a window started hidden (SW_HIDE).
constexpr std::uint16_t kShowHide = 0;

// Each method stands for the Win32 call named beside it.
class ConsoleSystem {
public:
    // GetConsoleWindow: the window of this process's console; 0 when there is none (no
    // console, or one made without a window).
    virtual std::uintptr_t console_window() = 0;
    // IsWindowVisible.
    virtual bool window_visible(std::uintptr_t window) = 0;
    // GetConsoleProcessList: how many processes are attached to this process's console; 0
    // when it has none.
    virtual std::uint32_t console_process_count() = 0;
    // GetStdHandle(STD_OUTPUT_HANDLE): whether there is a standard output at all (a console,
    // a file or a pipe); DETACHED_PROCESS without handles of its own leaves none.
    virtual bool has_standard_output() = 0;
    // GetStdHandle(STD_OUTPUT_HANDLE), GetFileType, GetConsoleMode: whether standard output is
    // the console itself, not a file or a pipe.
    virtual bool output_is_console() = 0;
    // GetStdHandle(STD_INPUT_HANDLE), GetConsoleMode: whether standard input is the console.
    virtual bool input_is_console() = 0;
    // ReadConsoleA on the standard input until a line ends; returns at once when the input
    // ends or cannot be read.
    virtual void read_line() = 0;
    // GetStartupInfoW: whether the program was started with STARTF_USESHOWWINDOW, and then
    // the wShowWindow it was given (kShowHide for a program started hidden).
    virtual bool startup_show_window(std::uint16_t& show) = 0;

    // The tools' text: where it goes, and the user's language.
    enum class Stream { Output, Error };
    // GetStdHandle(STD_ERROR_HANDLE), GetFileType, GetConsoleMode: whether standard error is
    // the console itself.
    virtual bool error_is_console() = 0;
    // WriteConsoleW on the stream's handle: the text whole, as UTF-16, whatever the console's
    // code page. False when not all of it was written.
    virtual bool write_console(Stream stream, const std::u16string& text) = 0;
    // WriteFile on the stream's handle (a file, a pipe, or on Linux the terminal): the bytes as
    // they are. False when not all of them were written.
    virtual bool write_bytes(Stream stream, const std::string& bytes) = 0;
    // GetUserDefaultUILanguage: the user's language for menus and messages; 0 on Linux.
    virtual std::uint16_t user_default_ui_language() = 0;
    // getenv of a locale variable (LC_ALL, LC_MESSAGES, LANG) on Linux; empty when unset, and
    // always on Windows, where the UI language decides.
    virtual std::string locale_variable(const char* name) = 0;
    // GetEnvironmentVariableA (getenv on Linux): whether the variable is set, and its value.
    virtual bool environment_variable(const char* name, std::string& value) = 0;
    // GetConsoleScreenBufferInfo on the stream's handle: the width of the console window in
    // columns (srWindow.Right - srWindow.Left + 1); 0 when the stream is not a console.
    virtual std::uint32_t console_columns(Stream stream) = 0;

    // The console's font, for Japanese text: the face the console draws with and its size in
    // pixels (CONSOLE_FONT_INFOEX's FaceName, dwFontSize, FontFamily, FontWeight).
    struct Font {
        std::u16string face;
        std::int16_t width = 0;
        std::int16_t height = 0;
        std::uint32_t family = 0;
        std::uint32_t weight = 0;
    };
    // GetCurrentConsoleFontEx on the stream's handle (not the maximised window's font): false
    // when the stream is not a console or the font cannot be read.
    virtual bool console_font(Stream stream, Font& font) = 0;
    // SetCurrentConsoleFontEx on the stream's handle: the console draws all of its text with
    // the font from now on (Wine's console keeps it for this console only and leaves the
    // registry's FaceName as it is). False when the console refused it.
    virtual bool set_console_font(Stream stream, const Font& font) = 0;
    // Whether an installed font of that face draws every one of the characters. GDI32 is
    // loaded at run time from the system folder by its full path (GetSystemDirectoryW,
    // LoadLibraryExW, GetProcAddress, FreeLibrary), so that the tools import no more DLLs:
    // CreateCompatibleDC(NULL), CreateFontIndirectW, SelectObject, GetTextFaceW (the face
    // chosen must be the one asked for, not a stand-in for it), GetGlyphIndicesW with
    // GGI_MARK_NONEXISTING_GLYPHS, DeleteObject, DeleteDC. False on Linux.
    virtual bool font_draws(const std::u16string& face, const std::u16string& characters) = 0;

protected:
    ~ConsoleSystem() = default;
};

// This process's console.
ConsoleSystem& this_console();

}  // namespace korvel::tools
