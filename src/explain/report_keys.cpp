// The report's keys: the keyboard layout and Caps Lock state the typing takes, and the keys of
// every character typed into a field.
#include "explain/report_sections.h"

#include <cstdio>
#include <string>
#include <vector>

#include "quickjoin/facts.h"
#include "quickjoin/typist.h"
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
    // Whose layout it is: the game window's, or on Linux and for a window given with --window,
    // the one assumed; with --verbose, the whole layout and the thread it is the layout of,
    // whichever tables type.
    const int whose = r.facts.machine == Machine::Host ? 2 : r.facts.scenario.window ? 1 : 0;
    const Message kWords[2][3][2] = {
        {{Message::layout_japanese_window, Message::layout_japanese_window_verbose},
         {Message::layout_japanese_given, Message::layout_japanese_given_verbose},
         {Message::layout_japanese_host, Message::layout_japanese_host_verbose}},
        {{Message::layout_not_japanese_window, Message::layout_not_japanese_window_verbose},
         {Message::layout_not_japanese_given, Message::layout_not_japanese_given_verbose},
         {Message::layout_not_japanese_host, Message::layout_not_japanese_host_verbose}}};
    r.labelled(Message::label_keyboard_layout,
               r.say(kWords[japanese ? 0 : 1][whose][r.options.verbose ? 1 : 0],
                     {hex(language, 4), hex(static_cast<unsigned>(*r.facts.layout), 8),
                      r.facts.window_thread ? hex(*r.facts.window_thread, 0) : "?"}));
    if (r.facts.quick_join->key_layout == kKeyLayoutAuto || !r.facts.jis_mistyped) return;
    const std::vector<tools::MistypedCharacter>& mistyped = *r.facts.jis_mistyped;
    if (mistyped.empty()) {
        r.out << r.label(Message::label_jis_tables) << r.say(Message::layout_jis_fit) << "\n";
        return;
    }
    r.out << r.label(Message::label_jis_tables) << r.say(Message::layout_jis_misfit, {std::to_string(mistyped.size())}) << "\n";
    r.out << r.label(Message::label_note) << r.say(Message::note_jis_layout, {tools::mistyped_list(mistyped, r.say)}) << "\n";
}

// The Caps Lock state the typing takes, why korvel-explain takes it (the value read, Linux or
// Wine; the same words whatever the typed texts hold) and the letters that get Shift.
std::string caps_lock_words(ReportText& r) {
    if (r.facts.scenario.caps_lock) return r.say(Message::keys_caps_assumed);
    const std::int16_t caps = r.facts.caps_lock.value_or(0);
    const bool on = caps_lock_on(caps);
    const bool verbose = r.options.verbose;
    Message words = on ? Message::keys_caps_on_now : Message::keys_caps_off_now;
    if (r.facts.machine == Machine::Host) {
        words = on ? (verbose ? Message::keys_caps_on_verbose_linux : Message::keys_caps_on_linux)
                   : (verbose ? Message::keys_caps_off_verbose_linux : Message::keys_caps_off_linux);
    } else if (r.facts.under_wine) {
        words = on ? (verbose ? Message::keys_caps_on_verbose_wine : Message::keys_caps_on_wine)
                   : (verbose ? Message::keys_caps_off_verbose_wine : Message::keys_caps_off_wine);
    } else if (verbose) {
        words = on ? Message::keys_caps_on_verbose : Message::keys_caps_off_verbose;
    }
    return r.say(words, {hex(static_cast<std::uint16_t>(caps), 4)});
}

}  // namespace

void keys_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    r.out << r.label(Message::label_keys);
    if (settings.key_layout == kKeyLayoutAuto) {
        // Where the layout comes from: the game window's thread, or on Linux and for a window
        // given with --window, the one assumed.
        const bool host = r.facts.machine == Machine::Host;
        const bool given = !host && r.facts.scenario.window;
        const Message words = r.options.verbose ? (host    ? Message::keys_by_layout_verbose_host
                                                   : given ? Message::keys_by_layout_verbose_given
                                                           : Message::keys_by_layout_verbose)
                                                : (host    ? Message::keys_by_layout_host
                                                   : given ? Message::keys_by_layout_given
                                                           : Message::keys_by_layout);
        r.out << r.say(words, {r.facts.layout ? hex(static_cast<unsigned>(*r.facts.layout), 8) : "?",
                               r.facts.window_thread ? hex(*r.facts.window_thread, 0) : "?"})
              << "\n";
    } else {
        r.out << r.say(Message::keys_jis) << "\n";
    }
    layout_line(r);
    r.labelled(Message::label_caps_lock, caps_lock_words(r));
    r.out << r.label(Message::label_key_codes) << r.say(Message::keys_codes) << "\n";
}

void typed_text(ReportText& r, std::size_t step, const Step& recorded) {
    const StepFacts& facts = kSteps[step];
    const bool password = facts.typed_slot == kSlotPassword;
    const std::string& text = *recorded.text;
    // The characters of the planned text the typist did not reach: it stopped on the way.
    const bool stopped = r.facts.plan && static_cast<int>(recorded.characters.size()) <
                                             r.facts.plan->steps[step].key_count;
    if (text.empty()) {
        r.step_part(r.say(Message::typed_nothing, {kSlotNames[facts.typed_slot]}));
        return;
    }
    if (password && !r.options.show_secrets) {
        // Whether the password holds a character korvel leaves out is the password's own: the
        // note is the same for every password.
        r.step_part(r.say(Message::typed_password, {r.system_quoted(r.secret(text))}));
        r.out << "\n            "
              << r.say(Message::typed_password_left_out);
    } else {
        r.step_part(r.say(Message::typed_text, {r.system_quoted(text)}));
        r.out << "\n           ";
        // The keys in lines of at most 100 console columns.
        std::size_t column = 11;
        for (std::size_t i = 0; i < recorded.characters.size(); ++i) {
            const TypedCharacter& typed = recorded.characters[i];
            std::string item = character_name(typed.character) + " ";
            if (typed.presses.empty()) item += r.say(Message::typed_skipped);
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
        r.out << "\n            " << r.say(Message::typed_no_quotes);
    }
    if (stopped) {
        r.out << "\n          ";
        if (password && !r.options.show_secrets) {
            r.out << r.say(Message::typed_sent_other);
        } else {
            r.out << r.say(Message::typed_sent, {std::to_string(recorded.typed.size())});
        }
    }
}

}  // namespace korvel::explain
