// The report's game window: its title, style, rectangle, metrics, estimated client area and how
// korvel brings it to the front.
#include "explain/report_sections.h"

#include <cstdint>
#include <string>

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

}  // namespace

void game_window_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    r.out << r.say(Message::heading_window);
    r.out << r.label(Message::label_window);
    if (r.options.verbose) r.out << hex(static_cast<unsigned>(*r.facts.game_window), 8) << " ";
    r.out << r.system_quoted(r.facts.game_window_title) << "\n";
    const bool caption = has_caption(r.facts.style);
    r.out << r.label(Message::label_style);
    if (r.options.verbose) {
        r.out << r.say(caption ? Message::window_style_caption : Message::window_style_no_caption, {hex(r.facts.style, 8)}) << "\n";
    } else {
        r.out << r.say(caption ? Message::window_caption : Message::window_no_caption) << "\n";
    }
    if (r.options.verbose && r.facts.machine == Machine::Windows && !r.facts.scenario.window &&
        r.facts.game_rights != Rights::Higher) {
        r.out << r.label(Message::label_rights)
              << r.say(r.facts.game_rights == Rights::Same ? Message::window_rights_same : Message::window_rights_unknown) << "\n";
    }
    if (r.facts.game_rights == Rights::Higher) {
        r.out << r.label(Message::label_note)
              << r.say(Message::window_higher_rights, {r.say(r.facts.as_the_game ? Message::window_than_browser : Message::window_than_here)})
              << "\n";
    }
    if (r.facts.rect) {
        const WindowRect& rect = *r.facts.rect;
        r.out << r.label(Message::label_rectangle)
              << r.say(Message::window_rectangle,
                       {point_text(rect.left, rect.top), point_text(rect.right, rect.bottom),
                        std::to_string(std::int64_t{rect.right} - rect.left),
                        std::to_string(std::int64_t{rect.bottom} - rect.top)})
              << "\n";
    } else {
        r.out << r.label(Message::label_rectangle) << r.say(Message::window_no_rectangle) << "\n";
    }
    if (caption) {
        r.out << r.label(Message::label_metrics);
        if (r.options.verbose) {
            const char* separator = "";
            for (SystemMetric metric :
                 {SystemMetric::FrameWidth, SystemMetric::FrameHeight, SystemMetric::CaptionHeight}) {
                r.out << separator << metric_name(metric) << " " << r.facts.metrics.at(metric);
                separator = " ";
            }
        } else {
            r.out << r.say(Message::window_metrics, {std::to_string(r.facts.metrics.at(SystemMetric::FrameWidth)),
                                              std::to_string(r.facts.metrics.at(SystemMetric::FrameHeight)),
                                              std::to_string(r.facts.metrics.at(SystemMetric::CaptionHeight))});
        }
        r.out << r.say(r.facts.machine == Machine::Host ? Message::window_metrics_wine : Message::window_metrics_system) << "\n";
    }
    if (r.facts.rect && r.facts.client_origin && r.facts.client_area && (caption || settings.automatic_points)) {
        const WindowRect& rect = *r.facts.rect;
        const bool at_corner = !caption && (rect.left != 0 || rect.top != 0);
        r.out << r.label(Message::label_client_area)
              << r.say(Message::window_client_area,
                       {std::to_string(r.facts.client_area->width), std::to_string(r.facts.client_area->height),
                        point_text(r.facts.client_origin->x, r.facts.client_origin->y),
                        at_corner ? r.say(Message::window_client_area_corner) : std::string()})
              << "\n";
    }
    r.out << r.label(Message::label_to_the_front)
          << r.say(r.options.verbose ? Message::window_front_verbose : Message::window_front,
                   {r.seconds(kAnswerTimeout, true),
                    r.seconds(kForegroundPolls * kForegroundPollPause, true)})
          << "\n";
}

}  // namespace korvel::explain
