#include "explain/explanation.h"

#include <utility>

#include "common/text.h"
#include "platform/game.h"
#include "windows_model/profile_file.h"

namespace korvel::explain {

namespace {

// Keeps what the run reports at each stage.
class Collector final : public RunObserver {
public:
    explicit Collector(Explanation& explanation) : explanation_(explanation) {}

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

private:
    Explanation& explanation_;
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

// The eight steps from the recorded actions: each begins where the pointer is moved.
std::vector<Step> steps_of(const std::vector<Action>& actions) {
    std::vector<Step> steps;
    PressReader reader;
    bool button_down = false;
    Action::Kind previous = Action::Kind::Sleep;
    for (const Action& action : actions) {
        switch (action.kind) {
            case Action::Kind::MoveCursor:
                steps.push_back(Step{});
                steps.back().x = action.x;
                steps.back().y = action.y;
                button_down = false;
                break;
            case Action::Kind::Button:
                if (steps.empty()) break;
                if (action.button == MouseButton::LeftDown) {
                    button_down = true;
                } else if (button_down) {
                    steps.back().clicked = true;
                    button_down = false;
                }
                break;
            case Action::Kind::Key: {
                KeyPress press;
                if (steps.empty() || !reader.read(action, press)) break;
                if (press.key == kKeyBackspace && !press.shift && steps.back().typed.empty()) {
                    ++steps.back().backspaces;
                } else {
                    steps.back().typed.push_back(press);
                }
                break;
            }
            case Action::Kind::Sleep:
                if (!steps.empty() && !steps.back().typed.empty() && previous == Action::Kind::Key) {
                    steps.back().typing_pause += action.milliseconds;
                }
                break;
            default:
                break;
        }
        previous = action.kind;
    }
    return steps;
}

// The text the driver types after the click of a step, if it types one there.
std::optional<std::string> text_of_step(int step, const OptionTable& options) {
    switch (step) {
        case 4:
            return std::string(options.value[kSlotJoinServer]);
        case 5:
            return std::string(options.value[kSlotPort]);
        case 6: {
            // Typed without one pair of enclosing double quotes, as the driver does.
            char password[kPathSize];
            copy_text(password, kPathSize, options.value[kSlotPassword]);
            strip_quotes(password);
            return std::string(password);
        }
        default:
            return std::nullopt;
    }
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

Explanation explain(Platform& reality, Machine machine, const Scenario& scenario, const FileCheck& file_exists,
                    const FileRead& read_file, const AlwaysOnTopTest& always_on_top) {
    Explanation explanation;
    explanation.machine = machine;
    explanation.scenario = scenario;

    ExplainPlatform platform(reality, scenario);
    platform.set_always_on_top_test(always_on_top);
    Collector collector(explanation);
    run(platform, &collector);

    explanation.profile_reads = platform.profile_reads();
    explanation.titles_read = platform.titles_read();
    explanation.actions = platform.actions();
    explanation.caps_lock = platform.caps_lock_read();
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
        if ((explanation.style & kCaptionStyleBits) != 0) {
            for (SystemMetric metric :
                 {SystemMetric::FrameWidth, SystemMetric::FrameHeight, SystemMetric::CaptionHeight}) {
                explanation.metrics[metric] = probe.system_metric(metric);
            }
        }
        QuickJoinSettings settings = *explanation.quick_join;
        PointOffset offset;
        if (compute_point_offset(probe, game_window, settings, offset)) explanation.offset = offset;
        settings.automatic_points = 0;
        if (compute_point_offset(probe, game_window, settings, offset)) explanation.client_origin = offset;

        explanation.steps = steps_of(explanation.actions);
        for (std::size_t step = 0; step < explanation.steps.size(); ++step) {
            Step& recorded = explanation.steps[step];
            recorded.text = text_of_step(static_cast<int>(step), explanation.command->options);
            if (recorded.text) {
                recorded.characters =
                    keys_for_text(reality, scenario, game_window, *explanation.quick_join, *recorded.text);
            }
        }
    }
    return explanation;
}

}  // namespace korvel::explain
