// A second, independent rendering of the option rewrite over std::string, used as the oracle
// that the launcher's fixed-buffer rewrite is compared with. It follows the rewrite's steps
// one by one and shares no code with it.
#pragma once

#include <string>
#include <vector>

#include "fuzz_support.h"

namespace korvel::fuzzing {

struct ReferenceCommand {
    bool accepted = false;       // false: the input is too long for the launcher
    bool start_refused = false;  // a browser's option leaves quoting open: no game start
    std::string slots[7];        // slot values after the rewrite; empty = unset
    std::string extra_arguments;
    std::string command_line;
};

// Whether quoting is open after text, as msvcrt splits a command line: a quote after an
// even run of backslashes (none included) opens or closes it; after an odd run it is literal.
inline bool reference_quoting_open(const std::string& text) {
    bool open = false;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string::npos) {
        const std::size_t before = text.find_last_not_of('\\', at == 0 ? std::string::npos : at - 1);
        const std::size_t run = at == 0 ? 0 : (before == std::string::npos ? at : at - 1 - before);
        if (run % 2 == 0) open = !open;
        ++at;
    }
    return open;
}

inline ReferenceCommand reference_rewrite(const std::string& input, const std::string& user_name,
                                          const std::string& user_password, const std::string& folder) {
    static const char* const names[7] = {"+restart", "+restart", "+joinServer", "+port",
                                         "+password", "+playerName", "+playerPassword"};
    ReferenceCommand result;
    if (input.size() > 1023) return result;
    result.accepted = true;

    // Fields: none for an empty input, otherwise everything between the plus signs.
    std::vector<std::string> fields;
    if (!input.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t plus = input.find('+', start);
            if (plus == std::string::npos) {
                fields.push_back(input.substr(start));
                break;
            }
            fields.push_back(input.substr(start, plus - start));
            start = plus + 1;
        }
    }

    std::vector<std::string> pieces;
    for (const std::string& raw : fields) {
        const std::string field = trim_blanks(raw);
        if (field.empty()) continue;
        bool matched = false;
        for (int slot = 0; slot < 7; ++slot) {
            const std::string name = std::string(names[slot]).substr(1);
            if (field.compare(0, name.size(), name) != 0) continue;
            matched = true;
            std::string rest = trim_blanks(field.substr(name.size()));
            result.slots[slot] = rest.empty() ? "1" : rest;
        }
        if (!matched) {
            pieces.push_back("+" + field);
            if (reference_quoting_open(pieces.back())) result.start_refused = true;
        }
    }

    std::string* slots = result.slots;
    if (!slots[1].empty()) {
        slots[1].clear();
        slots[0] = "1";
    }
    for (int slot = 0; slot < 7; ++slot) {
        if (reference_quoting_open(slots[slot])) result.start_refused = true;
    }
    // A stored value that leaves quoting open is not sent.
    if (slots[5].empty() && !reference_quoting_open(user_name)) slots[5] = user_name;
    if (slots[6].empty() && !reference_quoting_open(user_password)) slots[6] = user_password;
    if (!slots[5].empty() && !slots[3].empty()) slots[0] = "1";
    for (int slot = 0; slot < 7; ++slot) {
        if (!slots[slot].empty()) pieces.push_back(std::string(names[slot]) + " " + slots[slot]);
    }

    for (const std::string& piece : pieces) {
        if (!result.extra_arguments.empty()) result.extra_arguments += " ";
        result.extra_arguments += piece;
    }
    result.command_line = "\"" + folder + "BF2.exe\" " + result.extra_arguments;
    return result;
}

}  // namespace korvel::fuzzing
