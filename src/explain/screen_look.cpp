#include "explain/screen_look.h"

#include "quickjoin/screen_watch.h"

namespace korvel::explain {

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
            explanation.screen_now[step] = now;
        }
    }
    capture.close(reality);
}

}  // namespace korvel::explain
