// Every platform call of a whole run, made to fail on each of its uses, once and from then on.
//
// Windows may fail any call, and the launcher examines few results. Whatever fails, the run
// must still return 0, start at most one game and only with the command line its settings
// give (none on the quick-join road), click at most eight times, leave no key and no button
// down, and sleep no longer than the longest quick join. The faults are taken from the log of
// the unfaulted run, so a call the launcher starts to make is failed here without this file
// changing. What each call's failure does to what reaches the desktop (nothing, the run
// ending early, the game started instead, a click or a key going wrong) is pinned per call,
// and a call not pinned yet fails its test until someone says what its failure may do.
//
// Failing calls fill the caller's buffers with unset bytes (FakePlatform::kUnsetByte, no
// terminator), so that under the asan preset a read of a buffer a failed call left is caught.
#include "app/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/printable.h"
#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using testing::join_lines;

constexpr WindowHandle kGame = 0x42;
constexpr WindowHandle kBrowser = 0x99;
constexpr WindowHandle kNotes = 0x77;  // carries the game's mark in its title, owned by the browser
constexpr std::uint32_t kOverlapped = 0x10CF0000;  // WS_OVERLAPPEDWINDOW | WS_VISIBLE
constexpr int kStartX = 1;                         // where the pointer stands before the run
constexpr int kStartY = 2;

const std::string kFolder = "C:\\Games\\Game\\";
// The password's @ is a plain key on the JIS layout and Shift+2 on the US one.
const std::string kInput = "+joinServer 10.0.0.5 +port 16567 +password \"P@ss 1\"";
const std::string kLogin = "[USER_INFO]\nUSER_NAME=Rookie\nUSER_PASSWORD=secret\n";

struct Scenario {
    const char* name;
    std::string settings;  // korvel.ini
    bool quick_join;       // the unfaulted run drives the game window
    bool caps_lock;
    std::uint32_t step_interval;  // as the settings give it, for the bound on sleeping
};

// The three roads: a plain launch with a stored login; a quick join with points computed from
// the window; one with configured points, typing by the window's keyboard layout, Caps Lock on.
const Scenario kScenarios[] = {
    {"Launch", kLogin, false, false, 0},
    {"QuickJoinAutomatic", kLogin + "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=250\n", true, false,
     250},
    {"QuickJoinConfigured",
     kLogin + "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=100\nKEY_LAYOUT=AUTO\nSEQ_NAME=MY_SCREEN\n"
              "[MY_SCREEN]\nSEQ00_X=200\nSEQ00_Y=15\nSEQ01_X=335\nSEQ01_Y=15\nSEQ02_X=200\nSEQ02_Y=15\n"
              "SEQ03_X=58\nSEQ03_Y=353\nSEQ04_X=512\nSEQ04_Y=205\nSEQ05_X=512\nSEQ05_Y=225\n"
              "SEQ06_X=512\nSEQ06_Y=245\nSEQ07_X=474\nSEQ07_Y=275\n",
     true, true, 100},
};

const Scenario& scenario_named(const std::string& name) {
    for (const Scenario& scenario : kScenarios) {
        if (name == scenario.name) return scenario;
    }
    return kScenarios[0];
}

void set_up(FakePlatform& platform, const Scenario& scenario) {
    platform.module_path = kFolder + "korvel.exe";
    platform.command_line = "\"" + platform.module_path + "\" " + kInput;
    platform.files[kFolder + "korvel.ini"] = scenario.settings;
    platform.windows = {{kBrowser, "Server browser", kOverlapped, {0, 0, 640, 480}, true},
                        {kNotes, "Clan notes - BF2 (join page) - Browser", kOverlapped, {0, 0, 640, 480}, true},
                        {kGame, "BF2 (stand-in 0.0.1, build 7)", kOverlapped, {100, 50, 906, 678}, true}};
    platform.windows[0].image_path = "C:\\Program Files\\Browser\\browser.exe";
    platform.windows[1].image_path = platform.windows[0].image_path;
    platform.foreground = kBrowser;
    platform.cursor_x = kStartX;
    platform.cursor_y = kStartY;
    if (scenario.caps_lock) platform.key_states[kKeyCapsLock] = 1;
}

struct Fault {
    std::string call;
    int nth;
    bool from_then_on;
};

std::string describe(const Fault& fault) {
    return fault.call + " #" + std::to_string(fault.nth) + (fault.from_then_on ? " and later" : " once");
}

std::string call_name(const std::string& call) { return call.substr(0, call.find('(')); }

bool begins_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The text between the parentheses of a logged call.
std::string arguments_of(const std::string& call) {
    const std::size_t open = call.find('(');
    return call.substr(open + 1, call.size() - open - 2);
}

// Which entries of a run's log were calls that the fault made fail.
std::vector<bool> failed_entries(const std::vector<std::string>& calls, const Fault& fault) {
    std::vector<bool> failed;
    int seen = 0;
    for (const std::string& call : calls) {
        bool fails = false;
        if (call_name(call) == fault.call) {
            ++seen;
            fails = seen == fault.nth || (fault.from_then_on && seen > fault.nth);
        }
        failed.push_back(fails);
    }
    return failed;
}

// What a run did to the world, replayed from its log: the button and key events that reached
// the desktop, at the pointer position of the moment (a failed SetCursorPos leaves the pointer
// where it was; a failed mouse_event or keybd_event is an event that never arrived), the
// pauses, and the games started.
struct Effects {
    std::vector<std::string> input;
    std::vector<std::string> pauses;
    std::vector<std::string> started;
};

Effects replay(const std::vector<std::string>& calls, const std::vector<bool>& failed) {
    Effects effects;
    int x = kStartX;
    int y = kStartY;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string name = call_name(calls[i]);
        const std::string arguments = arguments_of(calls[i]);
        if (failed[i]) {
            if (name == "mouse_event") effects.input.push_back("lost " + arguments);
            if (name == "keybd_event") effects.input.push_back("lost key " + arguments);
            continue;
        }
        if (name == "SetCursorPos") {
            std::sscanf(arguments.c_str(), "%d, %d", &x, &y);
        } else if (name == "mouse_event") {
            effects.input.push_back(arguments + " at " + std::to_string(x) + "," + std::to_string(y));
        } else if (name == "keybd_event") {
            effects.input.push_back("key " + arguments);
        } else if (name == "Sleep") {
            effects.pauses.push_back(arguments);
        } else if (name == "CreateProcessA") {
            effects.started.push_back(arguments);
        }
    }
    return effects;
}

// What one fault did, compared with the unfaulted run.
enum class Outcome {
    Unchanged,         // the same input and game start, the same pauses
    OtherPauses,       // the same input and game start, other pauses
    EndsSilently,      // only the first part of the input, or of the launch: then nothing
    GameInstead,       // the game started although the unfaulted run drove its window
    OtherGameCommand,  // the game started with another (still expected) command line
    WrongClick,        // a button event lost or landing elsewhere
    WrongKey,          // a key event lost, or another key or scan code sent
};

const char* outcome_name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Unchanged: return "unchanged";
        case Outcome::OtherPauses: return "other pauses";
        case Outcome::EndsSilently: return "ends silently";
        case Outcome::GameInstead: return "game started instead";
        case Outcome::OtherGameCommand: return "other game command line";
        case Outcome::WrongClick: return "wrong click";
        case Outcome::WrongKey: return "wrong key";
    }
    return "?";
}

Outcome compare(const Effects& unfaulted, const Effects& faulted) {
    if (faulted.started != unfaulted.started) {
        if (unfaulted.started.empty()) return Outcome::GameInstead;
        return faulted.started.empty() ? Outcome::EndsSilently : Outcome::OtherGameCommand;
    }
    const std::vector<std::string>& want = unfaulted.input;
    const std::vector<std::string>& got = faulted.input;
    if (got == want) return faulted.pauses == unfaulted.pauses ? Outcome::Unchanged : Outcome::OtherPauses;
    std::size_t same = 0;
    while (same < got.size() && same < want.size() && got[same] == want[same]) ++same;
    if (same == got.size()) return Outcome::EndsSilently;
    // An event that was lost tells what went wrong; otherwise the event that was due.
    const std::string& due = begins_with(got[same], "lost ") || same == want.size() ? got[same] : want[same];
    const bool key = begins_with(due, "key ") || begins_with(due, "lost key ");
    return key ? Outcome::WrongKey : Outcome::WrongClick;
}

// The game command line the scenario's input and stored login give, less what failed reads
// took away: without the input, the browser's options; without the name, +playerName and the
// +restart 1 that the name and the port bring.
std::string expected_game_command(bool input, bool name, bool password) {
    std::string line = "\"" + kFolder + "BF2.exe\" ";
    std::vector<std::string> pieces;
    if (input && name) pieces.push_back("+restart 1");
    if (input) pieces.push_back("+joinServer 10.0.0.5 +port 16567 +password \"P@ss 1\"");
    if (name) pieces.push_back("+playerName Rookie");
    if (password) pieces.push_back("+playerPassword secret");
    for (std::size_t i = 0; i < pieces.size(); ++i) line += (i ? " " : "") + pieces[i];
    return line;
}

// Whether the log holds a call that begins with prefix and did not fail; and one that did.
bool made(const std::vector<std::string>& calls, const std::vector<bool>& failed, const std::string& prefix) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!failed[i] && begins_with(calls[i], prefix)) return true;
    }
    return false;
}
bool failed_one(const std::vector<std::string>& calls, const std::vector<bool>& failed, const std::string& prefix) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (failed[i] && begins_with(calls[i], prefix)) return true;
    }
    return false;
}

unsigned key_of(const std::string& call) {
    return static_cast<unsigned>(std::stoul(arguments_of(call).substr(0, 4), nullptr, 16));
}
bool is_release(const std::string& call) { return call.find("KEYUP") != std::string::npos; }

// Key requests: each key pressed and released at once, Shift held around one key only and
// always released again. Empty when the sequence is sound.
std::string key_sequence_problem(const std::vector<std::string>& keys) {
    std::size_t i = 0;
    while (i < keys.size()) {
        bool shifted = false;
        if (key_of(keys[i]) == kKeyShift) {
            if (is_release(keys[i])) return "Shift released without a press: " + keys[i];
            shifted = true;
            ++i;
        }
        if (i >= keys.size()) return "Shift left down at the end";
        if (key_of(keys[i]) == kKeyShift || is_release(keys[i])) return "no key pressed after Shift: " + keys[i];
        if (i + 1 >= keys.size() || key_of(keys[i + 1]) != key_of(keys[i]) || !is_release(keys[i + 1])) {
            return "a key left down: " + keys[i];
        }
        i += 2;
        if (shifted) {
            if (i >= keys.size() || key_of(keys[i]) != kKeyShift || !is_release(keys[i])) return "Shift left down";
            ++i;
        }
    }
    return std::string();
}

// Button requests: at most eight clicks, each the button pressed and released at once on a
// point the pointer was just put on; before a press the pointer also rests on its point, and
// it may go to a point where no press follows (the join ends there). Empty when sound.
std::string click_sequence_problem(const std::vector<std::string>& clicks) {
    std::size_t presses = 0;
    std::size_t moves = 0;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        if (begins_with(clicks[i], "SetCursorPos(")) {
            ++moves;
            continue;
        }
        if (clicks[i] != "mouse_event(LEFTDOWN)" || i == 0 || !begins_with(clicks[i - 1], "SetCursorPos(") ||
            i + 1 >= clicks.size() || clicks[i + 1] != "mouse_event(LEFTUP)") {
            return "not a click: " + clicks[i];
        }
        ++presses;
        ++i;
    }
    if (presses > 8 || moves > 16) return std::to_string(presses) + " clicks, " + std::to_string(moves) + " moves";
    return std::string();
}

// The longest a run may sleep: ten half-second waits for the window to come to the front, the
// step interval before each click and once more after the first (each click's at least 50 ms,
// the pointer's rest), the button holds, thirty Backspaces in each of the three fields and one
// key per character typed, 20 ms each, and the wait after raising the game window again over a
// covered point, before each click and each field.
std::uint64_t longest_sleep(const Scenario& scenario) {
    const std::uint64_t typed = std::strlen("10.0.0.5") + std::strlen("16567") + std::strlen("P@ss 1");
    const std::uint64_t interval = scenario.step_interval;
    return 10 * 500 + 8 * std::max<std::uint64_t>(interval, 50) + interval + 8 * 100 + 3 * 30 * 20 + typed * 20 +
           11 * 100;
}

// Reads every text a run shows its observer (as korvel-explain does), so that a buffer a
// failed call left unset is read here too.
class ReadingObserver final : public RunObserver {
public:
    void located(const char* launcher_path, const char* launcher_folder, const char* settings_path) override {
        seen += std::string(launcher_path) + launcher_folder + settings_path;
    }
    void settings_read(const Login& login, const QuickJoinSettings&) override {
        seen += std::string(login.user_name) + login.user_password;
    }
    void rewritten(const char* input, const GameCommand* command) override {
        seen += input;
        if (command == nullptr) return;
        for (const char* value : command->options.value) seen += value;
        seen += std::string(command->extra_arguments) + command->command_line;
    }
    void window_found(WindowHandle) override {}
    void finished(RunOutcome, const char* launcher_path) override { seen += launcher_path; }

    std::string seen;
};

struct RunRecord {
    std::vector<std::string> calls;
    std::vector<bool> failed;
    Effects effects;
    int result = -1;
    std::size_t handles_left_open = 0;
};

RunRecord run_with(const Scenario& scenario, const Fault* fault) {
    FakePlatform platform;
    set_up(platform, scenario);
    if (fault) platform.fail_call(fault->call, fault->nth, fault->from_then_on);
    RunRecord record;
    ReadingObserver observer;
    record.result = run(platform, &observer);
    record.calls = platform.calls;
    record.handles_left_open = platform.open_process_handles().size() + platform.open_file_handles().size();
    record.failed = fault ? failed_entries(platform.calls, *fault) : std::vector<bool>(platform.calls.size(), false);
    record.effects = replay(record.calls, record.failed);
    return record;
}

// Everything that must hold after a run with one fault; empty when it all does.
std::string problems(const Scenario& scenario, const RunRecord& run) {
    std::string found;
    auto problem = [&](const std::string& text) { found += "\n  " + text; };
    const std::vector<std::string>& calls = run.calls;
    const std::vector<bool>& failed = run.failed;
    auto only = [&](const std::vector<std::string>& names) {
        std::vector<std::string> kept;
        for (const std::string& call : calls) {
            for (const std::string& name : names) {
                if (call_name(call) == name) kept.push_back(call);
            }
        }
        return kept;
    };

    if (run.result != 0) problem("returned " + std::to_string(run.result));
    if (run.handles_left_open != 0) problem(std::to_string(run.handles_left_open) + " process handles left open");

    // The road: quick join is the road on which the game window is asked for an answer.
    const bool quick_join_road = !only({"SendMessageTimeoutA"}).empty();
    const bool located = made(calls, failed, "GetModuleHandleA") && made(calls, failed, "GetModuleFileNameA");
    const std::vector<std::string> starts = only({"CreateProcessA"});
    if (starts.size() > 1) problem(std::to_string(starts.size()) + " games started");
    if (quick_join_road && !starts.empty()) problem("the game was started on the quick-join road");
    if (!quick_join_road && located && starts.empty()) problem("neither the game started nor its window driven");
    if (!located && calls.size() > 2) problem("went on without its own path");
    if (!starts.empty()) {
        const std::string expected =
            expected_game_command(made(calls, failed, "GetCommandLineA"),
                                  made(calls, failed, "GetPrivateProfileStringA(USER_INFO, USER_NAME,"),
                                  made(calls, failed, "GetPrivateProfileStringA(USER_INFO, USER_PASSWORD,"));
        const std::string line = arguments_of(starts[0]);
        if (line != expected) {
            problem("started " + testing::printable(line, 300) + ", not " + testing::printable(expected, 300));
        }
    }
    // In a quick-join scenario the game may be started instead only when quick join was off
    // for a failed read, or the window was not found for a failed enumeration, title or
    // question about its owner.
    if (scenario.quick_join && located && !quick_join_road &&
        !failed_one(calls, failed, "GetPrivateProfileStringA(QUICK_JOIN, QUICK_JOIN,") &&
        !failed_one(calls, failed, "EnumWindows(") && !failed_one(calls, failed, "GetWindowTextA(0x42,") &&
        !failed_one(calls, failed, "GetWindowThreadProcessId(0x42, &") &&
        !failed_one(calls, failed, "OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0x2042)") &&
        !failed_one(calls, failed, "QueryFullProcessImageNameA(0x5042,")) {
        problem("the game window was not driven, though quick join was on and the window found");
    }
    if (!quick_join_road && !only({"SetCursorPos", "mouse_event", "keybd_event"}).empty()) {
        problem("input sent without driving the game window");
    }

    const std::string clicks = click_sequence_problem(only({"SetCursorPos", "mouse_event"}));
    if (!clicks.empty()) problem(clicks);
    const std::string keys = key_sequence_problem(only({"keybd_event"}));
    if (!keys.empty()) problem(keys);

    std::uint64_t slept = 0;
    for (const std::string& pause : only({"Sleep"})) {
        const std::uint64_t ms = std::stoull(arguments_of(pause));
        if (ms > 10000) problem(pause);
        slept += ms;
    }
    if (slept > longest_sleep(scenario)) problem("slept " + std::to_string(slept) + " ms");
    return found;
}

// What a failure of each call may do to what reaches the desktop, by scenario and call, over
// every use of the call, failed once or from then on.
using OutcomeSet = std::set<Outcome>;
std::map<std::string, OutcomeSet> pin_outcomes() {
    using O = Outcome;
    std::map<std::string, OutcomeSet> pinned;
    auto all = [&](const std::string& call, const OutcomeSet& outcomes) {
        for (const Scenario& scenario : kScenarios) pinned[std::string(scenario.name) + "/" + call] = outcomes;
    };
    auto quick_join = [&](const std::string& call, const OutcomeSet& outcomes) {
        pinned["QuickJoinAutomatic/" + call] = outcomes;
        pinned["QuickJoinConfigured/" + call] = outcomes;
    };
    // Without its own module or path the launcher does nothing at all.
    all("GetModuleHandleA", {O::EndsSilently});
    all("GetModuleFileNameA", {O::EndsSilently});
    // A failed read is an empty value. On the launch road the login is left out of the game
    // command line (or, for the quick-join keys, nothing changes).
    pinned["Launch/GetPrivateProfileStringA"] = {O::Unchanged, O::OtherGameCommand};
    // On the quick-join road: the login plays no part; QUICK_JOIN read as 0 starts the game;
    // SEQ_INTERVAL read as 0 shortens the pauses; SEQ_AUTO_CALC read as 0, or a point read as
    // 0, moves the clicks.
    pinned["QuickJoinAutomatic/GetPrivateProfileStringA"] = {O::Unchanged, O::OtherPauses, O::GameInstead,
                                                             O::WrongClick};
    // And KEY_LAYOUT read as empty types by the JIS tables instead of the window's layout.
    pinned["QuickJoinConfigured/GetPrivateProfileStringA"] = {O::Unchanged, O::OtherPauses, O::GameInstead,
                                                              O::WrongClick, O::WrongKey};
    // (The fake answers a failed GetCommandLineA with the empty text.) The browser's options
    // are lost: the game starts without them, or quick join types nothing into the fields.
    pinned["Launch/GetCommandLineA"] = {O::OtherGameCommand};
    quick_join("GetCommandLineA", {O::WrongKey});
    // The result is not examined: the game simply does not start.
    pinned["Launch/CreateProcessA"] = {O::EndsSilently};
    // No window listed, or the game window's title not read: no game window, the game starts.
    quick_join("EnumWindows", {O::GameInstead});
    quick_join("GetWindowTextA", {O::Unchanged, O::GameInstead});
    // Results not examined, and nothing depends on them.
    quick_join("timeBeginPeriod", {O::Unchanged});
    quick_join("timeEndPeriod", {O::Unchanged});
    // Without winmm.dll or its functions the pauses run on the default timer; a module not
    // freed stays loaded until the launcher ends a moment later.
    quick_join("LoadLibraryExA", {O::Unchanged});
    quick_join("GetProcAddress", {O::Unchanged});
    quick_join("FreeLibrary", {O::Unchanged});
    quick_join("ShowWindowAsync", {O::Unchanged});
    // A game window whose owner cannot be asked is not the game's: the game starts. The
    // window that only carries the mark is passed over whatever fails. A handle that will not
    // close changes nothing.
    quick_join("OpenProcess", {O::Unchanged, O::GameInstead});
    quick_join("QueryFullProcessImageNameA", {O::Unchanged, O::GameInstead});
    quick_join("CloseHandle", {O::Unchanged});
    // Which file the game and each window's program are: where a file cannot be opened or
    // asked, the paths tell, and they tell the same. A path that cannot be made whole text is
    // not the game's; here only the notes window's is asked that way, and it is not the game's
    // anyway.
    quick_join("CreateFileA", {O::Unchanged});
    quick_join("GetFileInformationByHandle", {O::Unchanged});
    quick_join("MultiByteToWideChar", {O::Unchanged});
    quick_join("GetFullPathNameW", {O::Unchanged});
    quick_join("GetLongPathNameW", {O::Unchanged});
    quick_join("CompareStringOrdinal", {O::Unchanged});
    // No answer from the game window: no click and no key, and no game started either.
    quick_join("SendMessageTimeoutA", {O::EndsSilently});
    // The window does not come to the front: no click after the wait.
    quick_join("SetForegroundWindow", {O::EndsSilently});
    // No foreground window: one more half-second wait, or the driver ending at a step's test
    // or the typist's, and with it the join.
    quick_join("GetForegroundWindow", {O::OtherPauses, O::EndsSilently});
    // A focus that cannot be asked for is not the game's: typing, and the join, end there.
    quick_join("GetGUIThreadInfo", {O::EndsSilently});
    // A style of 0 is a window without a caption: the points move by the frame and caption.
    // Automatic ones then lie on the game window still, a few pixels off their fields;
    // configured ones, taken as screen coordinates, lie off it on the browser beside it, where
    // nothing is clicked.
    pinned["QuickJoinAutomatic/GetWindowLongA"] = {O::WrongClick};
    pinned["QuickJoinConfigured/GetWindowLongA"] = {O::EndsSilently};
    // Where coming to the front raises the window too (as here), a failed raise changes
    // nothing; where it does not, the point check finds the browser above a point.
    quick_join("SetWindowPos", {O::Unchanged});
    // No window named at a point is not the game's: the game is raised once more and the
    // point asked about again after a pause; when that fails too, no click is made there.
    quick_join("WindowFromPoint", {O::OtherPauses, O::EndsSilently});
    quick_join("GetAncestor", {O::OtherPauses, O::EndsSilently});
    // A window that cannot be measured gets no click.
    quick_join("GetWindowRect", {O::EndsSilently});
    // Metrics of 0 misplace the estimated client area.
    quick_join("GetSystemMetrics", {O::WrongClick});
    // The pointer stays where it was and the click lands there; a failed move before the
    // pointer's rest changes nothing, as it is put on the point again before the press.
    quick_join("SetCursorPos", {O::Unchanged, O::WrongClick});
    // Events that never arrive (neither call reports it): a click or a key lost or held down.
    quick_join("mouse_event", {O::WrongClick});
    quick_join("keybd_event", {O::WrongKey});
    // A scan code of 0 is sent with the key.
    quick_join("MapVirtualKeyA", {O::WrongKey});
    // Caps Lock read as off: with it on, letters come in the wrong case.
    pinned["QuickJoinAutomatic/GetKeyState"] = {O::Unchanged};
    pinned["QuickJoinConfigured/GetKeyState"] = {O::WrongKey};
    // Typing by the window's layout: thread 0 is the launcher's own (here the same US layout);
    // layout 0 and a failed key lookup have no key for any sign or digit: those are skipped.
    // The finder's question for the owning process comes first: without an answer the game
    // starts instead.
    pinned["QuickJoinAutomatic/GetWindowThreadProcessId"] = {O::Unchanged, O::GameInstead};
    pinned["QuickJoinConfigured/GetWindowThreadProcessId"] = {O::Unchanged, O::GameInstead};
    pinned["QuickJoinConfigured/GetKeyboardLayout"] = {O::WrongKey};
    pinned["QuickJoinConfigured/VkKeyScanExA"] = {O::WrongKey};
    // Sleep reports nothing; a pause that does not happen is only a shorter pause.
    quick_join("Sleep", {O::OtherPauses});
    return pinned;
}

const std::map<std::string, OutcomeSet>& pinned_outcomes() {
    static const std::map<std::string, OutcomeSet> pinned = pin_outcomes();
    return pinned;
}

struct FaultTarget {
    std::string scenario;
    std::string call;
    int uses;  // how often the unfaulted run makes the call
};

void PrintTo(const FaultTarget& target, std::ostream* out) { *out << target.scenario << "/" << target.call; }

// Every call of every scenario's unfaulted run, in the order of first use.
std::vector<FaultTarget> fault_targets() {
    std::vector<FaultTarget> targets;
    for (const Scenario& scenario : kScenarios) {
        std::map<std::string, int> uses;
        std::vector<std::string> order;
        for (const std::string& call : run_with(scenario, nullptr).calls) {
            if (uses[call_name(call)]++ == 0) order.push_back(call_name(call));
        }
        for (const std::string& name : order) targets.push_back({scenario.name, name, uses[name]});
    }
    return targets;
}

class FaultInjectionTest : public ::testing::TestWithParam<FaultTarget> {};

TEST_P(FaultInjectionTest, EveryFailureOfTheCallEndsSafely) {
    const FaultTarget& target = GetParam();
    const Scenario& scenario = scenario_named(target.scenario);
    const RunRecord unfaulted = run_with(scenario, nullptr);
    ASSERT_EQ(problems(scenario, unfaulted), "");

    std::map<Outcome, std::string> seen;  // each outcome with the first fault that gave it
    int failing_runs = 0;
    for (int nth = 1; nth <= target.uses; ++nth) {
        for (const bool from_then_on : {false, true}) {
            const Fault fault{target.call, nth, from_then_on};
            const RunRecord faulted = run_with(scenario, &fault);
            const std::string found = problems(scenario, faulted);
            if (!found.empty() && ++failing_runs <= 5) ADD_FAILURE() << describe(fault) << ":" << found;
            seen.emplace(compare(unfaulted.effects, faulted.effects), describe(fault));
        }
    }
    EXPECT_EQ(failing_runs, 0);

    OutcomeSet outcomes;
    std::string observed;
    for (const auto& [outcome, example] : seen) {
        outcomes.insert(outcome);
        observed += std::string("\n  ") + outcome_name(outcome) + " (first at " + example + ")";
    }
    const std::string key = target.scenario + "/" + target.call;
    const auto pinned = pinned_outcomes().find(key);
    if (pinned == pinned_outcomes().end()) {
        ADD_FAILURE() << key << " is not pinned: say what its failure may do. Observed:" << observed;
    } else {
        EXPECT_EQ(outcomes, pinned->second) << key << " observed:" << observed;
    }
}

std::string target_name(const ::testing::TestParamInfo<FaultTarget>& info) {
    return info.param.scenario + "_" + info.param.call;
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultInjectionTest, ::testing::ValuesIn(fault_targets()), target_name);

// The fault list above is only as good as the unfaulted runs: each scenario takes its road.
TEST(FaultInjectionScenarioTest, EachScenarioTakesItsRoadUnfaulted) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        const RunRecord unfaulted = run_with(scenario, nullptr);
        const bool quick_join = scenario.quick_join;
        EXPECT_EQ(unfaulted.effects.started.size(), quick_join ? 0u : 1u);
        // Eight presses and releases, and the keys of the three fields.
        std::size_t buttons = 0;
        for (const std::string& event : unfaulted.effects.input) buttons += begins_with(event, "LEFT") ? 1 : 0;
        EXPECT_EQ(buttons, quick_join ? 16u : 0u) << join_lines(unfaulted.effects.input);
        EXPECT_EQ(unfaulted.effects.input.size() > buttons, quick_join);
    }
}

TEST(FaultInjectionFakeTest, AFailingCallLeavesUnsetBytesInTheCallersBuffers) {
    FakePlatform platform;
    platform.files["C:\\k.ini"] = "[S]\nk=v\n";
    platform.windows = {{kGame, "BF2 (", kOverlapped, {1, 2, 3, 4}, true}};
    for (const char* name : {"GetModuleFileNameA", "GetPrivateProfileStringA", "GetWindowTextA", "GetWindowRect"}) {
        platform.fail_call(name, 1);
    }
    const std::string unset(16, static_cast<char>(FakePlatform::kUnsetByte));
    char buffer[16];
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(platform.module_file_name(platform.module, buffer, sizeof buffer), 0u);
    EXPECT_EQ(std::string(buffer, sizeof buffer), unset);
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(platform.profile_string("S", "k", "", buffer, sizeof buffer, "C:\\k.ini"), 0u);
    EXPECT_EQ(std::string(buffer, sizeof buffer), unset);
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(platform.window_text(kGame, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, sizeof buffer), unset);
    WindowRect rect;
    EXPECT_FALSE(platform.window_rect(kGame, rect));
    EXPECT_EQ(static_cast<std::uint32_t>(rect.left), 0xCDCDCDCDu);
    EXPECT_EQ(static_cast<std::uint32_t>(rect.bottom), 0xCDCDCDCDu);

    // The second uses succeed as before.
    EXPECT_EQ(platform.profile_string("S", "k", "", buffer, sizeof buffer, "C:\\k.ini"), 1u);
    EXPECT_STREQ(buffer, "v");
    EXPECT_TRUE(platform.window_rect(kGame, rect));
    EXPECT_EQ(rect.right, 3);
}

}  // namespace
}  // namespace korvel
