// The report's game window: its title, style, rectangle, metrics, estimated client area and how
// korvel brings it to the front.
#include "explain/report_sections.h"

#include <cstdint>

#include "quickjoin/facts.h"

namespace korvel::explain {

namespace {

const char* metric_name(SystemMetric metric) {
    switch (metric) {
        case SystemMetric::CaptionHeight:
            return "SM_CYCAPTION";
        case SystemMetric::FrameWidth:
            return "SM_CXFRAME";
        case SystemMetric::FrameHeight:
            return "SM_CYFRAME";
    }
    return "?";
}

// A whole number of seconds, as "5 s".
std::string whole_seconds(std::uint32_t milliseconds) { return std::to_string(milliseconds / 1000) + " s"; }

}  // namespace

void game_window_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    r.out << r.say("heading.window");
    r.out << "  window             ";
    if (r.options.verbose) r.out << hex(static_cast<unsigned>(*r.facts.game_window), 8) << " ";
    r.out << r.quoted(r.facts.game_window_title) << "\n";
    const bool caption = has_caption(r.facts.style);
    r.out << "  style              ";
    if (r.options.verbose) {
        r.out << hex(r.facts.style, 8) << (caption ? " (with a caption)" : " (without a caption)") << "\n";
    } else {
        r.out << (caption ? "with a title bar (a caption)" : "without a title bar (no caption)") << "\n";
    }
    if (r.options.verbose && r.facts.machine == Machine::Windows && !r.facts.scenario.window &&
        r.facts.game_rights != Rights::Higher) {
        r.out << "  rights             "
             << (r.facts.game_rights == Rights::Same ? "the game's process runs with korvel-explain's rights or fewer"
                                                : "the rights of the game's process cannot be told")
             << "\n";
    }
    if (r.facts.game_rights == Rights::Higher) {
        r.out << "  note               the game runs with higher rights than "
             << (r.facts.as_the_game ? "the browser" : "korvel-explain here")
             << " (as administrator): Windows drops the clicks and keys a program with lower rights sends "
                "to it, so quick join would do nothing. Run the game and the browser with the same rights: "
                "start neither as administrator (or both)\n";
    }
    if (r.facts.rect) {
        const WindowRect& rect = *r.facts.rect;
        r.out << "  rectangle          " << point_text(rect.left, rect.top) << " to " << point_text(rect.right, rect.bottom)
             << ": " << (std::int64_t{rect.right} - rect.left) << " x " << (std::int64_t{rect.bottom} - rect.top)
             << "\n";
    } else {
        r.out << "  rectangle          cannot be read (the window may have closed)\n";
    }
    if (caption) {
        r.out << "  metrics           ";
        if (r.options.verbose) {
            for (SystemMetric metric :
                 {SystemMetric::FrameWidth, SystemMetric::FrameHeight, SystemMetric::CaptionHeight}) {
                r.out << " " << metric_name(metric) << " " << r.facts.metrics.at(metric);
            }
        } else {
            r.out << " a frame of " << r.facts.metrics.at(SystemMetric::FrameWidth) << " pixels at the sides and "
                 << r.facts.metrics.at(SystemMetric::FrameHeight) << " at the top and bottom, a title bar of "
                 << r.facts.metrics.at(SystemMetric::CaptionHeight) << " pixels";
        }
        r.out << (r.facts.machine == Machine::Host ? " (Wine's defaults, assumed: Linux has no such metrics)"
                                             : " (this system's)")
             << "\n";
    }
    if (r.facts.rect && r.facts.client_origin && r.facts.client_size && (caption || settings.automatic_points)) {
        const WindowRect& rect = *r.facts.rect;
        r.out << "  client area        estimated " << r.facts.client_size->width << " x " << r.facts.client_size->height
             << " at "
             << point_text(r.facts.client_origin->x, r.facts.client_origin->y);
        if (!caption && (rect.left != 0 || rect.top != 0)) {
            r.out << " (a window without a caption is taken as standing at the screen's corner)";
        }
        r.out << "\n";
    }
    r.out << "  to the front       "
         << (r.options.verbose ? "asked for an answer (SendMessageTimeoutA, up to " +
                                    milliseconds_as_seconds(kAnswerTimeout) +
                                    "), ShowWindowAsync(SW_RESTORE), SetForegroundWindow, SetWindowPos(HWND_TOP), "
                                    "asked again"
                              : "asked for an answer (up to " + milliseconds_as_seconds(kAnswerTimeout) +
                                    "), restored (neither minimised nor maximised), asked to come to the front "
                                    "and raised above every window that is not always-on-top, asked again")
         << "; assumed to come to the front and stay there (if it does not answer, or does not come within "
         << whole_seconds(kForegroundPolls * kForegroundPollPause) << ", korvel clicks and types nothing)\n";
}

}  // namespace korvel::explain
