// ConsoleSystem on Linux: there is no Windows console. A terminal belongs to the shell that
// started the program and stays open after it, so nothing is ever held; the output is a
// file, a pipe or that terminal, each of which someone reads.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/tools/console.h"

namespace korvel::tools {

namespace {

class PosixConsole final : public ConsoleSystem {
public:
    std::uintptr_t console_window() override { return 0; }
    bool window_visible(std::uintptr_t) override { return false; }
    std::uint32_t console_process_count() override { return 0; }
    bool has_standard_output() override { return true; }
    bool output_is_console() override { return false; }
    bool input_is_console() override { return false; }
    void read_line() override {}
    bool startup_show_window(std::uint16_t&) override { return false; }
    bool error_is_console() override { return false; }
    bool write_console(Stream, const std::u16string&) override { return false; }
    bool write_bytes(Stream stream, const std::string& bytes) override {
        std::FILE* file = stream == Stream::Output ? stdout : stderr;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fflush(file) == 0 && written;
    }
    std::uint16_t user_default_ui_language() override { return 0; }
    std::string locale_variable(const char* name) override {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    }
    bool environment_variable(const char* name, std::string& value) override {
        const char* found = std::getenv(name);
        if (found == nullptr) return false;
        value = found;
        return true;
    }
    // A Linux terminal is the shell's, not a Windows console: the output is taken as redirected.
    std::uint32_t console_columns(Stream) override { return 0; }
    // A terminal's font is the terminal's own business.
    bool console_font(Stream, Font&) override { return false; }
    bool set_console_font(Stream, const Font&) override { return false; }
    bool font_draws(const std::u16string&, const std::u16string&) override { return false; }
};

}  // namespace

ConsoleSystem& this_console() {
    static PosixConsole console;
    return console;
}

}  // namespace korvel::tools
