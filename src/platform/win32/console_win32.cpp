// The real console behind ConsoleSystem. Windows builds only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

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

// A function of GDI32 by its address from GetProcAddress, cast through void* (a cast between
// two function types is what GCC warns of).
template <typename Function>
Function procedure(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// GDI32 from the system folder, by its full path (never a gdi32.dll of the current folder or
// the program's); null when it cannot be loaded. The caller frees it.
HMODULE system_gdi() {
    wchar_t path[MAX_PATH + 1];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH - 12);
    if (length == 0 || length >= MAX_PATH - 12) return nullptr;
    lstrcatW(path, L"\\gdi32.dll");
    return LoadLibraryExW(path, nullptr, 0);
}

// Whether the face, chosen by GDI as asked (not replaced by another), has a glyph for each
// character. The GDI32 calls go through their addresses.
bool face_draws(HMODULE gdi, const std::u16string& face, const std::u16string& characters) {
    using CreateDc = HDC(WINAPI*)(HDC);
    using CreateFont = HFONT(WINAPI*)(const LOGFONTW*);
    using Select = HGDIOBJ(WINAPI*)(HDC, HGDIOBJ);
    using TextFace = int(WINAPI*)(HDC, int, LPWSTR);
    using GlyphIndices = DWORD(WINAPI*)(HDC, LPCWSTR, int, LPWORD, DWORD);
    using DeleteGdiObject = BOOL(WINAPI*)(HGDIOBJ);
    using DeleteDc = BOOL(WINAPI*)(HDC);
    const auto create_dc = procedure<CreateDc>(gdi, "CreateCompatibleDC");
    const auto create_font = procedure<CreateFont>(gdi, "CreateFontIndirectW");
    const auto select = procedure<Select>(gdi, "SelectObject");
    const auto text_face = procedure<TextFace>(gdi, "GetTextFaceW");
    const auto glyph_indices = procedure<GlyphIndices>(gdi, "GetGlyphIndicesW");
    const auto delete_object = procedure<DeleteGdiObject>(gdi, "DeleteObject");
    const auto delete_dc = procedure<DeleteDc>(gdi, "DeleteDC");
    if (!create_dc || !create_font || !select || !text_face || !glyph_indices || !delete_object || !delete_dc) {
        return false;
    }
    if (face.empty() || face.size() >= LF_FACESIZE || characters.empty()) return false;
    LOGFONTW wanted = {};
    wanted.lfHeight = 16;
    wanted.lfCharSet = DEFAULT_CHARSET;
    for (std::size_t at = 0; at < face.size(); ++at) wanted.lfFaceName[at] = static_cast<wchar_t>(face[at]);
    const HDC dc = create_dc(nullptr);
    if (dc == nullptr) return false;
    bool draws = false;
    const HFONT font = create_font(&wanted);
    if (font != nullptr) {
        const HGDIOBJ before = select(dc, font);
        wchar_t chosen[LF_FACESIZE] = {};
        if (before != nullptr && text_face(dc, LF_FACESIZE, chosen) > 0 && lstrcmpiW(chosen, wanted.lfFaceName) == 0) {
            std::u16string indices(characters.size(), u'\0');
            const DWORD found =
                glyph_indices(dc, reinterpret_cast<const wchar_t*>(characters.data()), static_cast<int>(characters.size()),
                              reinterpret_cast<WORD*>(&indices[0]), GGI_MARK_NONEXISTING_GLYPHS);
            draws = found == characters.size() && indices.find(u'\xFFFF') == std::u16string::npos;
        }
        if (before != nullptr) select(dc, before);
        delete_object(font);
    }
    delete_dc(dc);
    return draws;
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

    bool console_font(Stream stream, Font& font) override {
        CONSOLE_FONT_INFOEX info = {};
        info.cbSize = sizeof info;
        if (!GetCurrentConsoleFontEx(handle_of(stream), FALSE, &info)) return false;
        info.FaceName[LF_FACESIZE - 1] = L'\0';
        font.face.assign(reinterpret_cast<const char16_t*>(info.FaceName), lstrlenW(info.FaceName));
        font.width = info.dwFontSize.X;
        font.height = info.dwFontSize.Y;
        font.family = info.FontFamily;
        font.weight = info.FontWeight;
        return true;
    }

    bool set_console_font(Stream stream, const Font& font) override {
        if (font.face.size() >= LF_FACESIZE) return false;
        CONSOLE_FONT_INFOEX info = {};
        info.cbSize = sizeof info;
        info.dwFontSize.X = font.width;
        info.dwFontSize.Y = font.height;
        info.FontFamily = font.family;
        info.FontWeight = font.weight;
        for (std::size_t at = 0; at < font.face.size(); ++at) info.FaceName[at] = static_cast<wchar_t>(font.face[at]);
        return SetCurrentConsoleFontEx(handle_of(stream), FALSE, &info) != FALSE;
    }

    bool font_draws(const std::u16string& face, const std::u16string& characters) override {
        const HMODULE gdi = system_gdi();
        if (gdi == nullptr) return false;
        const bool draws = face_draws(gdi, face, characters);
        FreeLibrary(gdi);
        return draws;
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
