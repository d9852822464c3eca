#include "explain/explanation.h"

#include "quickjoin/screen_watch.h"

#include <utility>

#include "common/text.h"
#include "game/identity.h"
#include "quickjoin/finder.h"
#include "quickjoin/typist.h"
#include "windows_model/profile_file.h"

namespace korvel::explain {

namespace {

// Keeps what the run reports at each stage.
class Collector final : public RunObserver {
public:
    Collector(Explanation& explanation, const ExplainPlatform& platform)
        : explanation_(explanation), platform_(platform) {}

    void located(const char*, const char* launcher_folder, const char* settings_path) override {
        explanation_.launcher_folder = launcher_folder;
        explanation_.settings_path = settings_path;
    }
    void settings_read(const Login& login, const QuickJoinSettings& quick_join) override {
        explanation_.login = login;
        explanation_.quick_join = quick_join;
    }
    void rewritten(const char* input, const GameCommand* command) override {
        explanation_.input = input;
        if (command) explanation_.command = std::make_shared<const GameCommand>(*command);
    }
    void window_found(WindowHandle game_window) override { explanation_.game_window = game_window; }
    void window_skipped(WindowHandle window, const char* title, const char* owner_file_name) override {
        SkippedWindow skipped{window, title, std::nullopt};
        if (owner_file_name) skipped.owner = owner_file_name;
        explanation_.skipped_windows.push_back(skipped);
    }
    void finished(RunOutcome outcome, const char* launcher_path) override {
        explanation_.outcome = outcome;
        explanation_.launcher_path = launcher_path;
    }
    void plan_made(const QuickJoinPlan& plan) override {
        explanation_.plan = std::make_shared<const QuickJoinPlan>(plan);
    }
    void step_begins(int) override { step_begins_at_ = platform_.actions().size(); }
    void step_ended(const StepReport& report) override {
        DriverStep step;
        step.report = report;
        if (report.typed) step.typed = report.typed;
        step.report.typed = nullptr;
        step.first_action = step_begins_at_;
        step.last_action = platform_.actions().size();
        steps_.push_back(step);
    }

    // What the driver told of a step, and where its calls stand in the record.
    struct DriverStep {
        StepReport report;
        std::optional<std::string> typed;
        std::size_t first_action = 0;
        std::size_t last_action = 0;  // one past the end
    };
    const std::vector<DriverStep>& steps() const { return steps_; }

private:
    Explanation& explanation_;
    const ExplainPlatform& platform_;
    std::size_t step_begins_at_ = 0;
    std::vector<DriverStep> steps_;
};

// Turns keybd_event calls into key presses: a key's press and release, with Shift when a
// Shift press came before it and its release has not yet come.
class PressReader {
public:
    // Returns true when the event completed a press, stored in press.
    bool read(const Action& action, KeyPress& press) {
        const bool released = action.flags == kKeyReleased;
        if (action.key == kKeyShift) {
            shift_ = !released;
            return false;
        }
        if (!released) {
            down_ = action.key;
            scan_code_ = action.scan_code;
            return false;
        }
        if (down_ != action.key) return false;
        press = KeyPress{action.key, scan_code_, shift_};
        down_ = 0;
        return true;
    }

private:
    bool shift_ = false;
    std::uint8_t down_ = 0;
    std::uint8_t scan_code_ = 0;
};

std::vector<KeyPress> presses_of(const std::vector<Action>& actions) {
    std::vector<KeyPress> presses;
    PressReader reader;
    for (const Action& action : actions) {
        KeyPress press;
        if (action.kind == Action::Kind::Key && reader.read(action, press)) presses.push_back(press);
    }
    return presses;
}

// The steps the driver clicked, as it told them, each with the keys it sent after its click:
// the Backspace presses that empty the field, every other key press in order, and the pauses
// after those.
std::vector<Step> clicked_steps(const std::vector<Collector::DriverStep>& told, const std::vector<Action>& actions) {
    std::vector<Step> steps;
    for (const Collector::DriverStep& driver_step : told) {
        const StepEnd end = driver_step.report.end;
        if (end != StepEnd::Done && end != StepEnd::FieldCovered && end != StepEnd::TypingStopped) break;
        Step step;
        step.x = driver_step.report.x;
        step.y = driver_step.report.y;
        step.clicked = true;
        step.text = driver_step.typed;
        PressReader reader;
        Action::Kind previous = Action::Kind::Sleep;
        for (std::size_t at = driver_step.first_action; at < driver_step.last_action && at < actions.size(); ++at) {
            const Action& action = actions[at];
            KeyPress press;
            if (action.kind == Action::Kind::Key && reader.read(action, press)) {
                if (press.key == kKeyBackspace && !press.shift && step.typed.empty()) {
                    ++step.backspaces;
                } else {
                    step.typed.push_back(press);
                }
            } else if (action.kind == Action::Kind::Sleep && !step.typed.empty() && previous == Action::Kind::Key) {
                step.typing_pause += action.milliseconds;
            }
            previous = action.kind;
        }
        steps.push_back(step);
    }
    return steps;
}

// The questions about click points, from the record: a question is one read, or, when another
// window lay at the point, that read and the one asked again after the raise. A question that
// comes right after a click (a button's release) is the one before typing into the field that
// click gave the focus; any other comes before the click of the step whose point the pointer
// was moved to last.
std::vector<PointCheck> point_checks_of(const std::vector<PointRead>& reads, const std::vector<Action>& actions,
                                        WindowHandle game_window) {
    std::vector<PointCheck> checks;
    for (std::size_t at = 0; at < reads.size(); ++at) {
        const PointRead& first = reads[at];
        PointCheck check;
        check.x = first.x;
        check.y = first.y;
        check.found = first.found;
        check.always_on_top = first.always_on_top;
        check.reaches_game = first.answered == game_window;
        if (!check.reaches_game && at + 1 < reads.size() && reads[at + 1].again) {
            ++at;
            check.reaches_game = reads[at].answered == game_window;
        }
        // The pointer is put on each step's point to rest there, and once more right before
        // the press: the moves to rest count the steps.
        int moves = 0;
        for (std::size_t n = 0; n < first.actions_before && n < actions.size(); ++n) {
            const bool before_press = n + 1 < actions.size() && actions[n + 1].kind == Action::Kind::Button;
            if (actions[n].kind == Action::Kind::MoveCursor && !before_press) ++moves;
        }
        check.before_typing = first.actions_before > 0 && first.actions_before <= actions.size() &&
                              actions[first.actions_before - 1].kind == Action::Kind::Button && moves > 0;
        // The pointer goes to a step's point before that point is asked about, and stays there
        // until the field's question after the click.
        check.step = moves > 0 ? moves - 1 : 0;
        checks.push_back(check);
    }
    return checks;
}

// A window of another program by its title and owner, asked of reality as the finder asks for
// an owner.
WindowAtPoint described(Platform& reality, WindowHandle handle, bool always_on_top) {
    WindowAtPoint window;
    window.window = handle;
    window.always_on_top = always_on_top;
    char title[kPathSize];
    const int length = reality.window_text(handle, title, static_cast<int>(kPathSize));
    if (length > 0 && length < static_cast<int>(kPathSize)) window.title.assign(title, length);
    char image[kPathSize];
    if (owner_image_path(reality, handle, image)) window.owner = file_name_of(image);
    return window;
}

// The title, owner and always-on-top state of each window other than the game's found at a
// click point.
std::vector<WindowAtPoint> windows_at_points_of(Platform& reality, const std::vector<PointCheck>& checks,
                                                WindowHandle game_window) {
    std::vector<WindowAtPoint> windows;
    for (const PointCheck& check : checks) {
        if (check.found == kNoWindow || check.found == game_window) continue;
        bool known = false;
        for (const WindowAtPoint& window : windows) known = known || window.window == check.found;
        if (known) continue;
        windows.push_back(described(reality, check.found, check.always_on_top));
    }
    return windows;
}

// The window that holds the keyboard focus of the game window's thread now, when it is not
// the game's (korvel's own rule, on reality): korvel would type nothing while it is there.
std::optional<WindowAtPoint> focus_elsewhere_of(Platform& reality, WindowHandle game_window) {
    GuiThreadInfo info;
    if (!reality.gui_thread_info(reality.window_thread(game_window, nullptr), info)) return std::nullopt;
    if (info.focus == kNoWindow || focus_in_game(reality, game_window, info)) return std::nullopt;
    return described(reality, info.focus, false);
}

}  // namespace

std::vector<TypedCharacter> keys_for_text(Platform& reality, const Scenario& scenario, WindowHandle game_window,
                                          const QuickJoinSettings& settings, const std::string& text) {
    std::vector<TypedCharacter> characters;
    for (char character : text) {
        ExplainPlatform probe(reality, scenario);
        probe.assume_in_front(game_window);
        const TypingLayout layout = typing_layout(probe, game_window, settings);
        const char one[2] = {character, '\0'};
        type_text(probe, game_window, one, layout);
        characters.push_back(TypedCharacter{character, presses_of(probe.actions())});
    }
    return characters;
}

namespace {

// Whether the screen around each watched step's point matches its signature now, looked at
// with korvel's own capture on reality (a read: it loads gdi32.dll from the system folder and
// copies a patch of the screen).
void look_at_screens(Platform& reality, Explanation& explanation) {
    const QuickJoinSettings& settings = *explanation.quick_join;
    if (settings.watch == kWatchOff) return;
    ScreenCapture capture;
    if (!capture.open(reality)) return;
    explanation.screen_captured = true;
    for (std::size_t step = 0; step < explanation.steps.size() && step < static_cast<std::size_t>(kStepCount); ++step) {
        if (!step_is_watched(settings, static_cast<int>(step))) continue;
        ScreenSignature now;
        if (capture.read(reality, explanation.steps[step].x, explanation.steps[step].y, now)) {
            explanation.screen_matches[step] = signatures_match(now, settings.signature[step]);
        }
    }
    capture.close(reality);
}

}  // namespace

Explanation explain(Platform& reality, Machine machine, const Scenario& scenario, const FileCheck& file_exists,
                    const FileRead& read_file, const AlwaysOnTopTest& always_on_top) {
    Explanation explanation;
    explanation.machine = machine;
    explanation.scenario = scenario;

    ExplainPlatform platform(reality, scenario);
    platform.set_always_on_top_test(always_on_top);
    Collector collector(explanation, platform);
    run(platform, &collector);

    explanation.profile_reads = platform.profile_reads();
    explanation.titles_read = platform.titles_read();
    explanation.actions = platform.actions();
    explanation.caps_lock = platform.caps_lock_read();
    // The typist asks only when it types a letter: the report's line must not tell whether the
    // texts (the password among them) hold one, so the state is read here when it did not.
    if (!explanation.caps_lock) explanation.caps_lock = platform.key_state(kKeyCapsLock);
    explanation.window_thread = platform.thread_read();
    explanation.layout = platform.layout_read();
    explanation.answers = platform.answers_read();
    explanation.point_reads = platform.point_reads();
    for (const Action& action : explanation.actions) {
        if (action.kind == Action::Kind::Sleep) explanation.total_pause += action.milliseconds;
    }

    explanation.launcher_exists = file_exists(scenario.launcher_path);
    if (explanation.launcher_folder) {
        explanation.settings_exists = file_exists(explanation.settings_path);
        explanation.game_path = *explanation.launcher_folder + kGameExecutable;
        explanation.game_exists = file_exists(explanation.game_path);
    }
    if (explanation.quick_join && explanation.quick_join->enabled && !explanation.quick_join->automatic_points &&
        explanation.settings_exists && read_file) {
        for (const ProfileRead& read : explanation.profile_reads) {
            if (read.section != "QUICK_JOIN" || read.key != "SEQ_NAME") continue;
            if (const std::optional<std::string> bytes = read_file(explanation.settings_path)) {
                explanation.point_section_found = windows_model::has_profile_section(*bytes, read.value);
            }
        }
    }

    if (explanation.game_window && explanation.quick_join && explanation.command) {
        const WindowHandle game_window = *explanation.game_window;
        for (auto it = explanation.titles_read.rbegin(); it != explanation.titles_read.rend(); ++it) {
            if (it->first == game_window) {
                explanation.game_window_title = it->second;
                break;
            }
        }
        // The window's facts, the offset and the client area's corner, asked again (of the
        // launcher's own code where it computes them) on a platform of their own, so that
        // the run's record stays as the run left it.
        ExplainPlatform probe(reality, scenario);
        explanation.style = probe.window_style(game_window);
        WindowRect rect;
        if (probe.window_rect(game_window, rect)) explanation.rect = rect;
        if (has_caption(explanation.style)) {
            for (SystemMetric metric :
                 {SystemMetric::FrameWidth, SystemMetric::FrameHeight, SystemMetric::CaptionHeight}) {
                explanation.metrics[metric] = probe.system_metric(metric);
            }
        }
        ClientSize client_size;
        if (compute_client_size(probe, game_window, client_size)) explanation.client_size = client_size;
        QuickJoinSettings settings = *explanation.quick_join;
        PointOffset offset;
        if (compute_point_offset(probe, game_window, settings, offset)) explanation.offset = offset;
        settings.automatic_points = 0;
        if (compute_point_offset(probe, game_window, settings, offset)) explanation.client_origin = offset;

        // With the JIS tables the run asks for no layout; the window's is asked here, as the
        // typist would ask for it, so that the report can set it against KEY_LAYOUT.
        if (!explanation.layout) {
            ExplainPlatform layout_probe(reality, scenario);
            explanation.layout = layout_probe.keyboard_layout(layout_probe.window_thread(game_window, nullptr));
            if (!explanation.window_thread) explanation.window_thread = layout_probe.thread_read();
        }
        explanation.steps = clicked_steps(collector.steps(), explanation.actions);
        explanation.point_checks = point_checks_of(explanation.point_reads, explanation.actions, game_window);
        explanation.windows_at_points = windows_at_points_of(reality, explanation.point_checks, game_window);
        if (!scenario.window) explanation.focus_elsewhere = focus_elsewhere_of(reality, game_window);
        for (Step& recorded : explanation.steps) {
            if (recorded.text) {
                recorded.characters =
                    keys_for_text(reality, scenario, game_window, *explanation.quick_join, *recorded.text);
            }
        }
        if (!scenario.window) look_at_screens(reality, explanation);
    }
    return explanation;
}

}  // namespace korvel::explain
