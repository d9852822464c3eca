/*
 * Writes the rehearsal as an HTML page: a picture of the practice window with a marker for each
 * judged step, then the steps and the verdict in words. When the join did not run or made no plan,
 * the page holds only the text report. The points, arrivals, spots and offsets are parallel lists
 * in the order of verdict.steps, so one index names the same step in each of them. The wording of
 * steps and verdict comes from the functions the text report uses, which keeps the two alike.
 */
#include "rehearse/rehearsal_text.h"

#include <optional>
#include <sstream>
#include <vector>

#include "rehearse/messages.h"
#include "quickjoin/facts.h"
#include "tools_shared/page_frame.h"
#include "tools_shared/point_text.h"

namespace korvel::rehearse {

namespace {

using tools::html_escaped;

// A text of the section as one paragraph of the page.
std::string paragraph(const std::string& text) { return html_escaped(tools::paragraph_text(text)); }

// Where the practice window got the step's press, in screen coordinates.
std::optional<tools::ScreenPoint> arrival(const StepVerdict& judged, const RehearsedStep& step) {
    switch (judged.press) {
        case StepVerdict::Press::AtPoint:
            return tools::ScreenPoint{step.x, step.y};
        case StepVerdict::Press::Elsewhere:
            // dx and dy count from the planned point: a step at 100, 200 with 3 and -2 arrived at
            // 103, 198.
            return tools::ScreenPoint{step.x + judged.dx, step.y + judged.dy};
        case StepVerdict::Press::Missing:
        case StepVerdict::Press::NotMade:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string rehearsal_page(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    std::ostringstream out;
    tools::write_page_start(out, say.language(), say(Message::rehearse_page_title), tools::kPressStyle);
    // The rehearsal's steps are filled only when the driver makes its plan, so without one there
    // are no points to draw.
    if (rehearsal.start != Rehearsal::Start::Ran || !rehearsal.planned) {
        out << "<p>" << paragraph(rehearsal_text(rehearsal, verdict, say)) << "</p>\n</body>\n</html>\n";
        return out.str();
    }
    const PracticeShape& shape = rehearsal.shape;
    const WindowRect rect{shape.x, shape.y, shape.x + shape.width, shape.y + shape.height};
    out << "<p>"
        << html_escaped(tools::sentences(say(Message::rehearse_page_window,
                                             {std::to_string(tools::rect_width(rect)), std::to_string(tools::rect_height(rect)),
                                              tools::point_text(rect.left, rect.top)}),
                                         say(Message::rehearse_page_drawn)))
        << "</p>\n<p>"
        << html_escaped(say(Message::rehearse_page_legend)) << "</p>\n";

    tools::write_picture_start(out, rect, tools::drawn_window(rect, has_caption(shape.style), std::nullopt),
                               say(tools::Message::picture_alt));
    tools::write_marks_start(out);
    // By step: the verdict's steps are the rehearsal's first ones, from step 0.
    std::vector<tools::ScreenPoint> points;
    std::vector<std::optional<tools::ScreenPoint>> arrived;
    std::vector<tools::MarkerSpot> spots;
    for (const StepVerdict& judged : verdict.steps) {
        // Steps are stored in order from 0, so a step's number is also its index.
        const RehearsedStep& step = rehearsal.steps[static_cast<std::size_t>(judged.step)];
        points.push_back({step.x, step.y});
        arrived.push_back(arrival(judged, step));
        // A press that arrived is marked where it landed, paired with its planned point; otherwise
        // the planned point stands alone.
        spots.push_back(arrived.back() ? tools::MarkerSpot{*arrived.back(), points.back()}
                                       : tools::MarkerSpot{points.back(), std::nullopt});
    }
    // Offsets are worked out from all the spots together, so the spots must be gathered before the
    // first marker is written.
    const std::vector<tools::MarkerOffset> offsets = tools::marker_offsets(rect, spots);
    for (std::size_t at = 0; at < verdict.steps.size(); ++at) {
        tools::write_press_marker(out, rect, verdict.steps[at].step, points[at], arrived[at], offsets[at]);
    }
    tools::write_picture_end(out);
    tools::write_marker_notes(out, points, arrived, offsets, say);

    out << "<h2>" << html_escaped(say(Message::rehearse_page_steps)) << "</h2>\n<ol>\n";
    for (const StepVerdict& judged : verdict.steps) {
        out << "<li id=\"step" << judged.step << "\">" << paragraph(step_verdict_text(rehearsal, judged, say))
            << "</li>\n";
    }
    out << "</ol>\n<p><b>"
        << paragraph(verdict_text(verdict, say))
        << "</b></p>\n</body>\n</html>\n";
    return out.str();
}

}  // namespace korvel::rehearse
