#include "explain/report_text.h"

#include <cstdio>

#include "common/text.h"
#include "explain/messages.h"
#include "game/identity.h"
#include "tools_shared/console_text.h"

namespace korvel::explain {

namespace {

std::string escaped(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// The length of the valid UTF-8 sequence of more than one byte at text[at...], or 0.
std::size_t utf8_sequence(const std::string& text, std::size_t at) {
    std::uint32_t code = 0;
    const std::size_t length = tools::utf8_at(text, at, code);
    return length > 1 ? length : 0;
}

// Milliseconds as seconds with one decimal: "5.0".
std::string in_seconds(std::uint32_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", milliseconds / 1000.0);
    return text;
}

}  // namespace

ReportText::ReportText(const Explanation& explanation, const ReportOptions& report_options)
    : facts(explanation),
      options(report_options),
      say(report_options.messages != nullptr ? *report_options.messages : english()),
      masked_(mask_run(explanation)) {}

std::string ReportText::label(const char* key) const {
    return "  " + tools::padded_to_column(say(key), kValueColumn - 2);
}

bool ReportText::has_secret() const {
    if (facts.login && facts.login->user_password[0] != '\0') return true;
    if (facts.command && (facts.command->options.value[kSlotPassword][0] != '\0' ||
                          facts.command->options.value[kSlotPlayerPassword][0] != '\0')) {
        return true;
    }
    return facts.input && masked_input().hidden;
}

std::string ReportText::shown(const std::string& text, bool masked) const {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (masked && masking() && text[at] == masked_.placeholder) {
            result += kSecretMask;
        } else if (byte < 0x20 || byte == 0x7F) {
            result += escaped(byte);
        } else if (byte < 0x80) {
            result += text[at];
        } else if (options.ansi_text) {
            // A run of the system's bytes beyond ASCII, as the system's text.
            std::size_t end = at;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
            const std::string run = text.substr(at, end - at);
            result += options.system_text_as_utf8 != nullptr ? options.system_text_as_utf8(run) : run;
            at = end - 1;
        } else if (const std::size_t length = utf8_sequence(text, at)) {
            result.append(text, at, length);
            at += length - 1;
        } else {
            result += escaped(byte);
        }
    }
    return result;
}

std::string ReportText::secret(const std::string& text) const {
    return options.show_secrets || text.empty() ? text : std::string(kSecretMask);
}

std::string ReportText::input_shown() const {
    return options.show_secrets ? shown(*facts.input) : shown_masked(masked_input().text);
}

const GameCommand* ReportText::command_shown() const {
    if (options.show_secrets) return facts.command.get();
    return masked_.command.get();
}

std::string ReportText::shown_slot(const OptionTable& table, int slot) const {
    const char* value = table.value[slot];
    return value[0] == '\0' ? say("value.unset") : shown_masked(value);
}

std::string ReportText::counted(std::size_t count, const char* one, const char* many) const {
    return say(count == 1 ? one : many, {std::to_string(count)});
}

std::string ReportText::seconds(std::uint32_t milliseconds, bool whole) const {
    return say("unit.seconds", {whole ? std::to_string(milliseconds / 1000) : in_seconds(milliseconds)});
}

std::string ReportText::configured_section() const {
    for (const ProfileRead& read : facts.profile_reads) {
        if (read.section == "QUICK_JOIN" && read.key == "SEQ_NAME") {
            char trimmed[kSettingSize];
            copy_text(trimmed, kSettingSize, read.value.c_str());
            trim(trimmed);
            return trimmed;
        }
    }
    return std::string();
}

std::string ReportText::game_file() const {
    char name[kPathSize];
    if (!facts.launcher_folder || !game_file_name(facts.launcher_folder->c_str(), name, sizeof name)) {
        return kGameExecutable;
    }
    return name;
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}


bool inside(const WindowRect& rect, std::int32_t x, std::int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace korvel::explain
