/*
 * Finds and raises the game window, then asks korvel's own planner where it would click there. The
 * handle found by the first function is what the second one measures.
 */
#include "calibrate/game_window.h"

#include "quickjoin/plan.h"

namespace korvel::calibrate {

GameWindowFound find_and_raise_game_window(Platform& platform, const char* game_path, WindowHandle& game_window,
                                           PassedOverWindows& passed_over) {
    GameFile game(platform, game_path);
    if (!find_game_window(platform, game, game_window, &passed_over)) return GameWindowFound::None;
    if (!bring_to_front(platform, game_window)) return GameWindowFound::NotAnswering;
    return GameWindowFound::Raised;
}

bool automatic_points(Platform& platform, WindowHandle game_window, AutomaticPoints& points) {
    // Default settings with only automatic points switched on, and an empty option table, keep the
    // player's korvel.ini out of the plan. On failure the caller's points are left untouched.
    QuickJoinSettings automatic;
    automatic.automatic_points = 1;
    WindowRect rect;
    QuickJoinPlan plan;
    if (!platform.window_rect(game_window, rect) ||
        !plan_quick_join(platform, game_window, automatic, OptionTable{}, rect, plan)) {
        return false;
    }
    for (int step = 0; step < kStepCount; ++step) {
        points.x[step] = plan.steps[step].x;
        points.y[step] = plan.steps[step].y;
    }
    points.size = client_area(plan.window);
    points.caption = has_caption(plan.window.style);
    return true;
}

}  // namespace korvel::calibrate
