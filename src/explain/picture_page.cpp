#include "explain/picture_page.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "explain/report_text.h"
#include "quickjoin/facts.h"
#include "quickjoin/screen_watch.h"
#include "settings/settings.h"
#include "tools_shared/page_frame.h"
#include "tools_shared/point_text.h"
#include "tools_shared/system_text.h"

namespace korvel::explain {

namespace {

using tools::html_escaped;

// The pointer leads into e.windows_at_points, so it is good only while that vector lives and is
// not changed. Null means that the handle has no entry there, as for the game's own window, which
// windows_at_points_of leaves out.
const WindowAtPoint* window_at_point(const Explanation& e, WindowHandle window) {
    for (const WindowAtPoint& there : e.windows_at_points) {
        if (there.window == window) return &there;
    }
    return nullptr;
}

// The windows of other programs found at a step's point, each once.
std::vector<const WindowAtPoint*> windows_at_step(const Explanation& e, int step) {
    // Several checks can belong to one step and find the same window. Comparing pointers is enough
    // to drop the repeats, because window_at_point returns the same entry for the same handle.
    std::vector<const WindowAtPoint*> found;
    for (const PointCheck& check : e.point_checks) {
        if (check.step != step) continue;
        const WindowAtPoint* there = window_at_point(e, check.found);
        if (there != nullptr && std::find(found.begin(), found.end(), there) == found.end()) found.push_back(there);
    }
    return found;
}

// A window by its program alone: its title is never on the page.
std::string window_words(const tools::Messages& say, const WindowAtPoint& window) {
    // There are four wordings: owner known or not, times always on top or not. The owner is
    // dereferenced only after the first return has dealt with a missing one.
    if (!window.owner) return say(window.always_on_top ? Message::picture_window_on_top_unknown : Message::picture_window_unknown);
    return say(window.always_on_top ? Message::picture_window_on_top : Message::picture_window, {*window.owner});
}

// What the step's click is for, and where its point comes from.
std::string point_source(const Explanation& e, const tools::Messages& say, int step) {
    // The caller must have made sure that e.plan is set. e.quick_join is needed only for
    // configured points, so it is dereferenced after the automatic case has returned.
    const QuickJoinPlan& plan = *e.plan;
    if (plan.automatic_points) {
        return say(Message::picture_source_automatic, {kSteps[step].fraction_x, kSteps[step].fraction_y, tools::step_purpose_sentence(step, say)});
    }
    const QuickJoinSettings& settings = *e.quick_join;
    return say(Message::picture_source_configured, {tools::point_text(settings.point_x[step], settings.point_y[step]),
                                             tools::point_text(plan.offset.x, plan.offset.y), tools::step_purpose_sentence(step, say)});
}

// Worked out at compile time from the step that types the password, so the blanked band and its
// outline follow that step if the order of steps changes.
constexpr int kPasswordStep = step_typing(kSlotPassword);

// A watched step's patches, recorded and seen now, side by side.
const char* kPatchStyle =
    ".patches{display:flex;flex-wrap:wrap;gap:12px;margin:.3em 0}.patch{margin:0;font-size:.85em}"
    ".patch svg{display:block;width:48px;height:48px;border:1px solid #888}";

// A patch as its signature has it: the mean colour of each cell of its grid, drawn cell by cell.
void write_patch(std::ostream& out, const ScreenSignature& signature, const std::string& caption) {
    // The text holds six hex digits per cell, row by row, which is why each cell's colour starts
    // at cell * 6. On a grid 8 cells wide, cell 19 would be drawn at x 3, y 2 with the digits from
    // offset 114. The viewBox counts in cells, so each rectangle is 1 by 1 and the style sheet
    // alone sets the size on the page.
    char text[kSignatureTextSize];
    signature_text(signature, text);
    out << "<figure class=\"patch\"><svg viewBox=\"0 0 " << kSignatureGrid << " " << kSignatureGrid
        << "\" shape-rendering=\"crispEdges\">";
    for (int cell = 0; cell < kSignatureGrid * kSignatureGrid; ++cell) {
        out << "<rect x=\"" << cell % kSignatureGrid << "\" y=\"" << cell / kSignatureGrid
            << "\" width=\"1\" height=\"1\" fill=\"#" << std::string(text + cell * 6, 6) << "\"/>";
    }
    out << "</svg><figcaption>" << html_escaped(caption) << "</figcaption></figure>";
}

// A watched step's recorded patch (SEQnn_SIG) beside the one there now, where it was looked at.
void write_patches(std::ostream& out, const Explanation& e, const tools::Messages& say, int step) {
    // Two digits at least, to match the key names in the settings: step 3 gives "03".
    char key[8];
    std::snprintf(key, sizeof key, "%02d", step);
    out << "<div class=\"patches\">";
    write_patch(out, e.quick_join->signature[step], say(Message::picture_patch_recorded, {key}));
    // Unset when the step's screen was not looked at; the recorded patch then stands alone. The
    // recorded one needs e.quick_join to be set.
    const std::optional<ScreenSignature>& now = e.screen_now[static_cast<std::size_t>(step)];
    if (now) write_patch(out, *now, say(Message::picture_patch_now));
    out << "</div>";
}

}  // namespace

// Tries a capture first and falls back to a drawing. Without a plan there is neither a rectangle
// nor a password step to work from, so the image goes back as constructed.
WindowImage window_image(Platform& reality, const Explanation& e, const tools::CodePage& code_page) {
    WindowImage image;
    if (!e.plan) return image;
    // The rectangle is the one the points were planned for, so picture, outlines and markers share
    // one set of coordinates.
    image.rect = e.plan->rect;
    // A window given by the scenario is not captured even if a game is running, since its planned
    // rectangle need not be that of the real window.
    if (!e.scenario.window) {
        std::optional<Picture> captured;
        if (e.game_window) {
            captured = tools::capture_game_only(reality, code_page, *e.game_window, image.rect, image.cover);
        } else {
            // Without a game window nothing was examined for cover. picture_page reads this flag
            // to choose the sentence that explains why the picture is a drawing.
            image.cover.known = false;
        }
        if (captured) {
            // A window found at a point lies over the game too, though it may be no top-level
            // window (another program's child window inside the game's).
            tools::PictureCover at_points;
            // Blanking and outlining need a rectangle, so entries without one are passed over
            // here; the list at the end of the page still names them.
            for (const WindowAtPoint& window : e.windows_at_points) {
                if (!window.rect) continue;
                tools::CoveringWindow covering;
                covering.window = window.window;
                covering.rect = *window.rect;
                if (window.owner) covering.program = tools::utf8_of_system_text(code_page, *window.owner);
                at_points.windows.push_back(std::move(covering));
            }
            // Blanking works on the captured picture and so comes before the move below. The same
            // windows are then added to image.cover, so that the page lists and outlines what was
            // blanked here.
            tools::blank_covered(*captured, image.rect, at_points);
            tools::add_cover(image.cover, at_points);
            image.kind = PictureKind::Captured;
            image.picture = std::move(*captured);
            // The band's height comes from the client area, not the whole window, so a title bar
            // does not enlarge it. From here on the pixels are in image.picture, because captured
            // has been moved from.
            image.band_height = password_band_height(client_area(e.plan->window).height);
            blank_band(image.picture, image.rect, e.plan->steps[kPasswordStep].y, image.band_height);
            // The page mentions and outlines the band only when this is set. The drawn window
            // below has no password in it and leaves the flag alone.
            image.band_blanked = true;
            return image;
        }
    }
    // Reached for a scenario's window, a missing game window or a capture that gave nothing. The
    // drawing is made the same way for all three; only the kind differs, and with it the sentence
    // on the page.
    image.kind = e.scenario.window ? PictureKind::Given : PictureKind::Drawn;
    image.picture = drawn_window(image.rect, has_caption(e.plan->window.style), client_area(e.plan->window));
    return image;
}

// Writes the page from top to bottom into one stream. There are three ways out, for no picture, no
// plan and the full page, and each closes body and html itself, so a change to the page's ending
// must be made in all three.
std::string picture_page(const Explanation& e, const WindowImage& image, const tools::Messages& say) {
    std::ostringstream out;
    tools::write_page_start(out, say.language(), say(Message::picture_title), kPatchStyle);
    const std::int64_t width = tools::rect_width(image.rect);
    const std::int64_t height = tools::rect_height(image.rect);
    if (image.kind == PictureKind::None) {
        out << "<p>" << html_escaped(say(Message::picture_no_window)) << "</p>\n</body>\n</html>\n";
        return out.str();
    }
    out << "<p>"
        << html_escaped(say(tools::Message::picture_window_place, {std::to_string(width), std::to_string(height),
                                                tools::point_text(image.rect.left, image.rect.top)}))
        << " ";
    switch (image.kind) {
        case PictureKind::Captured: out << html_escaped(say(Message::picture_captured)); break;
        case PictureKind::Given: out << html_escaped(say(Message::picture_given)); break;
        // None has already returned above, so what remains is the drawn window.
        default:
            out << html_escaped(say(image.cover.known ? tools::Message::picture_not_captured
                                                      : tools::Message::picture_cover_unknown));
            break;
    }
    out << "</p>\n";
    if (image.kind == PictureKind::Captured) tools::write_cover_list(out, image.cover, say);
    if (image.band_blanked) {
        out << "<p>" << html_escaped(say(Message::picture_band, {std::to_string(image.band_height)})) << "</p>\n";
    }
    if (e.plan) {
        // The time per password key is stated apart from the rest, so the page gives no total that
        // would depend on the password's length.
        const JoinTime time = join_time(*e.plan);
        out << "<p>"
            << html_escaped(say(Message::picture_time, {seconds_text(say, time.without_password_keys),
                                             std::to_string(time.per_password_key),
                                             seconds_text(say, time.front_wait_at_most)}))
            << "</p>\n";
    }

    // The picture, and over it the covering windows in the window's own coordinates and the
    // points' markers.
    tools::write_picture_start(out, image.rect, image.picture, say(tools::Message::picture_alt));
    tools::write_cover_outlines(out, image.rect, image.cover, say);
    // Both vectors are filled in step order and stay empty without a plan, so an index into them
    // is the step number. The marker loop and the notes below rely on this.
    std::vector<tools::ScreenPoint> points;
    std::vector<tools::MarkerSpot> spots;
    if (e.plan) {
        if (image.band_blanked) {
            tools::write_band_outline(out, image.rect, e.plan->steps[kPasswordStep].y, image.band_height);
        }
        for (int step = 0; step < kStepCount; ++step) {
            points.push_back({e.plan->steps[step].x, e.plan->steps[step].y});
            spots.push_back({points.back(), std::nullopt});
        }
    }
    tools::write_marks_start(out);
    // The offsets are worked out for all spots in one call and read back by step number, so spots
    // must be complete and in step order before it.
    const std::vector<tools::MarkerOffset> offsets = tools::marker_offsets(image.rect, spots);
    for (std::size_t step = 0; step < points.size(); ++step) {
        // A point outside the window is shown at the window's edge nearest to it.
        const tools::ScreenPoint point = points[step];
        // The point keeps its true coordinates, and the flag says that it lies outside. With a
        // window from x 100 to 900, a point at x 950 is passed as 950 with the flag set.
        tools::write_point_marker(out, image.rect, static_cast<int>(step), point,
                                  !inside(image.rect, point.x, point.y), offsets[step]);
    }
    tools::write_picture_end(out);
    tools::write_marker_notes(out, points, {}, offsets, say);

    // Everything after this return dereferences e.plan, so new sections that need the plan belong
    // below it.
    if (!e.plan) {
        out << "<p>" << html_escaped(say(Message::picture_no_plan)) << "</p>\n</body>\n</html>\n";
        return out.str();
    }
    out << "<h2>" << html_escaped(say(Message::picture_points)) << "</h2>\n<p>"
        << html_escaped(say(e.plan->automatic_points ? Message::picture_points_automatic : Message::picture_points_configured))
        << "</p>\n<ol>\n";
    for (int step = 0; step < kStepCount; ++step) {
        const PlannedStep& planned = e.plan->steps[step];
        out << "<li id=\"step" << step << "\"><b>" << html_escaped(say(tools::Message::picture_step, {std::to_string(step)})) << " "
            << tools::point_text(planned.x, planned.y) << "</b>: ";
        // There are three states: unset when there is no comparison to report, otherwise true or
        // false. Testing matches asks whether there is a result, and *matches asks what it was.
        const std::optional<bool>& matches = e.screen_matches[static_cast<std::size_t>(step)];
        // Kept unescaped on purpose: the source and the watch sentence are joined first and
        // escaped once together, as escaping twice would show entities such as &amp; in the text.
        const std::string source = point_source(e, say, step);
        out << html_escaped(matches ? tools::sentences(source, say(*matches ? Message::picture_watch_matches
                                                                             : Message::picture_watch_differs))
                                    : source);
        if (e.plan->steps[step].watched) write_patches(out, e, say, step);
        // The same test on the same rectangle as for the marker, so the words in the list and the
        // marker on the picture agree.
        if (!inside(image.rect, planned.x, planned.y)) {
            out << " <span class=\"flag\">" << html_escaped(say(Message::picture_outside)) << "</span>";
        }
        // A step gets one flag for each window found at its point, so a window lying over steps 0
        // and 2 is flagged at both, while the list below goes by window and not by step.
        for (const WindowAtPoint* there : windows_at_step(e, step)) {
            out << " <span class=\"flag\">" << html_escaped(say(Message::picture_covered, {window_words(say, *there)}))
                << "</span>";
        }
        out << "</li>\n";
    }
    out << "</ol>\n<h2>" << html_escaped(say(Message::picture_covering)) << "</h2>\n";
    // An empty list gets a sentence of its own, so that the heading is not left with nothing under
    // it.
    if (e.windows_at_points.empty()) {
        out << "<p>" << html_escaped(say(Message::picture_none_covering)) << "</p>\n";
    } else {
        out << "<ul>\n";
        for (const WindowAtPoint& window : e.windows_at_points) out << "<li>" << html_escaped(window_words(say, window)) << "</li>\n";
        out << "</ul>\n";
    }
    out << "</body>\n</html>\n";
    return out.str();
}

}  // namespace korvel::explain
