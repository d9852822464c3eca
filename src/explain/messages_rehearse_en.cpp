// korvel-explain --rehearse in English: the practice join and its verdict.
#include "explain/messages.h"

namespace korvel::explain {

namespace {

// Each row pairs a key with its text, and the Japanese table holds the same keys, so add, rename
// or drop a key in both. The number in braces names an argument, not a position:
// rehearse.step_elsewhere reads {2}, then {5}, then {3} and {4}. With the arguments 2 and 3,
// machine.raise_covered says "at only 2 of the 3 points", while machine.raise_worked skips {0} and
// says "all 3 points". Renumbering one row therefore means changing its Japanese twin and the
// caller too. The rehearse.stop rows carry no newline because they are worded to end the sentence
// of rehearse.stopped, which brings its own.
const tools::Message kMessages[] = {
    {"usage.rehearse",
     "  --rehearse          run a practice join on this machine: a practice window of\n"
     "                      korvel-explain's own takes the game window's place and size (or\n"
     "                      --window's, or 800 x 600), and korvel's own quick join clicks and\n"
     "                      types into it with your korvel.ini and the game options; the\n"
     "                      password field gets a probe text of every character korvel can\n"
     "                      type, never the password. It says whether each press and each\n"
     "                      character arrived as meant. Nothing reaches the game\n"},
    {"usage.rehearse_exit",
     "With --rehearse: exit code 0 when every press and every character arrived as meant, 3\n"
     "when something did not (or the practice join could not be run).\n"},
    {"args.rehearse_picture", "--picture does not go with --rehearse: run them one after the other"},
    {"rehearse.unavailable",
     "korvel-explain --rehearse needs Windows or Wine: this program sees no windows, so there is no practice join "
     "to run.\n"},
    {"rehearse.title",
     "korvel-explain --rehearse: a practice join. korvel's own quick join ran on a practice window of "
     "korvel-explain's own, never on the game.\n"},
    {"rehearse.window", "Practice window: {0} at {1}, shown without being brought to the front before the join began.\n"},
    {"rehearse.probe",
     "Into the password field korvel typed a probe text of the {0} characters it can type, never the password: "
     "a character named below is one of the probe's.\n"},
    {"rehearse.quick_join_off",
     "Quick join is off in korvel.ini (QUICK_JOIN in the [QUICK_JOIN] section is not 1): korvel starts the game and "
     "joins nothing, so there is no join to rehearse.\n"},
    {"rehearse.no_window",
     "The practice window could not be shown (its process did not start, or showed no window): nothing was pressed "
     "or typed.\n"},
    {"rehearse.not_planned",
     "korvel's quick join stopped before its first step: the practice window did not answer, or did not settle "
     "in one place.\n"},
    {"rehearse.step_at_point", "Step {0} ({1}): the press arrived at its point {2}.\n"},
    {"rehearse.step_elsewhere",
     "Step {0} ({1}): the press arrived elsewhere, at {2} in the practice window, off its point {5} by ({3}, {4}) "
     "pixels.\n"},
    {"rehearse.step_missing", "Step {0} ({1}): the press at {2} did not reach the practice window.\n"},
    {"rehearse.stopped", "The join stopped at step {0}: {1}\n"},
    {"rehearse.stop.not_in_front",
     "the practice window was not in front. Windows refused to bring it there (the foreground lock), or another "
     "window took the front; in a real join korvel stops the same way and sends nothing."},
    {"rehearse.stop.not_answering", "the practice window did not answer in time."},
    {"rehearse.stop.point_covered",
     "a window of another program lies over the point {0}, so korvel pressed nothing there and stopped. Close or "
     "move that window (an overlay, a browser kept on top) before joining."},
    {"rehearse.stop.field_covered",
     "after the press a window of another program came over the point {0}, so korvel typed nothing and stopped."},
    {"rehearse.stop.typing_stopped",
     "the practice window lost the front or the keyboard focus while korvel typed: the rest was not sent."},
    {"rehearse.stop.screen_not_seen",
     "with SEQ_WATCH=2 the step's screen never came. The practice window does not show the game's screens: "
     "rehearse with SEQ_WATCH=0 or 1."},
    {"rehearse.stop.window_moved",
     "the practice window moved or changed size after korvel planned the points."},
    {"rehearse.field.address", "the server's address"},
    {"rehearse.field.port", "the port"},
    {"rehearse.field.password", "the password field (the probe)"},
    {"rehearse.field_as_meant", "  Typed into {0}: every character arrived as meant ({1} characters).\n"},
    {"rehearse.field_wrong", "  Typed into {0}: {1} of {2} characters did not arrive as meant: {3}.\n"},
    {"rehearse.field_extra", "  Typed into {0}: {1} more characters arrived than korvel typed.\n"},
    {"rehearse.arrived_as", "'{0}' arrived as '{1}'"},
    {"rehearse.arrived_nothing", "'{0}' did not arrive"},
    {"rehearse.separator", ", "},
    {"rehearse.hint_jis",
     "KEY_LAYOUT=JIS (or no KEY_LAYOUT) types for a Japanese (JIS) keyboard, and this keyboard is not one: set "
     "KEY_LAYOUT=AUTO in the [QUICK_JOIN] section of korvel.ini.\n"},
    {"rehearse.hint_layout",
     "With KEY_LAYOUT=AUTO korvel takes the keys from the window's keyboard layout; an input method that is "
     "switched on (the Hankaku/Zenkaku key) changes what arrives. Switch it off and rehearse again.\n"},
    {"rehearse.hint_caps_lock",
     "Letters arrived in the other case: Caps Lock is not as korvel read it. Switch Caps Lock off before joining.\n"},
    {"rehearse.verdict_ok", "Verdict: every press and every character arrived as meant.\n"},
    {"rehearse.verdict_wrong", "Verdict: something did not arrive as meant (exit code 3).\n"},
    {"machine.title", "What this machine does (no secret in it: paste it into a question):\n"},
    {"machine.windows", "  Windows: version {0} (RtlGetVersion)\n"},
    {"machine.wine", "  Windows: Wine {0}, which reports Windows {1} (RtlGetVersion)\n"},
    {"machine.windows_unknown", "  Windows: the version cannot be read (RtlGetVersion)\n"},
    {"machine.scale", "  scale of the game window's monitor: {0} % ({1} dots per inch)\n"},
    {"machine.scale_unknown",
     "  scale of the game window's monitor: cannot be told (GetDpiForMonitor needs Windows 8.1 or later)\n"},
    {"machine.layout_jis", "  keyboard layout: {0}; the JIS tables fit it (every key they press gives its character)\n"},
    {"machine.layout_not_jis", "  keyboard layout: {0}; the JIS tables do not fit it: {1}\n"},
    {"machine.ime", "  input method (IME): game window {0}; practice window {1}\n"},
    {"machine.ime_on", "on"},
    {"machine.ime_off", "off"},
    {"machine.ime_unknown", "cannot be told"},
    {"machine.no_game", "not running"},
    {"machine.rights_same",
     "  rights: the game runs with korvel-explain's rights or fewer, so the clicks and keys reach it\n"},
    {"machine.rights_higher",
     "  rights: the game runs with higher rights (as administrator): Windows drops the clicks and keys a program "
     "with fewer rights sends it (UIPI)\n"},
    {"machine.rights_unknown", "  rights: the rights of the game's process cannot be told\n"},
    {"machine.caps_lock_on", "  Caps Lock: on, as read\n"},
    {"machine.caps_lock_off", "  Caps Lock: off, as read\n"},
    {"machine.caps_lock_wine", "  (Wine reads Caps Lock as off whatever its light shows)\n"},
    {"machine.raise_worked",
     "  bringing to the front: worked; the practice window was in front afterwards and on top at all {1} points\n"},
    {"machine.raise_covered",
     "  bringing to the front: the practice window was in front afterwards, but on top at only {0} of the {1} "
     "points: another window stays above it there\n"},
    {"machine.raise_not_in_front",
     "  bringing to the front: did not work; the practice window was not in front afterwards, and lay at {0} of "
     "the {1} points\n"},
    {"machine.profile_keeps",
     "  the system's profile writer (tried on a scratch file in the temp folder): keeps the other lines as they "
     "were\n"},
    {"machine.profile_changes",
     "  the system's profile writer (tried on a scratch file in the temp folder): changes the other lines too "
     "(blank lines, blanks around '=', comments after a value)\n"},
    {"machine.profile_unknown", "  the system's profile writer: could not be tried on a scratch file\n"},
};

}  // namespace

// The table sits in an unnamed namespace, so the Japanese file can use the name kMessages as well
// without a clash; this catalog is the one name meant for use outside. A const object at namespace
// scope stays private to its file in C++ unless an extern declaration comes before it, so other
// files can link to this one only while such a declaration is visible here. The table has static
// storage and lasts as long as the program, whether or not the catalog refers back into it. A row
// added to the table needs no change on this line.
const tools::Catalog kRehearseEnglish = tools::catalog_of(kMessages);

}  // namespace korvel::explain
