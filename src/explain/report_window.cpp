// The report's game window: its title, style, rectangle, metrics, estimated client area and how
// korvel brings it to the front.
#include "explain/report_sections.h"

#include <cstdint>
#include <string>

#include "quickjoin/facts.h"

namespace korvel::explain {

void game_window_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    r.heading(r.say(Message::heading_window));
    r.out << r.label(Message::label_window);
    if (r.options.verbose) r.out << hex(static_cast<unsigned>(*r.facts.game_window), 8) << " ";
    r.out << r.system_quoted(r.facts.game_window_title) << "\n";
    // The window as korvel measured it for its plan; none when it made none.
    const GameWindowMeasure* measured = r.measured();
    const std::uint32_t style = measured ? measured->style : 0;
    const bool caption = has_caption(style);
    r.out << r.label(Message::label_style);
    if (r.options.verbose) {
        r.out << r.say(caption ? Message::window_style_caption : Message::window_style_no_caption, {hex(style, 8)}) << "\n";
    } else {
        r.out << r.say(caption ? Message::window_caption : Message::window_no_caption) << "\n";
    }
    if (r.options.verbose && r.facts.machine == Machine::Windows && !r.facts.scenario.window &&
        r.facts.game_rights != Rights::Higher) {
        r.out << r.label(Message::label_rights)
              << r.say(r.facts.game_rights == Rights::Same ? Message::window_rights_same : Message::window_rights_unknown) << "\n";
    }
    if (r.facts.game_rights == Rights::Higher) {
        r.labelled(Message::label_note, r.say(r.facts.as_the_game ? Message::window_higher_rights_than_browser
                                                                  : Message::window_higher_rights_than_here));
    }
    if (measured) {
        const WindowRect& rect = measured->rect;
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
        const FrameMetrics& metrics = measured->metrics;
        const bool wine = r.facts.machine == Machine::Host;
        const Message words = r.options.verbose ? (wine ? Message::window_metrics_verbose_wine : Message::window_metrics_verbose_system)
                                                : (wine ? Message::window_metrics_wine : Message::window_metrics_system);
        r.labelled(Message::label_metrics, r.say(words, {std::to_string(metrics.frame_width), std::to_string(metrics.frame_height),
                                                         std::to_string(metrics.caption_height)}));
    }
    if (measured && (caption || settings.automatic_points)) {
        const WindowRect& rect = measured->rect;
        const bool at_corner = !caption && (rect.left != 0 || rect.top != 0);
        const ClientArea area = client_area(*measured);
        const PointOffset origin = client_origin(*measured);
        r.labelled(Message::label_client_area,
                   r.say(at_corner ? Message::window_client_area_corner : Message::window_client_area,
                         {std::to_string(area.width), std::to_string(area.height), point_text(origin.x, origin.y)}));
    }
    r.out << r.label(Message::label_to_the_front)
          << r.say(r.options.verbose ? Message::window_front_verbose : Message::window_front,
                   {r.seconds(kAnswerTimeout, true),
                    r.seconds(kForegroundPolls * kForegroundPollPause, true)})
          << "\n";
}

}  // namespace korvel::explain
