// What the tools' pages (korvel-explain's and korvel-calibrate's --picture) are made of alike:
// the page's head and style, the picture of the game window scaling with the page with an SVG
// over it in the window's own coordinates, and the numbered markers of the points on it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "tools_shared/messages.h"
#include "tools_shared/page_cover.h"
#include "tools_shared/page_picture.h"

namespace korvel::tools {

// Text made safe inside an HTML element or a double-quoted attribute (an apostrophe is safe in both).
std::string html_escaped(const std::string& text);

// Two sentences of a page's paragraph, one after the other: a blank between them after an
// English sentence, none after a Japanese one (no blank follows 。).
std::string sentences(const std::string& first, const std::string& second);

// A text of several lines as one paragraph of a page: each line end, with the next line's
// indent, becomes the gap between two sentences.
std::string paragraph_text(const std::string& text);

// The page up to its heading: the document's language, its title, and the pages' style with
// more_style after it.
void write_page_start(std::ostream& out, Language language, const std::string& title, const char* more_style = "");

// The size of a window's rectangle, at least 0 each way.
std::int64_t rect_width(const WindowRect& rect);
std::int64_t rect_height(const WindowRect& rect);

// The picture of the window as a PNG in a data: URI, at most the window's size and as wide as
// the page allows, and the SVG over it, opened: what is drawn in it takes the window's
// coordinates (0, 0 at its top-left corner), and carries the corner's screen point as
// data-left and data-top, for scripts. write_picture_end closes both.
void write_picture_start(std::ostream& out, const WindowRect& window, const Picture& picture, const std::string& alt);
void write_picture_end(std::ostream& out);

// The radius of a point's marker on a window's picture.
std::int64_t marker_radius(const WindowRect& window);

// Where a screen point's marker stands on the window's picture: in the window's coordinates,
// at the window's edge nearest to it when it lies outside.
struct MarkerPlace {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
MarkerPlace marker_place(const WindowRect& window, std::int32_t x, std::int32_t y, std::int64_t radius);

// What a step's click is for and what korvel does after it, as a page's sentence, in the step
// table's own words (as korvel-calibrate's prompts and help say them).
std::string step_purpose_sentence(int step, const Messages& say);

// A circle with the step's number in it.
void write_numbered_circle(std::ostream& out, MarkerPlace at, std::int64_t radius, int step);

// The style of press markers (write_press_marker): more_style for write_page_start.
extern const char* const kPressStyle;

// One step's point and the press made for it, as one SVG group <g class="point press"
// data-step="N" data-x="X" data-y="Y" data-pressed-x="PX" data-pressed-y="PY">: the point
// (x, y) a cyan ring, the press (pressed, screen points both) the step's numbered circle, a
// line between them. Without a press the group has no data-pressed-* and the ring stands
// alone, with the step's number beside it.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
void write_press_marker(std::ostream& out, const WindowRect& window, std::int64_t radius, int step, ScreenPoint point,
                        const std::optional<ScreenPoint>& pressed);

// The outline of a band band_height high across the window's picture, centred on the screen's
// row y as blank_band places it: where the picture is blanked.
void write_band_outline(std::ostream& out, const WindowRect& window, std::int32_t y, std::int64_t band_height);

// The name of a covering window's program on a page: its file name, or that it cannot be asked.
std::string cover_program(const CoveringWindow& window, const Messages& say);

// Each covering window outlined on the window's picture (<rect class="cover">), with its
// program's name as the outline's tooltip.
void write_cover_outlines(std::ostream& out, const WindowRect& window, const PictureCover& cover, const Messages& say);

// The page's part on the covering windows of a captured picture: that they are blanked, and
// each by its program, place and size (or that there is none).
void write_cover_list(std::ostream& out, const PictureCover& cover, const Messages& say);

}  // namespace korvel::tools
