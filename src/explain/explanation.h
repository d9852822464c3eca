// What one run of the launcher's own code over an ExplainPlatform found and asked for: the
// facts the report, the page and the rehearsal are written from. explain_run.h makes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explain/explain_platform.h"
#include "platform/tools/key_text.h"
#include "platform/tools/window_rights.h"
#include "launch/game_command.h"
#include "app/run.h"
#include "quickjoin/click_points.h"
#include "quickjoin/driver.h"
#include "quickjoin/plan.h"
#include "quickjoin/passed_over.h"
#include "quickjoin/typist.h"
#include "settings/settings.h"
#include "tools_shared/jis_check.h"

namespace korvel::explain {

// Where the facts were read: decides the notes about what is assumed.
enum class Machine {
    Windows,  // the real Win32 calls
    Host,     // Linux: the real settings file; no windows, Wine's metrics, a US keyboard
};

// One key press as sent: the virtual-key code, with or without Shift around it.
struct KeyPress {
    std::uint8_t key = 0;
    std::uint8_t scan_code = 0;
    bool shift = false;
    bool operator==(const KeyPress& other) const {
        return key == other.key && scan_code == other.scan_code && shift == other.shift;
    }
};

// The keys one character of a typed text became; none when it was skipped.
struct TypedCharacter {
    char character = 0;
    std::vector<KeyPress> presses;
};

// One of the steps of the quick-join sequence whose click was made, and the keys sent after
// its click, as the driver told them.
struct Step {
    std::int32_t x = 0;         // the screen point clicked
    std::int32_t y = 0;
    bool clicked = false;       // a full press and release at the point
    int backspaces = 0;         // clearing the field
    std::vector<KeyPress> typed;  // every other key press, in order
    std::uint32_t typing_pause = 0;  // the pauses after those, in milliseconds
    // For the three text steps: the text typed and, for each of its characters the typist
    // reached, the keys sent for it (none: it has no key).
    std::optional<std::string> text;
    std::vector<TypedCharacter> characters;
};

// One question korvel asked about a click point (the window a press there reaches), as the
// driver told it, with what really lay there when it was first asked.
struct PointCheck : PointCheckReport {
    // The top-level window that lies there now, when first asked (0: none), and whether it is
    // always-on-top.
    WindowHandle found = kNoWindow;
    bool always_on_top = false;
};

// A top-level window other than the game's that lies at a click point.
struct WindowAtPoint {
    WindowHandle window = kNoWindow;
    std::string title;
    std::optional<std::string> owner;  // the owner's file name; none: it cannot be asked
    bool always_on_top = false;
    std::optional<WindowRect> rect;  // its place and size on the screen; none: it cannot be read
};

struct Explanation {
    Machine machine = Machine::Host;
    Scenario scenario;

    // What the run told its observer.
    std::optional<RunOutcome> outcome;
    std::string launcher_path;
    std::optional<std::string> launcher_folder;  // none: the run stopped before settings
    std::string settings_path;
    std::optional<Login> login;
    std::optional<QuickJoinSettings> quick_join;  // as read, before any point is computed
    std::optional<std::string> input;
    std::shared_ptr<const GameCommand> command;   // null: refused or not reached
    std::shared_ptr<const QuickJoinPlan> plan;    // the quick join's plan; null when none was made
    std::optional<WindowHandle> game_window;
    std::vector<PassedOverWindow> skipped_windows;  // passed over for their owner, in order

    // What the launcher read and asked for.
    std::vector<ProfileRead> profile_reads;
    std::vector<std::pair<WindowHandle, std::string>> titles_read;
    std::vector<Action> actions;
    std::optional<std::int16_t> caps_lock;      // the Caps Lock state the typing assumes, read whether or not it typed a letter
    std::optional<std::uint32_t> window_thread;
    std::optional<KeyboardLayout> layout;
    // With the JIS tables (KEY_LAYOUT not AUTO): the characters they type that this layout
    // gives otherwise (tools::jis_mistyped); none when it was not asked.
    std::optional<std::vector<tools::MistypedCharacter>> jis_mistyped;
    // Each wait for the game window's answer, as the driver told it; a last one not answered
    // means the window did not answer in time and got nothing from then on.
    std::vector<AnswerReport> answer_waits;

    // Quick join, when the driver ran: the title of the game window and the steps clicked, as
    // the driver told them. The window as korvel measured it, the points' offset and the
    // estimated client area are the plan's (plan->window).
    std::string game_window_title;
    std::vector<Step> steps;
    // With SEQ_WATCH on: for each step with a signature, whether the screen around its point
    // matches it now; none where it could not be looked at (no screen capture here, a window
    // given with --window, a step the join does not reach). screen_captured tells whether the
    // screen could be captured at all.
    std::array<std::optional<bool>, kStepCount> screen_matches;
    // The signature of the screen around each of those points now, where it was looked at.
    std::array<std::optional<ScreenSignature>, kStepCount> screen_now;
    bool screen_captured = false;
    std::uint32_t total_pause = 0;  // every Sleep of the run, in milliseconds
    // Every question the driver asked about a click point, with the step it was asked for,
    // and each window of another program found at one of them, in the order first found.
    std::vector<PointCheck> point_checks;
    std::vector<WindowAtPoint> windows_at_points;
    // The window of another program that holds the keyboard focus of the game window's thread
    // now (a child window docked into the game can), asked of reality; none when the focus is
    // the game's, or the window is given.
    std::optional<WindowAtPoint> focus_elsewhere;

    // Whether the Win32 calls are Wine's (Caps Lock reads as off there, whatever its light).
    bool under_wine = false;

    // Started by a browser in the game's place: the input is its command line, exactly.
    bool as_the_game = false;
    // Whether the game window's process has higher rights than korvel-explain (Windows).
    Rights game_rights = Rights::Unknown;

    // Whether the launcher file, the settings file and the game executable are there.
    // With configured points: whether the settings file has the section SEQ_NAME names (none
    // when that cannot be told).
    std::optional<bool> point_section_found;
    bool launcher_exists = false;
    bool settings_exists = false;
    bool game_exists = false;
    std::string game_path;
};

}  // namespace korvel::explain
