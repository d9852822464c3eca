// The report's keys: the keyboard layout and Caps Lock state the typing takes, and the keys of
// every character typed into a field.
#include "explain/report_sections.h"

#include <cstdio>
#include <string>
#include <vector>

#include "quickjoin/facts.h"
#include "tools_shared/console_text.h"
#include "tools_shared/jis_check.h"

namespace korvel::explain {

namespace {

std::string key_name(const KeyPress& press) {
    return (press.shift ? "Shift+" : "") + hex(press.key, 2);
}

// A typed character in single quotes.
std::string character_name(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        return std::string("'") + escaped + "'";
    }
    return "'" + std::string(1, c) + "'";
}

// The Japanese keyboard's language, the low word of a keyboard layout.
constexpr unsigned kJapaneseLanguage = 0x0411;

// The game window's keyboard layout, always: its language (a fact only) and, with the JIS
// tables, whether the keys they press give their characters on it.
void layout_line(ReportText& r) {
    if (!r.facts.layout) return;
    const unsigned language = static_cast<unsigned>(*r.facts.layout & 0xFFFF);
    const bool japanese = language == kJapaneseLanguage;
    const char* whose = r.facts.machine == Machine::Host ? "layout.host"
                        : r.facts.scenario.window         ? "layout.given"
                                                          : "layout.window";
    // With --verbose, the whole layout and the thread it is the layout of, whichever tables type.
    const std::string verbose =
        r.options.verbose ? r.say("layout.verbose", {hex(static_cast<unsigned>(*r.facts.layout), 8),
                                                     r.facts.window_thread ? hex(*r.facts.window_thread, 0) : "?"})
                          : std::string();
    r.out << r.say("layout.line", {hex(language, 4), r.say(japanese ? "layout.japanese" : "layout.not_japanese"),
                                   r.say(whose), verbose});
    if (r.facts.quick_join->key_layout == kKeyLayoutAuto || !r.facts.jis_mistyped) return;
    const std::vector<tools::MistypedCharacter>& mistyped = *r.facts.jis_mistyped;
    if (mistyped.empty()) {
        r.out << r.label("label.jis_tables") << r.say("layout.jis_fit") << "\n";
        return;
    }
    r.out << r.label("label.jis_tables") << r.say("layout.jis_misfit", {std::to_string(mistyped.size())}) << "\n";
    r.out << r.label("label.note") << r.say("note.jis_layout", {tools::mistyped_list(mistyped, r.say)}) << "\n";
}

}  // namespace

void keys_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    r.out << r.label("label.keys");
    if (settings.key_layout == kKeyLayoutAuto) {
        if (r.options.verbose) {
            r.out << r.say("keys.by_layout_verbose",
                           {r.facts.layout ? hex(static_cast<unsigned>(*r.facts.layout), 8) : "?",
                            r.facts.window_thread ? hex(*r.facts.window_thread, 0) : "?"});
        } else {
            r.out << r.say("keys.by_layout");
        }
        if (r.facts.machine == Machine::Host) {
            r.out << r.say("keys.host");
        } else if (r.facts.scenario.window) {
            r.out << r.say(r.options.verbose ? "keys.given_verbose" : "keys.given");
        }
        r.out << "\n";
    } else {
        r.out << r.say("keys.jis") << "\n";
    }
    layout_line(r);
    r.out << r.label("label.caps_lock");
    const std::int16_t caps = r.facts.caps_lock.value_or(0);
    std::string state;
    if (r.facts.scenario.caps_lock) {
        state = r.say("keys.caps_assumed");
    } else {
        // Why korvel-explain takes the state it shows: the value read, or Linux. The same words
        // whatever the typed texts hold.
        std::string why;
        if (r.options.verbose) why += r.say("keys.caps_verbose", {hex(static_cast<std::uint16_t>(caps), 4)});
        if (r.facts.machine == Machine::Host) {
            why += (r.options.verbose ? r.say("quick_join.semicolon") : "") + r.say("keys.caps_linux");
        } else if (r.facts.under_wine) {
            why += (r.options.verbose ? r.say("quick_join.semicolon") : "") + r.say("keys.caps_wine");
        } else if (!r.options.verbose) {
            why += r.say("keys.caps_now");
        }
        state = r.say("keys.caps_read", {r.say(caps != 0 ? "keys.on" : "keys.off"), why});
    }
    r.out << r.say(caps != 0 || r.facts.scenario.caps_lock ? "keys.lower_shift" : "keys.upper_shift", {state}) << "\n";
    r.out << r.label("label.key_codes") << r.say("keys.codes") << "\n";
}

void typed_text(ReportText& r, std::size_t step, const Step& recorded) {
    const StepFacts& facts = kSteps[step];
    const bool password = facts.typed_slot == kSlotPassword;
    const std::string& text = *recorded.text;
    std::vector<KeyPress> expected;
    for (const TypedCharacter& typed : recorded.characters) {
        for (const KeyPress& press : typed.presses) expected.push_back(press);
    }
    if (text.empty()) {
        r.out << r.say("typed.nothing", {kSlotNames[facts.typed_slot]});
        return;
    }
    if (password && !r.options.show_secrets) {
        r.out << r.say("typed.password", {r.system_quoted(r.secret(text))});
    } else {
        r.out << r.say("typed.text", {r.system_quoted(text)}) << "\n           ";
        // The keys in lines of at most 100 console columns.
        std::size_t column = 11;
        for (std::size_t i = 0; i < recorded.characters.size(); ++i) {
            const TypedCharacter& typed = recorded.characters[i];
            std::string item = character_name(typed.character) + " ";
            if (typed.presses.empty()) item += r.say("typed.skipped");
            for (std::size_t n = 0; n < typed.presses.size(); ++n) item += (n ? "," : "") + key_name(typed.presses[n]);
            if (i + 1 < recorded.characters.size()) item += ",";
            const std::size_t width = tools::display_width(item);
            if (column + width + 1 > 100) {
                r.out << "\n           ";
                column = 11;
            }
            r.out << " " << item;
            column += width + 1;
        }
    }
    if (facts.typed_without_quotes && text != r.facts.command->options.value[facts.typed_slot]) {
        r.out << "\n            " << r.say("typed.no_quotes");
    }
    if (!(expected == recorded.typed)) {
        r.out << "\n          ";
        if (password && !r.options.show_secrets) {
            r.out << r.say("typed.sent_other");
        } else {
            r.out << r.say(recorded.typed.size() == 1 ? "typed.sent_one" : "typed.sent",
                           {std::to_string(recorded.typed.size())});
        }
    }
}

}  // namespace korvel::explain
