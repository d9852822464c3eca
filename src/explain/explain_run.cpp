#include "explain/explain_run.h"

#include <utility>

#include "explain/other_windows.h"
#include "explain/run_record.h"
#include "explain/screen_look.h"
#include "game/identity.h"
#include "platform/model/profile_file.h"
#include "tools_shared/wine.h"

namespace korvel::explain {

Explanation explain(Platform& reality, Machine machine, const Scenario& scenario, const FileCheck& file_exists,
                    const FileRead& read_file, const AlwaysOnTopTest& always_on_top,
                    const KeyTextCall& key_text) {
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
            if (read.section != kQuickJoinSection || read.key != kSequenceNameKey) continue;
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
        // With the JIS tables the plan needs no layout; the window's is asked (as korvel asks
        // for it) once the run's record is taken, so that the report can set it against
        // KEY_LAYOUT.
        if (plan.layout.follow_layout) {
            explanation.layout = plan.layout.layout;
        } else {
            explanation.layout = window_keyboard_layout(platform, game_window);
            if (!explanation.window_thread) explanation.window_thread = platform.thread_read();
        }
        explanation.windows_at_points = windows_at_points_of(reality, explanation.point_checks, game_window);
        if (!scenario.window) explanation.focus_elsewhere = focus_elsewhere_of(reality, game_window);
        if (!scenario.window) look_at_screens(reality, explanation);
    }
    // The JIS tables against the layout by the keys they press, for every character they type
    // (never only a password's: the report must not tell which of them it holds).
    if (key_text && explanation.layout && explanation.quick_join &&
        explanation.quick_join->key_layout != kKeyLayoutAuto) {
        explanation.jis_mistyped = tools::jis_mistyped(reality, key_text, *explanation.layout);
    }
    return explanation;
}

}  // namespace korvel::explain
