// Fuzzes the whole run over the fake, with a scene and a script chosen by the fuzzer.
//
// Input, in parts separated by the first four zero bytes: the launcher's module path, the
// process command line, the text of korvel.ini (placed beside the launcher), the titles of
// the top-level windows (one a line, at most eight), and control bytes that pick each
// window's style, rectangle and state, the system metrics, the Caps Lock state, the
// foreground, the game thread's keyboard layout, and a script of actions hooked onto calls (the foreground moving, windows
// closing or moving, Caps Lock changing, a thread's keyboard focus moving) and of calls that fail.
//
// Checks: the run returns 0; at most one game is started, only from a launcher path ending
// in korvel.exe and only as "<launcher folder>BF2.exe" with the extra arguments the reference
// rewrite gives for the launcher input and the login the run read; nothing is started when
// the run took the quick-join road; at most eight clicks, each a press and its release, each on
// the game window or a child window of its own process; key events as the typist makes them,
// none going down while the game window's thread has its focus outside the game's process;
// and the run's sleeps stay within the longest quick join.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "fuzz_support.h"
#include "app/run.h"
#include "platform/fake_platform.h"
#include "reference_rewrite.h"

using namespace korvel;
using namespace korvel::fuzzing;
using korvel::testing::FakePlatform;
using korvel::testing::join_lines;

namespace {

const char* const kCallNames[] = {
    "GetCommandLineA", "GetModuleHandleA", "GetModuleFileNameA", "GetPrivateProfileStringA", "CreateProcessA",
    "EnumWindows",     "GetWindowTextA",   "SetForegroundWindow",      "GetForegroundWindow",
    "GetWindowLongA",  "GetWindowRect",    "GetSystemMetrics",   "SetCursorPos",             "mouse_event",
    "keybd_event",     "MapVirtualKeyA",   "GetKeyState",        "Sleep",                    "timeBeginPeriod",
    "timeEndPeriod",   "GetWindowThreadProcessId", "GetKeyboardLayout", "VkKeyScanExA",
    "LoadLibraryExA",  "GetLastError",     "GetSystemDirectoryA", "GetProcAddress",           "FreeLibrary",
    "ShowWindowAsync", "SendMessageTimeoutA", "OpenProcess", "QueryFullProcessImageNameA", "CloseHandle",
    "SetWindowPos",    "WindowFromPoint",  "GetAncestor",        "GetGUIThreadInfo",
    "GetDC",           "ReleaseDC",        "CreateCompatibleDC", "CreateCompatibleBitmap", "SelectObject",
    "BitBlt",          "GetDIBits",        "DeleteObject",       "DeleteDC",
};
constexpr std::size_t kCallNameCount = sizeof kCallNames / sizeof kCallNames[0];

constexpr int kMaxWindows = 8;

// The longest a run may sleep, in milliseconds: bringing the window to the front (10 x 500),
// the step interval before each of the eight clicks and once more after the first (9 x 10000),
// the button holds (8 x 100), clearing three fields (3 x 30 Backspaces x 20) and typing the
// three values, each at most 1023 characters (3 x 1023 x 20), and the wait after raising the
// game window again over a covered point, before each click and each field (11 x 100). (The
// pointer's rest of 50 ms before each click counts towards the interval.)
constexpr std::uint64_t kMaxSleep = 10 * 500 + 9 * 10000 + 8 * 100 + 3 * 30 * 20 + 3 * 1023 * 20 + 11 * 100;

// What the launcher takes as its input: the command line less the program's name and the
// blanks and control characters after it.
std::string reference_launcher_input(const std::string& line) {
    std::size_t p = 0;
    if (!line.empty() && line[0] == '"') {
        const std::size_t close = line.find('"', 1);
        p = close == std::string::npos ? line.size() : close + 1;
    } else {
        while (p < line.size() && static_cast<unsigned char>(line[p]) > ' ') ++p;
    }
    while (p < line.size() && static_cast<unsigned char>(line[p]) <= ' ') ++p;
    return line.substr(p);
}

bool ends_with_launcher_name(const std::string& path) {
    if (path.size() <= 10) return false;
    std::string tail = path.substr(path.size() - 10);
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return tail == "korvel.exe";
}

struct Recorder final : RunObserver {
    bool settings_seen = false;
    Login login;
    QuickJoinSettings quick_join;
    bool found_window = false;
    bool finished_once = false;
    RunOutcome outcome = RunOutcome::NoModule;

    void located(const char*, const char*, const char*) override {}
    void settings_read(const Login& read_login, const QuickJoinSettings& read_quick_join) override {
        settings_seen = true;
        login = read_login;
        quick_join = read_quick_join;
    }
    void rewritten(const char*, const GameCommand*) override {}
    void window_found(WindowHandle) override { found_window = true; }
    void finished(RunOutcome run_outcome, const char*) override {
        FUZZ_CHECK(!finished_once, "finished twice");
        finished_once = true;
        outcome = run_outcome;
    }
};

struct Fault {
    std::string name;
    int nth;
    bool from_then_on;
};

WindowHandle handle_of(int index) { return static_cast<WindowHandle>(0x10 * (index + 1)); }

std::int32_t coordinate(FuzzedDataProvider& control) {
    // Mostly what a screen holds; now and then anything a 32-bit field can carry.
    if (control.ConsumeIntegralInRange(0, 15) == 15) return control.ConsumeIntegral<std::int32_t>();
    return control.ConsumeIntegralInRange<std::int32_t>(-4000, 4000);
}

WindowRect rectangle(FuzzedDataProvider& control) {
    WindowRect rect;
    rect.left = coordinate(control);
    rect.top = coordinate(control);
    rect.right = coordinate(control);
    rect.bottom = coordinate(control);
    return rect;
}

std::uint32_t style(FuzzedDataProvider& control) {
    static const std::uint32_t styles[] = {0x00000000, 0x00C00000, 0x00800000, 0x00400000, 0x94000000, 0x14CF0000};
    if (control.ConsumeBool()) return control.ConsumeIntegral<std::uint32_t>();
    return styles[control.ConsumeIntegralInRange<std::size_t>(0, sizeof styles / sizeof styles[0] - 1)];
}

WindowHandle any_window(FuzzedDataProvider& control, int window_count) {
    const int pick = control.ConsumeIntegralInRange(-2, window_count - 1);
    if (pick == -2) return kNoWindow;
    if (pick == -1) return 0xDEAD0;  // a window the launcher has not seen
    return handle_of(pick);
}

// The executable behind a window: mostly the game (by the launcher's own game file name, or
// plain BF2.exe in another case), else another program, or a path too long to be read, so
// that the owner cannot be asked.
std::string owner_image(FuzzedDataProvider& control, const std::string& game_file) {
    switch (control.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return "C:\\Windows\\notepad.exe";
        case 1:
            return "C:\\Games\\Game\\bf2.EXE";
        case 2:
            return "C:\\" + std::string(1100, 'p') + "\\" + game_file;
        default:
            return "C:\\Games\\Game\\" + game_file;
    }
}

// Sets up the scene and the script; returns the faults that were injected. Without control
// bytes every window is open with style 0 and an empty rectangle at the origin, owned by the
// game and answering, nothing is in front, SetForegroundWindow works, every thread has the US
// layout, and nothing is hooked or fails.
// Whether the scene may change between the question which window lies at a click point and
// the press there: then the press may land elsewhere without any fault of the launcher's.
bool changes_under_the_point(const std::string& name) {
    return name == "WindowFromPoint" || name == "GetAncestor" || name == "SetCursorPos" || name == "mouse_event";
}

// A change of a thread's keyboard focus, hooked onto the nth call of a function.
struct FocusChange {
    std::string name;
    int nth;
    std::uint32_t thread;
    GuiThreadInfo info;
};

std::vector<Fault> script(FakePlatform& platform, FuzzedDataProvider& control, const std::vector<std::string>& titles,
                          const std::string& game_file, bool& points_race, std::vector<FocusChange>& focus_changes) {
    const int window_count = static_cast<int>(titles.size());
    for (int i = 0; i < window_count; ++i) {
        FakePlatform::Window window;
        window.handle = handle_of(i);
        window.title = titles[i];
        window.style = style(control);
        window.rect = rectangle(control);
        window.open = control.ConsumeIntegralInRange(0, 7) != 7;
        window.image_path = owner_image(control, game_file);
        window.answers = control.ConsumeIntegralInRange(0, 7) != 7;
        window.topmost = control.ConsumeIntegralInRange(0, 7) == 7;
        // Now and then a child window of one before it: of the same process (the game drawing
        // into a child), or of another (a program docked into the game window).
        if (i > 0 && control.ConsumeIntegralInRange(0, 7) == 7) {
            window.parent = handle_of(control.ConsumeIntegralInRange(0, i - 1));
            if (control.ConsumeBool()) {
                const auto parent_process = platform.window_processes.find(window.parent);
                platform.window_processes[window.handle] = parent_process != platform.window_processes.end()
                                                               ? parent_process->second
                                                               : static_cast<std::uint32_t>(0x2000 + window.parent);
            }
        }
        platform.windows.push_back(window);
    }
    platform.foreground_raises = control.ConsumeBool();
    platform.foreground = any_window(control, window_count);
    platform.grant_foreground = control.ConsumeIntegralInRange(0, 3) != 3;
    if (control.ConsumeBool()) {
        platform.metrics[4] = control.ConsumeIntegralInRange(-50, 100);
        platform.metrics[32] = control.ConsumeIntegralInRange(-50, 100);
        platform.metrics[33] = control.ConsumeIntegralInRange(-50, 100);
    }
    if (control.ConsumeBool()) platform.key_states[kKeyCapsLock] = control.ConsumeIntegral<std::int16_t>();
    // The game's thread on a layout that knows no character (only letters are then typed).
    if (control.ConsumeIntegralInRange(0, 7) == 7) {
        platform.thread_layouts[static_cast<std::uint32_t>(0x1000 + handle_of(0))] = 0x04110411;
    }

    const int hooks = control.ConsumeIntegralInRange(0, 12);
    for (int h = 0; h < hooks && control.remaining_bytes() > 0; ++h) {
        const std::string name = kCallNames[control.ConsumeIntegralInRange<std::size_t>(0, kCallNameCount - 1)];
        const int nth = control.ConsumeIntegralInRange(1, 120);
        FakePlatform* fake = &platform;
        const int action = control.ConsumeIntegralInRange(0, 6);
        if (changes_under_the_point(name) && (action == 1 || action >= 4)) points_race = true;
        switch (action) {
            case 0: {
                const WindowHandle window = any_window(control, window_count);
                platform.after_call(name, nth, [fake, window] { fake->foreground = window; });
                break;
            }
            case 1: {
                const WindowHandle window = any_window(control, window_count);
                platform.after_call(name, nth, [fake, window] { fake->close_window(window); });
                break;
            }
            case 2: {
                const std::int16_t state = control.ConsumeIntegral<std::int16_t>();
                platform.after_call(name, nth, [fake, state] { fake->key_states[kKeyCapsLock] = state; });
                break;
            }
            case 3: {
                const bool grant = control.ConsumeBool();
                platform.after_call(name, nth, [fake, grant] { fake->grant_foreground = grant; });
                break;
            }
            case 4: {
                const WindowHandle window = any_window(control, window_count);
                const WindowRect rect = rectangle(control);
                const std::uint32_t new_style = style(control);
                platform.after_call(name, nth, [fake, window, rect, new_style] {
                    if (FakePlatform::Window* found = fake->find_window(window)) {
                        found->rect = rect;
                        found->style = new_style;
                    }
                });
                break;
            }
            case 5: {
                const WindowHandle window = any_window(control, window_count);
                platform.after_call(name, nth, [fake, window] {
                    if (FakePlatform::Window* found = fake->find_window(window)) found->open = true;
                });
                break;
            }
            default: {
                // The keyboard focus of a window's thread moves: to any window (another
                // program's child inside the game window among them), or to none. Mostly
                // while keys are typed (hooked onto a call the typist makes for each key), and
                // of the thread of a window with the game's title mark.
                FocusChange change;
                static const char* const kTypingCalls[] = {"GetForegroundWindow", "Sleep", "MapVirtualKeyA"};
                change.name = control.ConsumeBool() ? name : kTypingCalls[control.ConsumeIntegralInRange(0, 2)];
                change.nth = control.ConsumeBool() ? nth : control.ConsumeIntegralInRange(1, 400);
                WindowHandle owner = any_window(control, window_count);
                for (int i = 0; i < window_count && control.ConsumeBool(); ++i) {
                    if (titles[i].find("BF2 (") != std::string::npos) owner = handle_of(i);
                }
                change.thread = static_cast<std::uint32_t>(0x1000 + owner);
                change.info.focus = any_window(control, window_count);
                change.info.active = any_window(control, window_count);
                focus_changes.push_back(change);
                platform.after_call(change.name, change.nth,
                                    [fake, change] { fake->gui_threads[change.thread] = change.info; });
                break;
            }
        }
    }

    std::vector<Fault> faults;
    const int fault_count = control.ConsumeIntegralInRange(0, 6);
    for (int f = 0; f < fault_count && control.remaining_bytes() > 0; ++f) {
        Fault fault;
        fault.name = kCallNames[control.ConsumeIntegralInRange<std::size_t>(0, kCallNameCount - 1)];
        fault.nth = control.ConsumeIntegralInRange(1, 120);
        fault.from_then_on = control.ConsumeBool();
        // A pointer that does not move clicks where it stood.
        if (fault.name == "SetCursorPos") points_race = true;
        platform.fail_call(fault.name, fault.nth, fault.from_then_on);
        faults.push_back(fault);
    }
    return faults;
}

// Whether the first call of the named function was made to fail.
bool fails_first(const std::vector<Fault>& faults, const std::string& name) {
    for (const Fault& fault : faults) {
        if (fault.name == name && fault.nth == 1) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split_parts(data, size, 5);
    const std::string& module_path = parts[0];
    const std::string& command_line = parts[1];

    std::vector<std::string> titles;
    if (!parts[3].empty()) {
        std::size_t start = 0;
        while (static_cast<int>(titles.size()) < kMaxWindows) {
            const std::size_t end = parts[3].find('\n', start);
            titles.push_back(parts[3].substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    auto platform = std::make_unique<FakePlatform>();
    platform->module_path = module_path;
    platform->command_line = command_line;
    const bool launcher_name = ends_with_launcher_name(module_path) && module_path.size() < kPathSize;
    const std::string folder = launcher_name ? module_path.substr(0, module_path.size() - 10) : std::string();
    platform->files[(launcher_name ? folder : std::string("C:\\Games\\Game\\")) + "korvel.ini"] = parts[2];

    FuzzedDataProvider control(reinterpret_cast<const std::uint8_t*>(parts[4].data()), parts[4].size());
    // The game's file name: what the folder holds after its last separator, then BF2.exe.
    const std::size_t separator = folder.find_last_of("\\/");
    const std::string game_file =
        (separator == std::string::npos ? folder : folder.substr(separator + 1)) + "BF2.exe";
    bool points_race = false;
    std::vector<FocusChange> focus_changes;
    const std::vector<Fault> faults = script(*platform, control, titles, game_file, points_race, focus_changes);
    // A screen for a watched join (SEQ_WATCH with signatures in the settings): one colour
    // that changes to another after a while, both chosen by the control bytes.
    platform->system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
    const std::uint32_t first_colour = control.ConsumeBool() ? 0 : control.ConsumeIntegral<std::uint32_t>();
    const std::uint32_t later_colour = control.ConsumeIntegral<std::uint32_t>();
    const std::uint64_t change_at = control.ConsumeIntegralInRange<std::uint64_t>(0, 20000);
    platform->screen = [=](int, int, std::uint64_t slept) { return slept < change_at ? first_colour : later_colour; };
    // The window each press reaches, a child window where one lies there, as the scene stands
    // when it is made.
    std::vector<WindowHandle> pressed;
    FakePlatform* fake = platform.get();
    for (int n = 1; n <= 16; n += 2) {
        platform->after_call("mouse_event", n,
                             [fake, &pressed] { pressed.push_back(fake->deepest_at(fake->cursor_x, fake->cursor_y)); });
    }

    Recorder recorder;
    FUZZ_CHECK(run(*platform, &recorder) == 0, "");
    FUZZ_CHECK(recorder.finished_once, "the run did not say how it ended");

    // At most one game, and only the game beside a launcher that answers to its name.
    const std::vector<std::string> starts = platform->only({"CreateProcessA"});
    FUZZ_CHECK(starts.size() <= 1, join_lines(starts));
    if (!starts.empty()) {
        FUZZ_CHECK(launcher_name, "started from " + module_path);
        FUZZ_CHECK(!fails_first(faults, "GetModuleHandleA") && !fails_first(faults, "GetModuleFileNameA"),
                   "started without knowing the launcher's own path");
        const std::string line = starts[0].substr(15, starts[0].size() - 16);  // inside "CreateProcessA(...)"
        const std::string game = "\"" + folder + "BF2.exe\" ";
        FUZZ_CHECK(line.compare(0, game.size(), game) == 0, line);
        FUZZ_CHECK(recorder.outcome == RunOutcome::GameStarted, "");
        FUZZ_CHECK(recorder.settings_seen, "");
        // The command line is read once; a failed read gives the empty text.
        FUZZ_CHECK(platform->count("GetCommandLineA") == 1, "");
        const std::string input = fails_first(faults, "GetCommandLineA") ? std::string()
                                                                         : reference_launcher_input(command_line);
        const ReferenceCommand expected =
            reference_rewrite(input, recorder.login.user_name, recorder.login.user_password, folder);
        FUZZ_CHECK(expected.accepted, "started with an input the launcher must refuse");
        FUZZ_CHECK(!expected.start_refused, "started with an option whose quoting stays open");
        FUZZ_CHECK(line == expected.command_line, "got [" + line + "] want [" + expected.command_line + "]");
    }

    // A start refused for its quoting is one the reference refuses too.
    if (recorder.outcome == RunOutcome::QuotingRefused) {
        FUZZ_CHECK(starts.empty(), "");
        const std::string input = fails_first(faults, "GetCommandLineA") ? std::string()
                                                                         : reference_launcher_input(command_line);
        FUZZ_CHECK(reference_rewrite(input, recorder.login.user_name, recorder.login.user_password, folder)
                       .start_refused,
                   input);
    }

    // The quick-join road starts nothing.
    if (recorder.found_window || recorder.outcome == RunOutcome::QuickJoin) {
        FUZZ_CHECK(starts.empty(), "started a game on the quick-join road");
        FUZZ_CHECK(recorder.quick_join.enabled == 1, "");
    } else {
        FUZZ_CHECK(platform->count("SetCursorPos") == 0 && platform->count("keybd_event") == 0 &&
                       platform->count("mouse_event") == 0,
                   "input sent without a game window");
    }

    // Clicks: at most eight, each a press and its release on a point the pointer was just put
    // on; before that the pointer rests on the point, and it may go to a point where no press
    // follows (the join ends there).
    FUZZ_CHECK(platform->count("SetCursorPos") <= 16, std::to_string(platform->count("SetCursorPos")));
    const std::vector<std::string> moves_and_buttons = platform->only({"SetCursorPos", "mouse_event"});
    std::vector<std::string> clicks;
    for (std::size_t i = 0; i < moves_and_buttons.size(); ++i) {
        if (moves_and_buttons[i].rfind("SetCursorPos(", 0) == 0) continue;
        FUZZ_CHECK(moves_and_buttons[i] == "mouse_event(LEFTDOWN)" && i > 0 &&
                       moves_and_buttons[i - 1].rfind("SetCursorPos(", 0) == 0 && i + 1 < moves_and_buttons.size() &&
                       moves_and_buttons[i + 1] == "mouse_event(LEFTUP)",
                   join_lines(moves_and_buttons));
        clicks.insert(clicks.end(), {moves_and_buttons[i - 1], moves_and_buttons[i], moves_and_buttons[i + 1]});
        ++i;
    }

    check_key_events(platform->only({"keybd_event"}));

    // Input goes only to a window of the game that answered, and every process handle
    // opened to ask a window's owner is closed again.
    FUZZ_CHECK(platform->open_process_handles().empty(), "a process handle left open");
    const std::vector<std::string> restores = platform->only({"ShowWindowAsync"});
    FUZZ_CHECK(restores.size() <= 1, join_lines(restores));
    if (!clicks.empty() || platform->count("keybd_event") > 0) {
        FUZZ_CHECK(restores.size() == 1, "input without restoring the game window");
        const WindowHandle driven = std::stoul(restores[0].substr(16), nullptr, 16);  // "ShowWindowAsync(0x.."
        const FakePlatform::Window* window = platform->find_window(driven);
        FUZZ_CHECK(window != nullptr, restores[0]);
        const std::string& image = window->image_path;
        const std::string owner = image.substr(image.find_last_of('\\') + 1);
        FUZZ_CHECK(owner.size() == game_file.size() &&
                       std::equal(owner.begin(), owner.end(), game_file.begin(),
                                  [](char a, char b) {
                                      return std::tolower(static_cast<unsigned char>(a)) ==
                                             std::tolower(static_cast<unsigned char>(b));
                                  }) &&
                       image.size() < kPathSize,
                   "input to a window of " + image + ", not " + game_file);
        FUZZ_CHECK(window->answers, "input to a window that does not answer");
        // Every press reaches the game window itself or a child window of its own process,
        // never a window above it or another program's window inside it.
        if (!points_race) {
            for (const WindowHandle reached : pressed) {
                FUZZ_CHECK(platform->is_of_window(reached, driven),
                           "a press reached window " + std::to_string(reached) + "\n" + join_lines(platform->calls));
            }
        }
        // No key goes down while the driven window's thread has its keyboard focus outside
        // the game's process: the focus as the script moved it, replayed along the calls. A
        // key right after a change hooked between its test and itself is the hook race.
        std::map<std::string, int> made;
        std::map<std::uint32_t, GuiThreadInfo> focus;
        const std::uint32_t driven_thread = static_cast<std::uint32_t>(0x1000 + driven);
        bool tested = false;
        bool changed_since_test = false;
        for (const std::string& call : platform->calls) {
            const std::string name = call.substr(0, call.find('('));
            const int nth = ++made[name];
            if (name == "GetGUIThreadInfo") {
                tested = true;
                changed_since_test = false;
            }
            if (name == "keybd_event" && tested && call.find("KEYUP") == std::string::npos) {
                tested = false;
                const auto known = focus.find(driven_thread);
                if (!changed_since_test && known != focus.end()) {
                    const GuiThreadInfo& now = known->second;
                    const bool in_game = now.focus == kNoWindow ? now.active == driven
                                                                : platform->is_of_window(now.focus, driven);
                    FUZZ_CHECK(in_game, "a key went down with the focus on " + std::to_string(now.focus) + "\n" +
                                            join_lines(platform->calls));
                }
            }
            for (const FocusChange& change : focus_changes) {
                if (change.name == name && change.nth == nth) {
                    focus[change.thread] = change.info;
                    changed_since_test = true;
                }
            }
        }
        // Two answers bringing it to the front, and one before each click.
        FUZZ_CHECK(platform->count("SendMessageTimeoutA") >= 2 + static_cast<int>(clicks.size() / 3),
                   "a click without an answer");
    }

    // Sleeps: bounded one by one and in all.
    std::uint64_t slept = 0;
    for (const std::string& call : platform->only({"Sleep"})) {
        const std::uint64_t pause = std::stoull(call.substr(6));
        FUZZ_CHECK(pause <= 10000, call);
        slept += pause;
    }
    FUZZ_CHECK(slept <= kMaxSleep, std::to_string(slept) + " ms");
    FUZZ_CHECK(platform->count("timeEndPeriod") <= platform->count("timeBeginPeriod"), "");
    // Modules come from the system folder only, and only on the quick-join road.
    for (const std::string& load : platform->only({"LoadLibraryExA"})) {
        FUZZ_CHECK(load == "LoadLibraryExA(winmm.dll, 0x800)" ||
                       load == "LoadLibraryExA(" + platform->system_folder + "\\winmm.dll, 0x08)" ||
                       load == "LoadLibraryExA(gdi32.dll, 0x800)" ||
                       load == "LoadLibraryExA(" + platform->system_folder + "\\gdi32.dll, 0x08)",
                   load);
        FUZZ_CHECK(recorder.found_window, load);
        // The screen is captured only for a watched join.
        if (load.find("gdi32") != std::string::npos) {
            FUZZ_CHECK(recorder.quick_join.watch != kWatchOff && recorder.quick_join.step_interval > 0, load);
        }
    }
    // Each loaded once at most, and freed unless freeing it failed.
    FUZZ_CHECK(platform->loaded.size() <= 2 && (platform->loaded.empty() || platform->count("FreeLibrary") <= 2), "");
    for (const auto& module : platform->loaded) FUZZ_CHECK(module.second == 1, "");
    // Every device context and bitmap handed back, unless handing one back failed.
    bool release_failed = false;
    for (const Fault& fault : faults) {
        if (fault.name == "DeleteObject" || fault.name == "DeleteDC" || fault.name == "ReleaseDC") release_failed = true;
    }
    FUZZ_CHECK(platform->gdi_objects == 0 || release_failed, std::to_string(platform->gdi_objects));
    return 0;
}
