// What the tools' pages (korvel-explain's and korvel-calibrate's --picture) are made of alike:
// the page's head and style, the picture of the game window scaling with the page with an SVG
// over it in the window's own coordinates, and over that the numbered markers of the points
// in an SVG of CSS pixels, keeping their size however small the picture, with the page's
// sentences on them.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
// data-left and data-top, for scripts. write_marks_start closes it and opens the markers'
// SVG over it; write_picture_end closes that and the picture.
void write_picture_start(std::ostream& out, const WindowRect& window, const Picture& picture, const std::string& alt);
void write_marks_start(std::ostream& out);
void write_picture_end(std::ostream& out);

// The markers are drawn in CSS pixels, whatever the picture's scale: a numbered disc of this
// radius with its number this high, at every width of the page; the pages are laid out for
// widths from kNarrowestPage CSS pixels up.
constexpr int kMarkerRadius = 12;
constexpr int kMarkerDigits = 14;
constexpr int kNarrowestPage = 320;

// Where a screen point's marker stands on the window's picture: in the window's coordinates,
// at the window's edge nearest to it when it lies outside, at least radius from the edge.
struct MarkerPlace {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
MarkerPlace marker_place(const WindowRect& window, std::int32_t x, std::int32_t y, std::int64_t radius);

// What a step's click is for and what korvel does after it, as a page's sentence, in the step
// table's own words (as korvel-calibrate's prompts and help say them).
std::string step_purpose_sentence(int step, const Messages& say);

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ScreenPoint& other) const { return x == other.x && y == other.y; }
};

// A step's marker to lay out: the screen point its numbered disc marks, and the point of the
// step's ring where it has one (korvel-calibrate's automatic point, a rehearsal's point).
struct MarkerSpot {
    ScreenPoint disc;
    std::optional<ScreenPoint> ring;
};

// How far a numbered disc stands from its point, in CSS pixels; 0, 0 on it.
struct MarkerOffset {
    int x = 0;
    int y = 0;
    bool operator==(const MarkerOffset& other) const { return x == other.x && y == other.y; }
};

// Where each spot's disc stands (by the spots' order), one place for every width of the page
// from kNarrowestPage up (the picture as wide as the page lets it be): on its point where no
// other point lies within a disc's reach and it covers no ring; otherwise beside it, as near
// as it can be, whole on the picture and clear of the discs placed before it, and clear of
// the other points and of the rings (its own too, unless it stands in it) where it can be. A
// disc beside its point is drawn with a line to a dot on the point.
std::vector<MarkerOffset> marker_offsets(const WindowRect& window, const std::vector<MarkerSpot>& spots);

// A step's point and its marker, as one SVG group <g class="point" data-step="N" data-x="X"
// data-y="Y"> (class "point outside" for a point outside the window, drawn at its edge):
// the step's numbered disc at offset from the point.
void write_point_marker(std::ostream& out, const WindowRect& window, int step, ScreenPoint point, bool outside,
                        MarkerOffset offset);

// The style of press markers (write_press_marker): more_style for write_page_start.
extern const char* const kPressStyle;

// One step's point and the press made for it, as one SVG group <g class="point press"
// data-step="N" data-x="X" data-y="Y" data-pressed-x="PX" data-pressed-y="PY">: the point
// (x, y) a cyan ring, the press (pressed, screen points both) the step's numbered disc at
// offset from it, a line between them. Without a press the group has no data-pressed-* and
// the step's number is in a cyan disc at offset from the point.
void write_press_marker(std::ostream& out, const WindowRect& window, int step, ScreenPoint point,
                        const std::optional<ScreenPoint>& pressed, MarkerOffset offset);

// The steps whose points are one (points by step, none for a step without one): each group
// of two or more, in step order.
std::vector<std::vector<int>> shared_points(const std::vector<std::optional<ScreenPoint>>& points);

// The steps as the page's sentences name them: "0 and 2", "0, 2 and 5".
std::string steps_words(const std::vector<int>& steps, const Messages& say);

// The page's sentences under the picture on its markers: that a disc beside its point has a
// line to it (where one does), and for each group of steps of one point (points, by step) and
// of one press (presses, by step: none for a step whose press did not arrive) that they are
// one point; nothing when there is nothing to say.
void write_marker_notes(std::ostream& out, const std::vector<ScreenPoint>& points,
                        const std::vector<std::optional<ScreenPoint>>& presses,
                        const std::vector<MarkerOffset>& offsets, const Messages& say);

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
