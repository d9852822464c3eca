/*
 * Builds the picture of the game window and then the HTML page around it. The image step either
 * captures the screen and blanks the password bands, or falls back to a drawn frame, and records
 * which it did along with the band height and the covering windows. The page step reads that
 * record to choose its wording and outlines, so both must be given the same presses and automatic
 * points. Steps index those two in parallel throughout.
 */
#include "calibrate/calibration_page.h"

#include <sstream>
#include <vector>

#include "calibrate/messages.h"
#include "calibrate/results.h"
#include "quickjoin/facts.h"
#include "tools_shared/page_frame.h"
#include "tools_shared/point_text.h"

namespace korvel::calibrate {

namespace {

using tools::html_escaped;

// Worked out from the slot at compile time, so it follows the step order if that changes. The same
// index is used for the presses and for the automatic points.
constexpr int kPasswordStep = step_typing(kSlotPassword);

}  // namespace

CalibrationImage calibration_image(Platform& platform, WindowHandle game_window, const WindowRect& rect,
                                   const std::vector<RecordedPress>& presses, const AutomaticPoints& automatic,
                                   const tools::CodePage& code_page) {
    CalibrationImage image;
    image.rect = rect;
    // The cover is filled in through the last argument even when no picture comes back; the page
    // later reads its known flag to say why a frame was drawn.
    if (std::optional<tools::Picture> captured =
            tools::capture_game_only(platform, code_page, game_window, rect, image.cover)) {
        image.captured = true;
        image.picture = std::move(*captured);
        // The height follows the client area, or the whole window rectangle when the client height
        // is zero. It is kept in the image so that the outlines on the page match the pixels
        // blanked here.
        image.band_height = tools::password_band_height(automatic.size.height > 0 ? automatic.size.height
                                                                                  : tools::rect_height(rect));
        // Two bands are needed because the press and the automatic point may lie at different
        // heights. Both are blanked before the image is returned, so no caller receives the
        // captured picture with the field still readable at those points.
        tools::blank_band(image.picture, rect, presses[kPasswordStep].screen_y, image.band_height);
        tools::blank_band(image.picture, rect, automatic.y[kPasswordStep], image.band_height);
        return image;
    }
    // The frame is made from sizes and the caption flag alone, with no screen pixels in it, so it
    // needs no bands.
    image.picture = tools::drawn_window(rect, automatic.caption, automatic.size);
    return image;
}

// Assembles the page strictly from top to bottom into one stream, so the order of the calls is the
// order of the markup. Message texts written directly here are escaped after their values are
// filled in, which covers the values too.
std::string calibration_page(const CalibrationImage& image, const std::vector<RecordedPress>& presses,
                             const AutomaticPoints& automatic, const tools::Messages& say) {
    std::ostringstream out;
    tools::write_page_start(out, say.language(), say(Message::picture_title), tools::kPressStyle);
    out << "<p>"
        << html_escaped(tools::sentences(
               say(tools::Message::picture_window_place,
                   {std::to_string(tools::rect_width(image.rect)), std::to_string(tools::rect_height(image.rect)),
                    tools::point_text(image.rect.left, image.rect.top)}),
               image.captured       ? say(Message::picture_captured)
               : image.cover.known ? say(tools::Message::picture_not_captured)
                                   : say(tools::Message::picture_cover_unknown)))
        << "</p>\n";
    if (image.captured) {
        tools::write_cover_list(out, image.cover, say);
        out << "<p>" << html_escaped(say(Message::picture_band, {std::to_string(image.band_height)})) << "</p>\n";
    }
    out << "<p>" << html_escaped(say(Message::picture_legend)) << "</p>\n";

    // The picture, and over it the covering windows and the bands in the window's own
    // coordinates and each step's automatic point and press.
    tools::write_picture_start(out, image.rect, image.picture, say(tools::Message::picture_alt));
    tools::write_cover_outlines(out, image.rect, image.cover, say);
    // Outlines go only over a captured picture, as a drawn frame has no blanked bands to mark.
    if (image.captured) {
        tools::write_band_outline(out, image.rect, presses[kPasswordStep].screen_y, image.band_height);
        tools::write_band_outline(out, image.rect, automatic.y[kPasswordStep], image.band_height);
    }
    tools::write_marks_start(out);
    std::vector<tools::ScreenPoint> points;
    std::vector<std::optional<tools::ScreenPoint>> pressed;
    std::vector<tools::MarkerSpot> spots;
    for (int step = 0; step < kStepCount; ++step) {
        points.push_back({automatic.x[step], automatic.y[step]});
        pressed.push_back(tools::ScreenPoint{presses[step].screen_x, presses[step].screen_y});
        // The three lists grow together, one entry per step, so a step number indexes each of
        // them. The press was set on the line before, which makes reading the optional here sound.
        spots.push_back({*pressed.back(), points.back()});
    }
    // Offsets are worked out from the spots of all steps at once, so the markers have to wait for
    // a second loop.
    const std::vector<tools::MarkerOffset> offsets = tools::marker_offsets(image.rect, spots);
    for (int step = 0; step < kStepCount; ++step) {
        tools::write_press_marker(out, image.rect, step, points[step], pressed[step], offsets[step]);
    }
    tools::write_picture_end(out);
    tools::write_marker_notes(out, points, pressed, offsets, say);

    // Measured from the same presses and points as the markers, so the verdict, the tolerance it
    // quotes and the list below agree with the picture.
    const PressDistances distances = press_distances(presses, automatic);
    out << "<h2>" << html_escaped(say(Message::picture_presses)) << "</h2>\n<p>"
        << html_escaped(tools::sentences(
               say(Message::picture_farthest, {std::to_string(distances.farthest_step), distance_text(distances.farthest)}),
               say(distances.close ? Message::picture_verdict_close : Message::picture_verdict_far,
                   {tolerance_text(distances.tolerance)})))
        << "</p>\n<ol>\n";
    for (int step = 0; step < kStepCount; ++step) {
        // Ids count from 0: the first item is step0, the same number its marker was given.
        out << "<li id=\"step" << step << "\"><b>" << html_escaped(say(tools::Message::picture_step, {std::to_string(step)}))
            << "</b>: "
            << html_escaped(say(Message::picture_press,
                                {tools::step_purpose_sentence(step, say), tools::point_text(presses[step].screen_x, presses[step].screen_y),
                                 tools::point_text(automatic.x[step], automatic.y[step]),
                                 distance_text(distances.distance[step]), signed_text(distances.dx[step]),
                                 signed_text(distances.dy[step])}))
            << "</li>\n";
    }
    out << "</ol>\n</body>\n</html>\n";
    return out.str();
}

}  // namespace korvel::calibrate
