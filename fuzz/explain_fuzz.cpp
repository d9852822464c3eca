// Fuzzes korvel-explain's report (without --show-secrets) over the recording fake as the
// machine: no piece of any password may appear in it.
//
// Input, in parts separated by the first three zero bytes: the launcher input (the browser's
// command line after the program's name, with +password and +playerPassword where the fuzzer
// puts them), the stored USER_PASSWORD (line ends dropped), more of korvel.ini (quick join and
// point settings, other sections), and control bytes that pick the game window (given as
// --window/--client, or none), Caps Lock, --verbose, the report's text kind, the machine, and
// whether the tool was started in the game's place or the game runs with higher rights.
//
// The passwords are found by this file's own reading of the launcher's fields: the input is
// cut at every '+'; a field that begins with one of the launcher's option names starts a new
// option, and the value of password or playerPassword, with every field after it that begins
// with no option name, is a password; its pieces are those values and fields, each trimmed.
// The stored USER_PASSWORD is the one the run read, in pieces between its '+' signs.
//
// The check: no piece of at least kShortestPiece characters is in the report, unless it is
// also in the report of the same run with every password character replaced by one filler
// byte (quotes, backslashes and blanks kept, so that the launcher splits and quotes alike): a
// piece that stands in the report's own words, an option's name or a value that is no
// password is no leak. The texts are compared byte by byte here (no memcmp), so that the
// report's words do not become the fuzzer's dictionary for passwords.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "explain/explain_run.h"
#include "explain/report.h"
#include "fuzz_support.h"
#include "common/cp932_code_page.h"
#include "platform/fake_platform.h"
#include "tools_shared/system_text.h"

using namespace korvel;
using namespace korvel::explain;
using namespace korvel::fuzzing;

namespace {

const std::string kFolder = "C:\\Games\\Game\\";

// Shorter texts stand in ordinary words by chance ("port", "on", key codes); four characters
// and more of a password are what a reader could take for a part of it.
constexpr std::size_t kShortestPiece = 4;

const char* const kOptionNames[] = {"restart", "joinServer", "port", "password", "playerName", "playerPassword"};

bool starts_with(const std::string& text, const char* name) {
    std::size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i >= text.size() || text[i] != name[i]) return false;
    }
    return true;
}

bool contains(const std::string& text, const std::string& piece) {
    if (piece.size() > text.size()) return false;
    for (std::size_t at = 0; at + piece.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < piece.size() && text[at + i] == piece[i]) ++i;
        if (i == piece.size()) return true;
    }
    return false;
}

bool is_blank(char c) { return is_trimmed_space(c) || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && is_blank(text[start])) ++start;
    while (end > start && is_blank(text[end - 1])) --end;
    return text.substr(start, end - start);
}

// A span [first, last) of the input that holds a password (or a part of one).
struct Span {
    std::size_t first;
    std::size_t last;
};

std::vector<Span> password_spans(const std::string& input) {
    std::vector<Span> spans;
    bool in_password = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = input.find('+', start);
        const std::size_t end = plus == std::string::npos ? input.size() : plus;
        const std::string field = input.substr(start, end - start);
        std::size_t lead = 0;
        while (lead < field.size() && is_blank(field[lead])) ++lead;
        const std::string body = field.substr(lead);
        const char* name = nullptr;
        for (const char* option : kOptionNames) {
            if (starts_with(body, option) && (name == nullptr || std::string(option).size() > std::string(name).size())) {
                name = option;
            }
        }
        if (name != nullptr) {
            const std::string option = name;
            in_password = option == "password" || option == "playerPassword";
            if (in_password) spans.push_back({start + lead + option.size(), end});
        } else if (in_password) {
            spans.push_back({start, end});
        }
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return spans;
}

// Each password character replaced by filler; quotes, backslashes and blanks kept.
std::string filled(std::string text, const std::vector<Span>& spans, char filler) {
    for (const Span& span : spans) {
        for (std::size_t i = span.first; i < span.last; ++i) {
            const char c = text[i];
            if (c != '"' && c != '\\' && !is_blank(c) && c != '+') text[i] = filler;
        }
    }
    return text;
}

std::vector<std::string> pieces_between_plus(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = text.find('+', start);
        pieces.push_back(trimmed(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start)));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return pieces;
}

struct Run {
    std::string input;
    std::string stored;  // the USER_PASSWORD line's value, as written in korvel.ini
    std::string more_settings;
    std::optional<GivenWindow> window;
    bool caps_lock = false;
    bool verbose = false;
    bool code_page_932 = false;  // the facts read through the code page 932 double, else UTF-8
    Machine machine = Machine::Windows;
    bool as_the_game = false;
    Rights rights = Rights::Unknown;
};

Explanation explain_run(const Run& run, std::string& text) {
    testing::FakePlatform reality;
    const std::string ini = kFolder + "korvel.ini";
    reality.files[ini] = "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=" + run.stored + "\r\n" + run.more_settings;
    Scenario scenario;
    scenario.launcher_path = kFolder + "korvel.exe";
    scenario.input = run.input;
    scenario.window = run.window;
    scenario.caps_lock = run.caps_lock;
    Explanation e = korvel::explain::explain(
        reality, run.machine, scenario, [](const std::string&) { return true; },
        [&reality](const std::string& path) -> std::optional<std::string> {
            const auto found = reality.files.find(path);
            return found == reality.files.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    e.as_the_game = run.as_the_game;
    e.game_rights = run.rights;
    ReportOptions options;
    options.verbose = run.verbose;
    const testing::Cp932CodePage cp932;
    if (run.code_page_932) options.code_page = &cp932;
    text = report(e, options);
    return e;
}

// A byte in none of the texts, and no quote, backslash, plus, blank or line end.
char filler_for(const std::string& texts) {
    bool taken[256] = {};
    for (char c : texts) taken[static_cast<unsigned char>(c)] = true;
    for (int byte = 'A'; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (!taken[byte] && !is_blank(c) && c != '"' && c != '\\' && c != '+') return c;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split_parts(data, size, 4);
    Run run;
    run.input = parts[0];
    for (char c : parts[1]) {
        if (c != '\r' && c != '\n') run.stored += c;
    }
    run.more_settings = parts[2];
    const std::string& control = parts[3];
    auto byte = [&control](std::size_t i) { return i < control.size() ? static_cast<unsigned char>(control[i]) : 0u; };
    const unsigned flags = byte(0);
    if (flags & 0x03) {
        GivenWindow window;
        window.width = static_cast<std::int32_t>(1 + (byte(1) | byte(2) << 8) % 4000);
        window.height = static_cast<std::int32_t>(1 + (byte(3) | byte(4) << 8) % 4000);
        window.x = static_cast<std::int32_t>(byte(5)) - 128;
        window.y = static_cast<std::int32_t>(byte(6)) - 128;
        window.caption = (flags & 0x01) != 0;
        window.client_size = (flags & 0x02) != 0 && (flags & 0x01) != 0;
        run.window = window;
    }
    run.caps_lock = (flags & 0x04) != 0;
    run.verbose = (flags & 0x08) != 0;
    run.code_page_932 = (flags & 0x10) != 0;
    run.machine = (flags & 0x20) != 0 ? Machine::Host : Machine::Windows;
    run.as_the_game = (flags & 0x40) != 0;
    run.rights = (flags & 0x80) != 0 ? Rights::Higher : Rights::Unknown;

    std::string text;
    const Explanation e = explain_run(run, text);

    // The pieces of every password: of the input's, and of the stored one as the run read it.
    const std::vector<Span> spans = password_spans(run.input);
    std::vector<std::string> pieces;
    for (const Span& span : spans) pieces.push_back(trimmed(run.input.substr(span.first, span.last - span.first)));
    if (e.login) {
        for (const std::string& piece : pieces_between_plus(e.login->user_password)) pieces.push_back(piece);
    }

    const char filler = filler_for(run.input + run.stored + run.more_settings + text);
    if (filler == 0) return 0;
    Run plain = run;
    plain.input = filled(run.input, spans, filler);
    plain.stored = filled(run.stored, {Span{0, run.stored.size()}}, filler);
    std::string plain_text;
    explain_run(plain, plain_text);

    const testing::Cp932CodePage cp932;
    for (const std::string& system_piece : pieces) {
        // The piece as the report would write it.
        const tools::CodePage& code_page = run.code_page_932 ? static_cast<const tools::CodePage&>(cp932)
                                                             : tools::system_code_page();
        const std::string piece = tools::utf8_of_system_text(code_page, system_piece);
        if (system_piece.size() < kShortestPiece || contains(plain_text, piece)) continue;
        FUZZ_CHECK(!contains(text, piece), "a password's piece \"" + piece + "\" is in the report of input [" +
                                               run.input + "] and USER_PASSWORD [" + run.stored + "]:\n" + text);
    }
    return 0;
}
