// What korvel-explain keeps of its run of the launcher's code: the observer that takes what the
// run reports at each stage and the point checks of each step, the reading of the recorded
// actions into the steps clicked and the keys sent, and the keys of each typed character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run.h"
#include "explain/explain_platform.h"
#include "explain/explanation.h"
#include "quickjoin/plan.h"

namespace korvel::explain {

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
    void window_skipped(WindowHandle window, const char* title, const char* owner_image, bool game_named) override {
        explanation_.skipped_windows.push_back(passed_over_window(window, title, owner_image, game_named));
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
    void add_point_checks(const StepReport& report);

    Explanation& explanation_;
    const ExplainPlatform& platform_;
    std::size_t step_begins_at_ = 0;
    std::size_t reads_seen_ = 0;
    std::vector<DriverStep> steps_;
};

// The steps the driver clicked, as it told them, each with the keys it sent after its click:
// the Backspace presses that empty the field, every other key press in order, and the pauses
// after those.
std::vector<Step> clicked_steps(const std::vector<Collector::DriverStep>& told, const std::vector<Action>& actions);

// The keys of a planned text's characters as they are sent with that Caps Lock state (the
// scan codes asked of the platform as the typist asks for them).
std::vector<TypedCharacter> keys_of(Platform& platform, const PlannedStep& planned, std::int16_t caps_lock);

}  // namespace korvel::explain
