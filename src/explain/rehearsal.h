// korvel-explain --rehearse: a practice join. A second process of korvel-explain shows a
// practice window where the game's window stands (or --window's, or 800 x 600), shown without
// activation at the bottom of the Z order; korvel's own driver then runs the player's quick join on it, with the
// password field given a probe text instead of the password. The practice window's own
// procedure records every press and character it gets, and the verdict says, step by step and
// field by field, whether they arrived as meant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/option_table.h"
#include "platform/platform.h"
#include "platform/tools/key_text.h"
#include "platform/tools/practice_window.h"
#include "platform/tools/window_rights.h"
#include "quickjoin/driver.h"
#include "quickjoin/plan.h"
#include "settings_records/quick_join_settings.h"
#include "settings/settings.h"
#include "tools_shared/jis_check.h"
#include "tools_shared/messages.h"

namespace korvel::explain {

// The option that makes korvel-explain the practice window's process (not in --help: only
// the rehearsal gives it), and the window's title, which never carries the game's mark.
constexpr const char* kPracticeOption = "--practice-window";
constexpr const char16_t* kPracticeTitle = u"korvel-explain practice window";

// korvel-explain's exit code when a rehearsal's press or character did not arrive as meant (or
// the rehearsal could not be run); kExitAsMeant when all did.
constexpr int kExitAsMeant = 0;
constexpr int kExitNotAsMeant = 3;
// Its exit code when quick join is off: there is no join to rehearse, and nothing ran.
constexpr int kExitNoJoin = 4;

// The window, when neither the game's nor --window's is there.
constexpr std::int32_t kPracticeWidth = 800;
constexpr std::int32_t kPracticeHeight = 600;

// How long the practice window may take to show, and how long the rehearsal waits for the
// presses and characters of a step once no more have come.
constexpr std::uint32_t kPracticeShowWait = 20000;
constexpr std::uint32_t kPracticeQuiet = 500;
constexpr std::uint32_t kPracticePoll = 10;

// The records' pipe: its buffer (the records of a whole join fit in it many times over, so the
// practice window never waits on a write while the driver runs between two reads), and the
// most one read takes.
constexpr std::uint32_t kPracticePipeBuffer = 65536;
constexpr std::uint32_t kPracticeReadChunk = 4096;

// One event as a line of the records, and the records' lines read back (a line cut short at
// the end is left out).
std::string event_line(const PracticeEvent& event);
std::vector<PracticeEvent> events_of(const std::string& bytes);

// The practice window's process: its arguments after kPracticeOption, and its whole run.
// write_end is the records' pipe's write end, as the practice window's process inherits it.
std::string practice_arguments(const PracticeShape& shape, std::uint32_t parent_process, std::uint64_t write_end);
// Returns the process's exit code: 0 when the window was shown, 2 for arguments it cannot use.
int practice_main(PracticeDesktop& desktop, const std::vector<std::string>& arguments);

// Every printable character korvel's typist sends a key for with this layout (its own
// plan_keys over the printable ASCII characters, the blank excepted), in the order of their codes.
std::string probe_text(Platform& platform, const TypingLayout& layout);

// What one step of the practice join did.
struct RehearsedStep {
    int step = 0;
    std::int32_t x = 0;  // the screen point the step presses
    std::int32_t y = 0;
    std::optional<StepEnd> end;  // none: the join ended before the step
    int typed_slot = kNoSlot;
    std::string meant;  // the characters whose keys the step sends, in order
    // What the practice window got from the step's start to the next step's (after the last
    // step, until no more came).
    std::vector<PracticeEvent> events;
};

struct Rehearsal {
    enum class Start {
        Ran,              // the driver ran on the practice window
        QuickJoinOff,     // QUICK_JOIN is off: korvel would start the game, there is no join
        NoPracticeWindow, // the practice window's process could not be started or showed none
        NotOwnWindow,     // the window told of is not the practice window (refusal): nothing ran
    };
    // Why a window told of is not taken for the practice window, in the order it is asked.
    enum class Refusal {
        None,
        GameWindow,    // its title carries the game's mark (kGameWindowTitleMark)
        OtherProcess,  // GetWindowThreadProcessId names another process than the one started
        OtherTitle,    // its title is not kPracticeTitle
    };
    Start start = Start::NoPracticeWindow;
    Refusal refusal = Refusal::None;
    PracticeShape shape;
    std::uint32_t practice_process = 0;  // the id of the practice window's process, 0: none started
    WindowHandle window = kNoWindow;     // the practice window, when it was taken for it
    WindowHandle refused_window = kNoWindow;
    bool records_ended = false;  // the records' pipe ended (or failed) before the join was over
    bool planned = false;  // the driver made its plan (the window came to the front and settled)
    bool follow_layout = false;  // KEY_LAYOUT=AUTO
    std::size_t probe_length = 0;
    std::vector<RehearsedStep> steps;  // the eight steps, in order, when planned
    // After the join: the foreground window, and the top-level window at each step's point.
    WindowHandle foreground_after = kNoWindow;
    std::vector<WindowHandle> at_points_after;
    // The practice window's keyboard layout, input method (ime_open_status) and monitor's dots
    // per inch, read while it was still open.
    KeyboardLayout layout = 0;
    int ime = -1;
    std::uint32_t dpi = 0;
};

// Runs the rehearsal: the practice window in a second process, its records through a pipe only
// that process can write to, and the driver on it with settings and options (their password
// slots given the probe) once the window it tells of is its own (its process the one started,
// its title kPracticeTitle, no game's mark); then the window closed and the pipe with it.
Rehearsal rehearse(Platform& platform, PracticeDesktop& desktop, const QuickJoinSettings& settings,
                   OptionTable options, const PracticeShape& shape);

// What arrived of one step, as the verdict tells it.
struct StepVerdict {
    enum class Press {
        AtPoint,    // the practice window got the press at the step's point
        Elsewhere,  // it got a press somewhere else in it (at, offset from the point)
        Missing,    // it got none
        NotMade,    // the driver made no press at this step
    };
    int step = 0;
    Press press = Press::NotMade;
    std::int32_t x = 0;  // client point where it arrived (Elsewhere)
    std::int32_t y = 0;
    std::int32_t dx = 0;  // screen offset from the point (Elsewhere)
    std::int32_t dy = 0;
    std::optional<StepEnd> stop;  // how the join ended here, when it did not end Done
    bool typed = false;           // the step types a field
    int typed_slot = kNoSlot;
    // The characters meant that arrived otherwise, each with what arrived instead (none: nothing).
    struct Wrong {
        char meant = 0;
        std::optional<std::uint32_t> arrived;
    };
    std::vector<Wrong> wrong;
    std::size_t extra = 0;  // characters that arrived beyond those meant
};

struct Verdict {
    std::vector<StepVerdict> steps;  // the steps the join reached
    bool as_meant = false;           // every press at its point, every character as meant, all eight steps
};

Verdict judge(const Rehearsal& rehearsal);

// korvel-explain's exit code for a rehearsal whose text was shown: kExitNoJoin when it began
// with quick join off, kExitAsMeant when the verdict is as meant, kExitNotAsMeant otherwise.
int rehearsal_exit_code(const Verdict& verdict, Rehearsal::Start start);

// What this machine does, for a block a player can paste into a question: nothing in it
// depends on a secret.
struct MachineFacts {
    bool version_read = false;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::string wine;         // Wine's version; empty on Windows
    std::uint32_t dpi = 0;    // of the practice window's (the game window's) monitor; 0: unknown
    KeyboardLayout layout = 0;  // the practice window's
    std::vector<tools::MistypedCharacter> jis_mistyped;  // what the JIS tables mistype on it
    bool follow_layout = false;  // KEY_LAYOUT=AUTO: korvel types by the layout, not the JIS tables
    int practice_ime = -1;
    std::optional<int> game_ime;  // none: no game window
    // The rights of the game window's process against korvel-explain's (a program with fewer
    // rights gets its clicks and keys dropped); none: no game window.
    std::optional<Rights> game_rights;
    // Whether the game window is maximised (korvel restores it before it plans the points, and
    // the practice window never is); none: no game window.
    std::optional<bool> game_maximised;
    std::int16_t caps_lock = 0;   // GetKeyState(VK_CAPITAL)
    bool ran = false;              // the rehearsal ran: the raise's lines tell something
    bool in_front_after = false;   // the practice window was the foreground window afterwards
    int points_reached = 0;        // of the step points, those where it lay afterwards
    int points = 0;
    // The system's profile writer on a scratch file: whether it kept the other lines as they
    // were; none when it could not be tried.
    std::optional<bool> profile_keeps_lines;
};

// The scratch file the profile writer is tried on (shaped as korvel.ini), the value it writes
// there (kStepIntervalKey in kQuickJoinSection), and the file as a writer that keeps the other
// lines leaves it.
inline const std::string kProfileScratch = std::string("; korvel-explain's scratch copy\r\n\r\n[") +
                                           kQuickJoinSection + "]\r\n" + kQuickJoinKey + " = 1\r\n" +
                                           kStepIntervalKey + "=500 ; the pause\r\n";
inline const std::string kProfileScratchKept = std::string("; korvel-explain's scratch copy\r\n\r\n[") +
                                               kQuickJoinSection + "]\r\n" + kQuickJoinKey + " = 1\r\n" +
                                               kStepIntervalKey + "=600\r\n";

MachineFacts machine_facts(Platform& platform, PracticeDesktop& desktop, const Rehearsal& rehearsal,
                           WindowHandle game_window, const KeyTextCall& key_text);

std::string machine_text(const MachineFacts& facts, const tools::Messages& say);

// The rehearsal's section of the report, in the words of say.
std::string rehearsal_text(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say);

// What the section says of one step the join reached: where its press arrived, how its field's
// characters arrived, and where the join stopped.
std::string step_verdict_text(const Rehearsal& rehearsal, const StepVerdict& judged, const tools::Messages& say);

// The page of the rehearsal (--picture with --rehearse): one HTML file with nothing outside
// it, a drawn frame of the practice window (nothing of the screen is on it) with each step's
// point and where the practice window got its press over it, and what the section says of
// each step, in the words of say. Each step reached is one group <g class="point press"
// data-step="N" data-x="X" data-y="Y" data-pressed-x="PX" data-pressed-y="PY">: X, Y the
// screen point korvel pressed, PX, PY the screen point where the press arrived (no
// data-pressed-* when none arrived).
std::string rehearsal_page(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say);

}  // namespace korvel::explain
