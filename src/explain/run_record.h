// What korvel-explain keeps of its run of the launcher's code: the observer that takes what the
// run reports at each stage and what the quick join tells of each step, each question about a
// click point, each wait for an answer and each key it sent.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/run.h"
#include "explain/explain_platform.h"
#include "explain/explanation.h"
#include "quickjoin/plan.h"

namespace korvel::explain {

// Keeps what the run reports, as it reports it. The platform's record of the looks at a click
// point tells only what really lay there when korvel first looked (the question itself, its
// step and its answer are the driver's own report).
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
    void step_begins(int) override { keys_.clear(); }
    void step_ended(const StepReport& report) override;
    void point_checked(const PointCheckReport& check) override;
    void answer_waited(const AnswerReport& wait) override { explanation_.answer_waits.push_back(wait); }
    void key_sent(const KeyReport& key) override { keys_.push_back(key); }

private:
    Explanation& explanation_;
    const ExplainPlatform& platform_;
    std::size_t reads_seen_ = 0;
    std::vector<KeyReport> keys_;  // the keys of the step under way
};

// A step whose click was made, with the keys the driver told of after it (keys, in order)
// and the characters of the planned step they are of.
Step clicked_step(const StepReport& report, const std::vector<KeyReport>& keys, const PlannedStep* planned);

}  // namespace korvel::explain
