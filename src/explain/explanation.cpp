#include "explain/explanation.h"

#include "quickjoin/screen_watch.h"

#include <utility>

#include "common/text.h"
#include "game/identity.h"
#include "quickjoin/finder.h"
#include "quickjoin/typist.h"
#include "platform/model/profile_file.h"
#include "tools_shared/wine.h"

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
        add_point_checks(report);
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
    // The questions about the step's point: korvel asks before the click of every step that
    // gets that far and, for a step that types, again before typing; how the step ended tells
    // what each was told. The platform's record of the step's looks there (one, or two around
    // a raise when the first did not reach the game) tells what lay there.
    void add_point_checks(const StepReport& report) {
        const std::vector<PointRead>& reads = platform_.point_reads();
        std::size_t next = reads_seen_;
        reads_seen_ = reads.size();
        const StepEnd end = report.end;
        if (end != StepEnd::Done && end != StepEnd::PointCovered && end != StepEnd::FieldCovered &&
            end != StepEnd::TypingStopped) {
            return;
        }
        const bool types = explanation_.plan && report.step >= 0 && report.step < kStepCount &&
                           explanation_.plan->steps[report.step].typed_slot != kNoSlot;
        const WindowHandle game_window = explanation_.game_window.value_or(kNoWindow);
        for (const bool before_typing : {false, true}) {
            if (before_typing && (!types || end == StepEnd::PointCovered)) break;
            PointCheck check;
            check.step = report.step;
            check.before_typing = before_typing;
            check.x = report.x;
            check.y = report.y;
            check.reaches_game = before_typing ? end != StepEnd::FieldCovered : end != StepEnd::PointCovered;
            if (next < reads.size()) {
                check.found = reads[next].found;
                check.always_on_top = reads[next].always_on_top;
                const bool asked_again = reads[next].answered != game_window;
                ++next;
                if (asked_again && next < reads.size() && reads[next].again) ++next;
            }
            explanation_.point_checks.push_back(check);
        }
    }

    Explanation& explanation_;
    const ExplainPlatform& platform_;
    std::size_t step_begins_at_ = 0;
    std::size_t reads_seen_ = 0;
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

// The keys of a planned text's characters as they are sent with that Caps Lock state (the
// scan codes asked of the platform as the typist asks for them).
std::vector<TypedCharacter> keys_of(Platform& platform, const PlannedStep& planned, std::int16_t caps_lock) {
    std::vector<TypedCharacter> characters;
    for (int i = 0; i < planned.key_count; ++i) {
        const PlannedKey& key = planned.keys[i];
        TypedCharacter typed{key.character, {}};
        if (key.key != 0) {
            const KeyStroke stroke = stroke_of(key, caps_lock);
            typed.presses.push_back(KeyPress{stroke.key, scan_code_of(platform, stroke.key), stroke.shift});
        }
        characters.push_back(typed);
    }
    return characters;
}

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
        const PlannedStep& planned = explanation.plan->steps[step];
        if (!planned.watched) continue;
        ScreenSignature now;
        if (capture.read(reality, planned.x, planned.y, now)) {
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
    for (const Action& action : explanation.actions) {
        if (action.kind == Action::Kind::Sleep) explanation.total_pause += action.milliseconds;
    }

    explanation.under_wine = machine == Machine::Windows && tools::runs_under_wine(reality);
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
    }
    if (explanation.game_window && explanation.plan) {
        const WindowHandle game_window = *explanation.game_window;
        const QuickJoinPlan& plan = *explanation.plan;
        // The window as korvel measured it for its plan, and the client area korvel's own code
        // estimates from that.
        explanation.style = plan.window.style;
        explanation.rect = plan.window.rect;
        if (has_caption(plan.window.style)) {
            explanation.metrics[SystemMetric::FrameWidth] = static_cast<int>(plan.window.metrics.frame_width);
            explanation.metrics[SystemMetric::FrameHeight] = static_cast<int>(plan.window.metrics.frame_height);
            explanation.metrics[SystemMetric::CaptionHeight] = static_cast<int>(plan.window.metrics.caption_height);
        }
        explanation.client_area = client_area(plan.window);
        if (!plan.automatic_points) explanation.offset = plan.offset;
        explanation.client_origin = client_origin(plan.window);
        // With the JIS tables the plan needs no layout; the window's is asked (as korvel asks
        // for it) once the run's record is taken, so that the report can set it against
        // KEY_LAYOUT.
        if (plan.layout.follow_layout) {
            explanation.layout = plan.layout.layout;
        } else {
            explanation.layout = window_keyboard_layout(platform, game_window);
            if (!explanation.window_thread) explanation.window_thread = platform.thread_read();
        }
        explanation.steps = clicked_steps(collector.steps(), explanation.actions);
        explanation.windows_at_points = windows_at_points_of(reality, explanation.point_checks, game_window);
        if (!scenario.window) explanation.focus_elsewhere = focus_elsewhere_of(reality, game_window);
        const std::int16_t caps_lock = explanation.caps_lock.value_or(0);
        for (std::size_t step = 0; step < explanation.steps.size() && step < static_cast<std::size_t>(kStepCount);
             ++step) {
            Step& recorded = explanation.steps[step];
            if (recorded.text) recorded.characters = keys_of(platform, plan.steps[step], caps_lock);
        }
        if (!scenario.window) look_at_screens(reality, explanation);
    }
    return explanation;
}

}  // namespace korvel::explain
