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
#include "platform/tools/practice_window.h"
#include "quickjoin/driver.h"
#include "quickjoin/plan.h"
#include "quickjoin/typist.h"
#include "settings_records/quick_join_settings.h"

namespace korvel::rehearse {

// The window, when neither the game's nor --window's is there.
constexpr std::int32_t kPracticeWidth = 800;
constexpr std::int32_t kPracticeHeight = 600;

// How long the practice window may take to show, and how long the rehearsal waits for the
// presses and characters of a step once no more have come.
constexpr std::uint32_t kPracticeShowWait = 20000;
constexpr std::uint32_t kPracticeQuiet = 500;
constexpr std::uint32_t kPracticePoll = 10;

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

}  // namespace korvel::rehearse
