// What this machine does, as the rehearsal found it: the block a player can paste into a
// question.
#include "rehearse/machine.h"

#include <string>

#include "quickjoin/typist.h"
#include "rehearse/messages.h"
#include "tools_shared/jis_check.h"
#include "tools_shared/tool_text.h"

namespace korvel::rehearse {

namespace {

// The system's profile writer on a scratch file of the temp folder (never korvel.ini): one
// value written, and whether every other line is as it was.
std::optional<bool> profile_keeps_lines(PracticeDesktop& desktop) {
    std::string path;
    if (!desktop.new_temp_file(path)) return std::nullopt;
    std::optional<bool> kept;
    std::string bytes;
    if (desktop.write_file(path.c_str(), kProfileScratch) &&
        desktop.write_profile_string(kQuickJoinSection, kStepIntervalKey, "600", path.c_str()) &&
        desktop.read_file(path.c_str(), bytes)) {
        kept = bytes == kProfileScratchKept;
    }
    desktop.delete_file(path.c_str());
    return kept;
}

// A keyboard layout's id as the report writes it (0x04090409).
std::string layout_id(KeyboardLayout layout) { return tools::hex(static_cast<unsigned>(layout), 8); }

// An input method's state as the IME line's rows are ordered: on, off, cannot be told.
std::size_t ime_state(int status) { return status == 1 ? 0 : status == 0 ? 1 : 2; }

// The IME line: by the game window's state (the last: no game window) and the practice
// window's, each said once where both windows tell the same.
constexpr Message kImeLines[4][3] = {
    {Message::machine_ime_both_on, Message::machine_ime_on_off, Message::machine_ime_on_unknown},
    {Message::machine_ime_off_on, Message::machine_ime_both_off, Message::machine_ime_off_unknown},
    {Message::machine_ime_unknown_on, Message::machine_ime_unknown_off, Message::machine_ime_both_unknown},
    {Message::machine_ime_no_game_on, Message::machine_ime_no_game_off, Message::machine_ime_no_game_unknown},
};

// One fact of the block: its line, under the block's title.
std::string fact(const std::string& text) { return "  " + text + "\n"; }

}  // namespace

MachineFacts machine_facts(Platform& platform, PracticeDesktop& desktop, const Rehearsal& rehearsal,
                           WindowHandle game_window, const KeyTextCall& key_text) {
    MachineFacts facts;
    facts.version_read = desktop.windows_version(facts.major, facts.minor, facts.build);
    facts.wine = desktop.wine_version();
    facts.dpi = rehearsal.dpi;
    facts.layout = rehearsal.layout;
    facts.follow_layout = rehearsal.follow_layout;
    // What the JIS tables would mistype matters only where korvel types by them.
    if (rehearsal.start == Rehearsal::Start::Ran && key_text && !facts.follow_layout) {
        facts.jis_mistyped = tools::jis_mistyped(platform, key_text, rehearsal.layout);
    }
    facts.practice_ime = rehearsal.ime;
    if (game_window != kNoWindow) {
        facts.game_ime = desktop.ime_open_status(game_window);
        facts.game_maximised = (platform.window_style(game_window) & kMaximizedStyle) != 0;
    }
    facts.caps_lock = platform.key_state(kKeyCapsLock);
    facts.ran = rehearsal.start == Rehearsal::Start::Ran;
    facts.in_front_after = facts.ran && rehearsal.foreground_after == rehearsal.window;
    facts.points = static_cast<int>(rehearsal.at_points_after.size());
    for (const WindowHandle at : rehearsal.at_points_after) {
        if (at == rehearsal.window) ++facts.points_reached;
    }
    facts.profile_keeps_lines = profile_keeps_lines(desktop);
    return facts;
}

std::string machine_text(const MachineFacts& facts, const tools::Messages& say) {
    std::string text = say(Message::machine_title) + "\n";
    const std::string version = std::to_string(facts.major) + "." + std::to_string(facts.minor) + "." +
                                std::to_string(facts.build);
    if (!facts.wine.empty()) {
        text += fact(say(Message::machine_wine, {facts.wine, facts.version_read ? version : "?"}));
    } else {
        text += fact(facts.version_read ? say(Message::machine_windows, {version}) : say(Message::machine_windows_unknown));
    }
    text += fact(facts.dpi != 0 ? say(Message::machine_scale, {std::to_string(facts.dpi * 100 / 96), std::to_string(facts.dpi)})
                                : say(Message::machine_scale_unknown));
    if (facts.ran && facts.follow_layout) {
        text += fact(say(Message::machine_layout_followed, {layout_id(facts.layout)}));
    } else if (facts.ran) {
        text += fact(facts.jis_mistyped.empty()
                         ? say(Message::machine_layout_jis, {layout_id(facts.layout)})
                         : say(Message::machine_layout_not_jis,
                               {layout_id(facts.layout), tools::mistyped_list(facts.jis_mistyped, say)}));
    }
    text += fact(say(kImeLines[facts.game_ime ? ime_state(*facts.game_ime) : 3][ime_state(facts.practice_ime)]));
    if (facts.game_rights) {
        text += fact(say(*facts.game_rights == Rights::Higher ? Message::machine_rights_higher
                         : *facts.game_rights == Rights::Same ? Message::machine_rights_same
                                                              : Message::machine_rights_unknown));
    }
    if (facts.game_maximised) {
        text += fact(say(*facts.game_maximised ? Message::machine_game_maximised : Message::machine_game_not_maximised));
    }
    // Under Wine, off is all Caps Lock is ever read as: the line says so.
    const bool on = caps_lock_on(facts.caps_lock);
    text += fact(say(on ? Message::machine_caps_lock_on
                        : facts.wine.empty() ? Message::machine_caps_lock_off : Message::machine_caps_lock_wine));
    if (facts.ran) {
        const std::vector<std::string> points = {std::to_string(facts.points_reached), std::to_string(facts.points)};
        const Message raise = !facts.in_front_after                 ? Message::machine_raise_not_in_front
                              : facts.points_reached == facts.points ? Message::machine_raise_worked
                                                                     : Message::machine_raise_covered;
        text += fact(say(raise, points));
    }
    if (!facts.profile_keeps_lines) {
        text += fact(say(Message::machine_profile_unknown));
    } else {
        text += fact(say(*facts.profile_keeps_lines ? Message::machine_profile_keeps : Message::machine_profile_changes));
    }
    return text;
}

}  // namespace korvel::rehearse
