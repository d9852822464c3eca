/*
 * Runs the explanation against a fake Windows and turns its report lines into something a test can
 * check. The quoted-value filter feeds the English-word search, so text inside a title or path
 * never counts as a leftover word. The patterned screen supplies the pixels from which the
 * expected patch signatures are computed.
 */
#include "report_test_support.h"

#include <optional>
#include <sstream>

#include "common/text_lines.h"
#include "explain/explain_run.h"
#include "quickjoin/screen_watch.h"

namespace korvel::explain {

Explanation explain_on_fake(testing::FakePlatform& reality, const Scenario& scenario,
                            const std::set<std::string>& files) {
    // Existence comes from the named set and text from the fake's own map, so a path listed only
    // in the set exists but yields no text.
    return explain(
        reality, Machine::Windows, scenario, [files](const std::string& path) { return files.count(path) > 0; },
        [&reality](const std::string& path) -> std::optional<std::string> {
            const auto found = reality.files.find(path);
            return found == reality.files.end() ? std::nullopt : std::optional<std::string>(found->second);
        },
        [&reality](WindowHandle window) {
            const testing::FakePlatform::Window* found = reality.find_window(window);
            return found != nullptr && found->topmost;
        },
        [&reality](std::uint8_t key, bool shift, KeyboardLayout layout) {
            return reality.to_unicode_ex(key, shift, layout);
        });
}

std::string without_quoted_values(const std::string& line) {
    std::string kept;
    char quote = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        // Tested before the closing quote, or an escaped one would end the value early.
        if (quote == '"' && c == '\\' && at + 1 < line.size() && line[at + 1] == '"') {
            ++at;
        } else if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
            // One blank per value keeps its neighbours apart: a"x"b becomes "a b".
            kept += ' ';
        } else if (c == quote) {
            quote = 0;
        } else if (quote == 0) {
            kept += c;
        }
    }
    return kept;
}

std::string english_words(const std::string& line) {
    std::istringstream in(without_quoted_values(line));
    std::vector<std::string> run;
    for (std::string token; in >> token;) {
        while (!token.empty() && std::string(",.;:()").find(token.back()) != std::string::npos) token.pop_back();
        while (!token.empty() && token.front() == '(') token.erase(0, 1);
        bool word = !token.empty();
        for (char c : token) word = word && ((c >= 'a' && c <= 'z') || c == '\'');
        if (!word) {
            // Any other token breaks the run: "korvel は opens (the file)" gives "opens the".
            run.clear();
            continue;
        }
        run.push_back(token);
        if (run.size() == 2) return run[0] + " " + run[1];
    }
    return "";
}

std::uint32_t patterned_screen(int x, int y) {
    // The mask wraps each ramp every 64 pixels, negative coordinates included; (10, 3) gives
    // 0x33280C.
    return 0x330000u | ((4u * static_cast<unsigned>(x)) & 0xFFu) << 8 | ((4u * static_cast<unsigned>(y)) & 0xFFu);
}

std::string patterned_signature(int x, int y) {
    std::uint32_t pixels[kPatchSize * kPatchSize];
    for (int row = 0; row < kPatchSize; ++row) {
        for (int column = 0; column < kPatchSize; ++column) {
            // Row by row, with (x, y) at row and column kPatchSize / 2.
            pixels[row * kPatchSize + column] = patterned_screen(x - kPatchSize / 2 + column, y - kPatchSize / 2 + row);
        }
    }
    char text[kSignatureTextSize];
    signature_text(signature_of(pixels), text);
    return text;
}

}  // namespace korvel::explain
