// The report's keys: the keyboard layout and Caps Lock state the typing takes, and the keys of
// every character typed into a field.
#include "explain/report_sections.h"

#include <cstdio>
#include <string>
#include <vector>

#include "quickjoin/facts.h"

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

// The game window's keyboard layout, always: its language against the JIS tables.
void layout_line(ReportText& r) {
    if (!r.facts.layout) return;
    const unsigned language = static_cast<unsigned>(*r.facts.layout & 0xFFFF);
    const bool japanese = language == kJapaneseLanguage;
    const char* whose = r.facts.machine == Machine::Host ? "layout.host"
                        : r.facts.scenario.window         ? "layout.given"
                                                          : "layout.window";
    r.out << r.say("layout.line",
                   {hex(language, 4), r.say(japanese ? "layout.japanese" : "layout.not_japanese"), r.say(whose)});
    if (r.facts.quick_join->key_layout == kKeyLayoutAuto || japanese) return;
    r.out << r.say("note.layout", {hex(kJapaneseLanguage, 4)});
}

}  // namespace

void keys_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    r.out << "  keys               ";
    if (settings.key_layout == kKeyLayoutAuto) {
        r.out << "by the keyboard layout ";
        if (r.options.verbose) {
            r.out << (r.facts.layout ? hex(static_cast<unsigned>(*r.facts.layout), 8) : "?") << " of the game window's thread "
                 << (r.facts.window_thread ? hex(*r.facts.window_thread, 0) : "?");
        } else {
            r.out << "of the game window";
        }
        r.out << " (KEY_LAYOUT=AUTO)";
        if (r.facts.machine == Machine::Host) {
            r.out << "; on Linux the US layout is assumed, as Wine has it under Xvfb";
        } else if (r.facts.scenario.window) {
            r.out << (r.options.verbose ? "; a window given with --window has no thread: this console's layout"
                                      : "; a window given with --window has no layout of its own: this "
                                        "console's is taken");
        }
        r.out << "\n";
    } else {
        r.out << "by the JIS tables (KEY_LAYOUT is not AUTO); letters by the Caps Lock rule\n";
    }
    layout_line(r);
    r.out << "  Caps Lock          ";
    const std::int16_t caps = r.facts.caps_lock.value_or(0);
    if (r.facts.scenario.caps_lock) {
        r.out << "on (assumed: --caps-lock)";
    } else {
        r.out << (caps != 0 ? "on" : "off") << " (";
        if (r.options.verbose) r.out << "GetKeyState(VK_CAPITAL) " << hex(static_cast<std::uint16_t>(caps), 4);
        if (!r.facts.caps_lock) r.out << (r.options.verbose ? ", " : "") << "as no letter was typed";
        if (r.facts.machine == Machine::Host) r.out << (r.options.verbose || !r.facts.caps_lock ? "; " : "") << "Linux: assumed off";
        if (!r.options.verbose && r.facts.caps_lock && r.facts.machine != Machine::Host) r.out << "as the keyboard reads now";
        r.out << ")";
    }
    r.out << (caps != 0 || r.facts.scenario.caps_lock ? ": lower-case letters get Shift"
                                                : ": upper-case letters get Shift")
         << "\n";
    r.out << "  key codes          Windows' codes of the keys: 0x30 to 0x39 the digit keys, 0x41 to 0x5A the "
            "letter keys, the others punctuation keys; Shift+ means pressed with Shift held\n";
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
        r.out << "; type nothing (" << kSlotNames[facts.typed_slot] << " is unset)";
        return;
    }
    if (password && !r.options.show_secrets) {
        r.out << "; type the password " << r.quoted(r.secret(text)) << " (its keys are not shown)";
    } else {
        r.out << "; type " << r.quoted(text) << ":\n           ";
        std::size_t column = 11;
        for (std::size_t i = 0; i < recorded.characters.size(); ++i) {
            const TypedCharacter& typed = recorded.characters[i];
            std::string item = character_name(typed.character) + " ";
            if (typed.presses.empty()) item += "skipped";
            for (std::size_t n = 0; n < typed.presses.size(); ++n) item += (n ? "," : "") + key_name(typed.presses[n]);
            if (i + 1 < recorded.characters.size()) item += ",";
            if (column + item.size() + 1 > 100) {
                r.out << "\n           ";
                column = 11;
            }
            r.out << " " << item;
            column += item.size() + 1;
        }
    }
    if (facts.typed_without_quotes && text != r.facts.command->options.value[facts.typed_slot]) {
        r.out << "\n            (its enclosing double quotes are not typed)";
    }
    if (!(expected == recorded.typed)) {
        r.out << "\n          note: the run sent ";
        if (password && !r.options.show_secrets) {
            r.out << "other keys";
        } else {
            r.out << plural(recorded.typed.size(), "key", "keys");
        }
        r.out << " here, not the keys of its characters";
    }
}

}  // namespace korvel::explain
