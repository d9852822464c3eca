// What the report finds wrong on the way: an option whose quoting stays open, a password split
// at a '+', a field quick join would leave empty, windows that look like the game's but are not.
#include "explain/report_sections.h"

#include <string>
#include <vector>

#include "explain/masking.h"
#include "game/identity.h"
#include "launch/game_command.h"
#include "launch/quoting.h"

namespace korvel::explain {

namespace {

// The game's name as a player may write it in a title, in lower case: its file name without
// the extension.
std::string game_name_lower_case() {
    std::string name = kGameExecutable;
    name = name.substr(0, name.rfind('.'));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// The name of the first option passed through whose quoting stays open; empty when it
// stands within a password that the report hides.
std::string open_pass_through_name(ReportText& r) {
    const auto name_in = [](const GameCommand& command) {
        const std::string extra = command.extra_arguments;
        const std::size_t at = command.quoting.first_open_pass_through_at;
        const std::size_t end = extra.find_first_of(" \t\"", at + 1);
        return extra.substr(at, end == std::string::npos ? std::string::npos : end - at);
    };
    if (!r.input_has_hidden_secret()) return r.system_shown(name_in(*r.facts.command));
    // The masked command holds the same open options unless one of them lies within a
    // secret, which the placeholder replaced.
    const GameCommand* masked = r.command_shown();
    if (masked && masked->quoting.open_pass_through == r.facts.command->quoting.open_pass_through) {
        return r.system_masked(name_in(*masked));
    }
    return "";
}

// Whether the stored value went into the slot: the browser sent none of its own there.
bool stored_value_sent(ReportText& r, int slot, const char* stored) {
    if (stored[0] == '\0') return false;
    const GameCommand& command = *r.facts.command;
    const MaskedInput& masked = r.masked_input();
    GameCommand browser_only;
    const Login nobody{};
    if (!r.facts.launcher_folder ||
        !rewrite(masked.text.c_str(), nobody, r.facts.launcher_folder->c_str(), browser_only)) {
        return false;
    }
    return browser_only.options.value[slot][0] == '\0' && command.options.value[slot][0] != '\0';
}

}  // namespace

// A stored USER_NAME or USER_PASSWORD with a blank or a '+' goes out without quotes and is
// split by the game: say into what, without a piece of the password.
void stored_login_notes(ReportText& r) {
    if (!r.facts.command || !r.facts.login) return;
    const Login& login = *r.facts.login;
    const std::vector<std::string> name = command_line_pieces(login.user_name);
    if (name.size() > 1 && stored_value_sent(r, kSlotPlayerName, login.user_name)) {
        std::string rest;
        for (std::size_t i = 1; i < name.size(); ++i) {
            rest += (i > 1 ? r.say(Message::list_comma) : "") + r.system_quoted(name[i]);
        }
        r.labelled(Message::label_note,
                   r.say(Message::note_stored_name, {r.system_quoted(login.user_name), r.system_quoted(name[0]), rest,
                                                     std::to_string(name.size() - 1)}));
    }
    const std::vector<std::string> password = command_line_pieces(login.user_password);
    if (password.size() > 1 && stored_value_sent(r, kSlotPlayerPassword, login.user_password)) {
        if (!r.options.show_secrets) {
            r.labelled(Message::label_note, r.say(Message::note_stored_password));
        } else {
            std::string pieces;
            for (std::size_t i = 0; i < password.size(); ++i) {
                pieces += (i ? r.say(Message::list_comma) : "") + r.system_quoted(password[i]);
            }
            r.labelled(Message::label_note, r.say(Message::note_stored_password_pieces, {pieces}));
        }
    }
}

// A window given with --window gets nothing while quick join is off: korvel starts the game.
void given_window_note(ReportText& r) {
    if (!r.facts.scenario.window || !r.facts.quick_join || r.facts.quick_join->enabled) return;
    const GameCommand* command = r.command_shown();
    if (!command || !r.facts.command) {
        r.item(r.say(Message::note_given_window));
        return;
    }
    const OptionTable& options = command->options;
    const auto value = [&](int slot) { return r.shown_slot(options, slot); };
    r.item(r.say(Message::note_given_window_would,
                 {std::to_string(kStepCount), value(kSlotJoinServer), value(kSlotPort), value(kSlotPassword)}));
}

// A '+' inside a password splits it: what the game and quick join then get.
void split_password_note(ReportText& r) {
    if (r.masked_input().split_parts == 0) return;
    const OptionTable& options = r.command_shown()->options;
    std::vector<std::string> parts;
    for (const SecretSpan& span : secret_spans(*r.facts.input)) {
        if (!span.part) continue;
        const std::string part = r.facts.input->substr(span.first, span.last - span.first);
        parts.push_back("+" + (r.options.show_secrets ? r.system_shown(part) : std::string(kSecretMask)));
    }
    std::string list;
    for (const std::string& part : parts) list += (list.empty() ? "" : " ") + part;
    r.labelled(Message::label_note,
               r.say(Message::note_split_password, {list, r.shown_slot(options, kSlotPassword),
                                                    r.shown_slot(options, kSlotPlayerPassword), std::to_string(parts.size())}));
}

// Quick join types the address, the port and the password the browser sent; a field
// left empty is cleared and left so.
void nothing_to_type(ReportText& r) {
    const OptionTable& options = r.facts.command->options;
    // What the fields get: the plan's texts when korvel made one (the address and the port
    // may both come from +joinServer HOST:PORT), else the options as the browser sent them.
    char address[kPathSize];
    char port[kPathSize];
    join_address(options, address, port);
    const auto empty = [&](int slot) {
        if (r.facts.plan) return r.facts.plan->steps[step_typing(slot)].text[0] == '\0';
        if (slot == kSlotJoinServer) return address[0] == '\0';
        if (slot == kSlotPort) return port[0] == '\0';
        return options.value[slot][0] == '\0';
    };
    // The fields left empty, each a bit: the address 1, the port 2, the password 4; one row
    // for each way of them.
    const unsigned missing = (empty(kSlotJoinServer) ? 1u : 0u) | (empty(kSlotPort) ? 2u : 0u) | (empty(kSlotPassword) ? 4u : 0u);
    if (missing == 0) return;
    // A password alone is left out rightly when the server has none.
    const Message kNotes[] = {Message::note_nothing_to_type_password,  // unused: 0 returned above
                              Message::note_nothing_to_type_address,
                              Message::note_nothing_to_type_port,
                              Message::note_nothing_to_type_address_port,
                              Message::note_nothing_to_type_password,
                              Message::note_nothing_to_type_address_password,
                              Message::note_nothing_to_type_port_password,
                              Message::note_nothing_to_type_address_port_password};
    r.item(r.say(kNotes[missing]));
}

// What was held back because its quoting, as the game splits its command line, would run
// on past its end into the options after it. Values are never shown here.
void quoting(ReportText& r) {
    const QuotingCheck& check = r.facts.command->quoting;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!check.open_slot[slot]) continue;
        r.item(r.say(Message::quoting_slot, {kSlotNames[slot]}));
    }
    if (check.open_pass_through > 0) {
        const std::string name = open_pass_through_name(r);
        const std::string more = std::to_string(check.open_pass_through - 1);
        const bool others = check.open_pass_through > 1;
        if (name.empty()) {
            r.item(others ? r.say(Message::quoting_pass_through_hidden_more, {more})
                          : r.say(Message::quoting_pass_through_hidden));
        } else {
            r.item(others ? r.say(Message::quoting_pass_through_more, {name, more})
                          : r.say(Message::quoting_pass_through, {name}));
        }
    }
    if (check.refuses_start()) r.item(r.say(Message::quoting_refuses));
    if (check.user_name_skipped) r.item(r.say(Message::quoting_user_name));
    if (check.user_password_skipped) r.item(r.say(Message::quoting_user_password));
}

// Windows with the mark in their title that belong to another program, or to one that
// cannot be asked: they get nothing.
void skipped_windows(ReportText& r) {
    for (const PassedOverWindow& skipped : r.facts.skipped_windows) {
        const std::string window = hex(static_cast<unsigned>(skipped.window), 8);
        const std::string title = r.system_quoted(skipped.title);
        if (!skipped.owner_image) {
            r.passed_over(r.say(Message::skipped_unaskable, {window, title}));
            continue;
        }
        // Its program and the game, each path on a line of its own under its words.
        r.passed_over(r.say(skipped.game_named ? Message::skipped_game_named : Message::skipped_other_owner, {window, title}));
        r.passed_over_path(r.system_shown(*skipped.owner_image));
        r.passed_over(r.say(skipped.game_named ? Message::skipped_the_game_started : Message::skipped_the_game));
        r.passed_over_path(r.system_shown(r.facts.game_path));
        if (skipped.game_named) r.passed_over(r.say(Message::skipped_game_named_remedy));
    }
}

// Titles that look like the game's but do not contain the mark exactly.
void near_misses(ReportText& r) {
    for (const auto& [window, title] : r.facts.titles_read) {
        std::string lower = title;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (lower.find(game_name_lower_case()) == std::string::npos) continue;
        r.passed_over(r.say(Message::near_miss, {hex(static_cast<unsigned>(window), 8), r.system_quoted(title),
                                                 r.system_quoted(kGameWindowTitleMark)}));
    }
}

}  // namespace korvel::explain
