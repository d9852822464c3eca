// The report's quick-join sections in English: the game window, the sequence and the keys.
#include "explain/messages.h"

namespace korvel::explain {

namespace {

// Many entries are pieces that fit into another entry's placeholders, and they bring their own
// leading space, comma or semicolon. An empty value then leaves no stray mark. In sequence.clicks,
// with 9, "4 s", 500 and sequence.once_more_first as {0} to {3} and the rest empty, the line reads
// "9, about 4 s to the last click (500 ms before each click and once more after the first)".
// Trimming that piece's first space would give "clickand". Likewise watch.how ends in "; " so that
// it can stand as {0} in watch.mode, directly before "a screen".
const tools::Message kMessages[] = {
    // Words the three sections share.
    {"quick_join.semicolon", "; "},
    // The game window.
    {"label.window", "window"},
    {"label.style", "style"},
    {"window.style_caption", "{0} (with a caption)"},
    {"window.style_no_caption", "{0} (without a caption)"},
    {"window.caption", "with a title bar (a caption)"},
    {"window.no_caption", "without a title bar (no caption)"},
    {"label.rights", "rights"},
    {"window.rights_same", "the game's process runs with korvel-explain's rights or fewer"},
    {"window.rights_unknown", "the rights of the game's process cannot be told"},
    {"window.higher_rights",
     "the game runs with higher rights than {0} (as administrator): Windows drops the clicks and keys a program "
     "with lower rights sends to it, so quick join would do nothing. Run the game and the browser with the same "
     "rights: start neither as administrator (or both)"},
    {"window.than_browser", "the browser"},
    {"window.than_here", "korvel-explain here"},
    {"label.rectangle", "rectangle"},
    {"window.rectangle", "{0} to {1}: {2} x {3}"},
    {"window.no_rectangle", "cannot be read (the window may have closed)"},
    {"label.metrics", "metrics"},
    {"window.metrics", "a frame of {0} pixels at the sides and {1} at the top and bottom, a title bar of {2} pixels"},
    {"window.metrics_wine", " (Wine's defaults, assumed: Linux has no such metrics)"},
    {"window.metrics_system", " (this system's)"},
    {"label.client_area", "game picture"},
    {"window.client_area", "estimated {0} x {1} at {2}{3}"},
    {"window.client_area_corner", " (a window without a caption is taken as standing at the screen's corner)"},
    {"label.to_the_front", "to the front"},
    {"window.front_verbose",
     "checked that it answers (SendMessageTimeoutA, up to {0}), ShowWindowAsync(SW_RESTORE), SetForegroundWindow, "
     "SetWindowPos(HWND_TOP), checked again; assumed to come to the front and stay there (if it does not answer, "
     "or does not come within {1}, korvel clicks and types nothing)"},
    {"window.front",
     "checked that it answers (up to {0}), restored (neither minimised nor maximised), asked to come to the front "
     "and raised above every window that is not always-on-top, checked again; assumed to come to the front and stay "
     "there (if it does not answer, or does not come within {1}, korvel clicks and types nothing)"},
    // The sequence.
    {"label.clicks", "clicks"},
    {"sequence.clicks", "{0}, about {1} to the last click ({2} ms before each click{3}{4}){5}{6}"},
    {"sequence.front_wait", ", after up to {0} for the game window to come to the front"},
    {"sequence.pointer_rest", " (the pointer rests {0} ms on each point at the least)"},
    {"sequence.once_more_first", " and once more after the first"},
    {"sequence.once_more_after", " and once more after step {0}"},
    {"sequence.password_keys", ", and {0} ms after each key of the password"},
    {"label.points", "points"},
    {"sequence.points_automatic",
     "automatic: fractions of the game picture's width and height (as korvel estimates it), from its corner"},
    {"sequence.points_offset", "configured in [{0}] plus the offset {1}{2}"},
    {"sequence.offset_corner", " (the game picture's corner)"},
    {"sequence.offset_none", " (none: as the window has no caption, they are screen coordinates)"},
    {"sequence.points_configured", "configured"},
    {"label.address_port", "address and port"},
    {"sequence.address_split",
     "address {0} and port {1}, both from +joinServer {2}: the browser sent the port inside the address and no "
     "+port, so the address field gets the host and the port field the port (the game's command line would keep "
     "+joinServer as sent)"},
    {"label.each_point", "each point"},
    {"sequence.each_point",
     "before its click, and before typing into a field, korvel asks which window a press there reaches{0}; a "
     "window of another program there gets the game window raised once more{1} and the point asked again after "
     "{2} ms: if it is still there, the join ends at that point"},
    {"label.window_moved", "moved or resized"},
    {"sequence.window_moved",
     "before each click korvel reads the game window's place and size again{0}: if it has moved or changed size "
     "since the points were planned, the join ends there: nothing more is clicked or typed"},
    {"label.keyboard_focus", "keyboard focus"},
    {"sequence.keyboard_focus",
     "before each Backspace and each character the game window's keyboard focus must be in the game{0}, on the "
     "game window or a child window of the game's own program: when another program's window has it, typing and "
     "the join end there"},
    {"sequence.api_rect", " (GetWindowRect)"},
    {"sequence.api_focus", " (GetGUIThreadInfo)"},
    {"sequence.api_point", " (WindowFromPoint, GetAncestor GA_ROOT, GetWindowThreadProcessId)"},
    {"sequence.api_raise", " (SetWindowPos HWND_TOP)"},
    {"sequence.step", "step {0}"},
    {"sequence.click", "click {0}"},
    {"sequence.move", "move to {0}"},
    {"sequence.no_click", "no click {0}"},
    {"sequence.outside", "; OUTSIDE the game window"},
    {"sequence.clear", "; clear the field ({0} x Backspace)"},
    {"sequence.nothing_typed", "; nothing typed: {0}"},
    {"sequence.lies_at", "; {0}"},
    {"sequence.outside_press", "OUTSIDE the game window: a press there reaches no window of the game{0}"},
    {"sequence.outside_but", ", but {0}"},
    {"sequence.outside_alone", " (a window given with --window is taken as alone on the screen)"},
    {"sequence.covered_by", "covered by {0}"},
    {"sequence.another_window", "another window"},
    {"sequence.covered_note",
     "at step {0} korvel raises the game window once more{1}, asks again after {2} ms and, as the point still does "
     "not reach the game, ends the join there: {3}, and the game is not started. {4}"},
    {"sequence.nothing_into_field", "nothing is typed into that field, nor clicked or typed after it"},
    {"sequence.no_click_there", "no click there, no key, nothing after it"},
    {"sequence.remedy_outside",
     "Every point must lie on the game window: move the game window so that they do, or record points that lie on "
     "it (korvel-calibrate)"},
    {"sequence.remedy_top", "Close or move that window, or turn off its always-on-top"},
    {"sequence.remedy", "Close or move that window"},
    {"sequence.lies_over", "{0} lies over {1} now; korvel raises the game window above it"},
    {"sequence.focus_elsewhere",
     "{0} holds the game window's keyboard focus now: if it still does when korvel types, korvel sends no key and "
     "the join ends at that field"},
    {"sequence.steps_run", "steps {0} to {1}"},
    {"sequence.steps_list", "steps {0} and {1}"},
    {"sequence.no_rectangle",
     "  the window's rectangle cannot be read, so korvel computes no point and clicks nothing\n"},
    {"sequence.ends_one", "  the sequence ends after {0} click\n"},
    {"sequence.ends", "  the sequence ends after {0} clicks\n"},
    // Windows of other programs at the points.
    {"who.nobody", "no program's window{0} (the desktop, or a window without a title whose owner cannot be asked)"},
    {"who.handle", " ({0})"},
    {"who.titled", "the window {0}{1} of {2}"},
    {"who.titled_top", "the always-on-top window {0}{1} of {2}"},
    {"who.untitled", "a window without a title{0} of {1}"},
    {"who.untitled_top", "an always-on-top window without a title{0} of {1}"},
    {"who.titled_unasked", "the window {0}{1} (its owner cannot be asked)"},
    {"who.titled_top_unasked", "the always-on-top window {0}{1} (its owner cannot be asked)"},
    // Watching the screen.
    {"label.watching", "watching"},
    {"watch.how",
     "before the click of a step with a signature korvel looks at the screen around its point every {0} ms and "
     "clicks at the first match, waiting at most the pause above (the pauses above are the longest); "},
    {"watch.mode", "SEQ_WATCH=1: {0}a screen that does not come gets its click when the pause is up"},
    {"watch.mode_strict",
     "SEQ_WATCH=2 (strict): {0}a screen that does not come in that time ends the join there, with no click"},
    {"watch.screen_of_step", "screen of step {0}"},
    {"watch.unsigned", "not watched (no SEQ{0}_SIG of 96 hexadecimal digits): the fixed pause"},
    {"watch.signed", "watched, signature {0}; {1}"},
    {"watch.one_colour",
     "not watched (SEQ{0}_SIG is of one colour, which a plain screen such as a black loading screen matches "
     "too): the fixed pause"},
    {"watch.given", "not looked at: a window given with --window has no screen"},
    {"watch.no_capture", "the screen cannot be captured here"},
    {"watch.not_reached", "not looked at: the join does not reach it"},
    {"watch.unread", "the screen could not be read"},
    {"watch.matches", "the screen matches it now"},
    {"watch.differs", "the screen does NOT match it now"},
    // The keys.
    {"label.keys", "keys"},
    {"keys.by_layout_verbose", "by the keyboard layout {0} of the game window's thread {1} (KEY_LAYOUT=AUTO)"},
    {"keys.by_layout", "by the keyboard layout of the game window (KEY_LAYOUT=AUTO)"},
    {"keys.host", "; on Linux the US layout is assumed, as Wine has it under Xvfb"},
    {"keys.given_verbose", "; a window given with --window has no thread: this console's layout"},
    {"keys.given", "; a window given with --window has no layout of its own: this console's is taken"},
    {"keys.jis", "by the JIS tables (KEY_LAYOUT is not AUTO); letters by the Caps Lock rule"},
    {"label.caps_lock", "Caps Lock"},
    {"keys.caps_assumed", "on (assumed: --caps-lock)"},
    {"keys.on", "on"},
    {"keys.off", "off"},
    {"keys.caps_read", "{0} ({1})"},
    {"keys.caps_verbose", "GetKeyState(VK_CAPITAL) {0}"},
    {"keys.caps_linux", "Linux: assumed off"},
    {"keys.caps_now", "as the keyboard reads now"},
    {"keys.caps_wine", "as Wine reads it, which is always off whatever the light shows: keep Caps Lock off"},
    {"keys.lower_shift", "{0}: lower-case letters get Shift"},
    {"keys.upper_shift", "{0}: upper-case letters get Shift"},
    {"label.key_codes", "key codes"},
    {"keys.codes",
     "Windows' codes of the keys: 0x30 to 0x39 the digit keys, 0x41 to 0x5A the letter keys, the others "
     "punctuation keys; Shift+ means pressed with Shift held"},
    // What is typed into a field.
    {"typed.nothing", "; type nothing ({0} is unset)"},
    {"typed.password", "; type the password {0} (its keys are not shown)"},
    {"typed.text", "; type {0}:"},
    {"typed.skipped", "skipped"},
    {"typed.no_quotes", "(its enclosing double quotes are not typed)"},
    {"typed.sent_other", "note: the run sent other keys here, not the keys of its characters"},
    {"typed.sent_one", "note: the run sent {0} key here, not the keys of its characters"},
    {"typed.sent", "note: the run sent {0} keys here, not the keys of its characters"},
};

}  // namespace

// The unnamed namespace gives the table internal linkage, so the other message files can use the
// name kMessages too without a clash at link time, and the name here means the table of this file.
// The catalog itself is outside that namespace but is const, and a const object at namespace scope
// is also internal by default. Other files can link to it only if an extern declaration comes
// before this line, so the include at the top matters for more than the types: name, type and
// namespace have to agree with that declaration.
const tools::Catalog kQuickJoinEnglish = tools::catalog_of(kMessages);

}  // namespace korvel::explain
