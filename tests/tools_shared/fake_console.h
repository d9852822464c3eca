// A recording fake of the console the tools hold open: answers from its fields, and every
// call in order, named after the Win32 call it stands for.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/tools/utf8.h"
#include "tools_shared/console_hold.h"

namespace korvel::testing {

class FakeConsole final : public tools::ConsoleSystem {
public:
    // A console window of its own that the player sees, with output and input on it: the
    // console a double click or a browser without a console gives the program.
    std::uintptr_t window = 0x0C01;
    bool visible = true;
    std::uint32_t processes = 1;
    bool has_output = true;
    bool output_console = true;
    bool input_console = true;
    std::vector<std::string> calls;

    std::uintptr_t console_window() override {
        calls.push_back("GetConsoleWindow");
        return window;
    }
    bool window_visible(std::uintptr_t) override {
        calls.push_back("IsWindowVisible");
        return visible;
    }
    std::uint32_t console_process_count() override {
        calls.push_back("GetConsoleProcessList");
        return processes;
    }
    bool has_standard_output() override {
        calls.push_back("GetStdHandle(STD_OUTPUT_HANDLE)");
        return has_output;
    }
    bool output_is_console() override {
        calls.push_back("GetConsoleMode(STD_OUTPUT_HANDLE)");
        return output_console;
    }
    bool input_is_console() override {
        calls.push_back("GetConsoleMode(STD_INPUT_HANDLE)");
        return input_console;
    }
    void read_line() override { calls.push_back("ReadConsoleA"); }
    bool show_window_given = false;      // STARTF_USESHOWWINDOW
    std::uint16_t show_window = 1;       // SW_SHOWNORMAL
    bool startup_show_window(std::uint16_t& show) override {
        calls.push_back("GetStartupInfoW");
        show = show_window;
        return show_window_given;
    }

    bool error_console = true;
    std::uint16_t ui_language = 0x0409;
    std::string lc_all, lc_messages, lang;
    // What was written, in order: "WriteConsoleW(out): text" (the UTF-16 back as UTF-8, for
    // reading) or "WriteFile(err): bytes".
    std::vector<std::string> written;
    std::u16string console_text;  // everything written with WriteConsoleW, as it was given
    bool error_is_console() override {
        calls.push_back("GetConsoleMode(STD_ERROR_HANDLE)");
        return error_console;
    }
    bool write_console(Stream stream, const std::u16string& text) override {
        calls.push_back("WriteConsoleW");
        console_text += text;
        written.push_back(std::string("WriteConsoleW(") + (stream == Stream::Output ? "out" : "err") + "): " +
                          narrow(text));
        return true;
    }
    bool write_bytes(Stream stream, const std::string& bytes) override {
        calls.push_back("WriteFile");
        written.push_back(std::string("WriteFile(") + (stream == Stream::Output ? "out" : "err") + "): " + bytes);
        return true;
    }
    std::uint16_t user_default_ui_language() override {
        calls.push_back("GetUserDefaultUILanguage");
        return ui_language;
    }
    // The environment (GetEnvironmentVariableA), and the console window's width (0: none).
    std::map<std::string, std::string> environment;
    std::uint32_t columns = 0;
    bool environment_variable(const char* name, std::string& value) override {
        calls.push_back(std::string("GetEnvironmentVariableA(") + name + ")");
        const auto found = environment.find(name);
        if (found == environment.end()) return false;
        value = found->second;
        return true;
    }
    std::uint32_t console_columns(Stream stream) override {
        calls.push_back(std::string("GetConsoleScreenBufferInfo(") + (stream == Stream::Output ? "out" : "err") + ")");
        return columns;
    }
    std::string locale_variable(const char* name) override {
        calls.push_back(std::string("getenv(") + name + ")");
        const std::string variable = name;
        return variable == "LC_ALL" ? lc_all : variable == "LC_MESSAGES" ? lc_messages : lang;
    }

    // The console's font (GetCurrentConsoleFontEx), the faces installed that draw Japanese
    // (all others draw none), and faults: the font that cannot be read, a font refused, or
    // taken without its face (a console that keeps its own or takes another).
    Font font{u"DejaVu Sans Mono", 8, 16, 54, 400};
    std::vector<std::u16string> japanese_faces;
    bool font_unreadable = false;
    bool set_font_refused = false;
    bool set_font_keeps_face = false;
    bool console_font(Stream stream, Font& got) override {
        calls.push_back(std::string("GetCurrentConsoleFontEx(") + (stream == Stream::Output ? "out" : "err") + ")");
        if (font_unreadable) return false;
        got = font;
        return true;
    }
    bool set_console_font(Stream stream, const Font& wanted) override {
        calls.push_back(std::string("SetCurrentConsoleFontEx(") + (stream == Stream::Output ? "out" : "err") +
                        "): " + narrow(wanted.face) + " " + std::to_string(wanted.width) + "x" +
                        std::to_string(wanted.height));
        if (set_font_refused) return false;
        const std::u16string face = font.face;
        font = wanted;
        if (set_font_keeps_face) font.face = face;
        return true;
    }
    bool font_draws(const std::u16string& face, const std::u16string&) override {
        calls.push_back("GetGlyphIndicesW(" + narrow(face) + ")");
        for (const std::u16string& japanese : japanese_faces) {
            if (japanese == face) return true;
        }
        return false;
    }

    // UTF-16 as UTF-8, for the record.
    static std::string narrow(const std::u16string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::uint32_t code = text[i];
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size()) {
                code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
            }
            tools::append_utf8(out, code);
        }
        return out;
    }
};

}  // namespace korvel::testing
