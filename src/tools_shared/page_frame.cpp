#include "tools_shared/page_frame.h"
#include "tools_shared/page_write.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools_shared/console_text.h"
#include "tools_shared/page_png.h"
#include "tools_shared/point_text.h"
#include "tools_shared/tool_text.h"

namespace korvel::tools {

namespace {

const char* kStyle =
    "body{font-family:system-ui,sans-serif;margin:0 auto;padding:12px;max-width:1280px;line-height:1.45;"
    "overflow-wrap:anywhere}"
    "h1{font-size:1.4em}h2{font-size:1.15em}"
    ".shot{position:relative;width:100%}"
    ".shot img{display:block;width:100%;height:auto;border:1px solid #888;box-sizing:border-box}"
    ".shot>svg{position:absolute;left:0;top:0;width:100%;height:100%;overflow:hidden}"
    ".shot>svg.marks,.marks svg{overflow:visible}"
    ".point .disc{fill:#ffd500;fill-opacity:.85;stroke:#000;stroke-width:2}"
    ".point.outside .disc{fill:#ff3b30}"
    ".point .lead{stroke:#000;stroke-width:1.5}.point .spot{fill:#ffd500;stroke:#000;stroke-width:1.5}"
    ".point text{font-weight:bold;text-anchor:middle;dominant-baseline:central;fill:#000}"
    ".cover{fill:none;stroke:#ff3b30;stroke-width:3;stroke-dasharray:8 4;vector-effect:non-scaling-stroke}"
    ".band{fill:none;stroke:#fff;stroke-width:1;stroke-dasharray:4 4;vector-effect:non-scaling-stroke}"
    "ol{list-style:none;padding-left:0}li{margin:.3em 0}.flag{color:#c00;font-weight:bold}";

}  // namespace

std::string sentences(const std::string& first, const std::string& second) {
    std::size_t last = first.size();
    while (last > 0 && (static_cast<unsigned char>(first[last - 1]) & 0xC0) == 0x80) --last;
    const bool wide = last > 0 && display_width(first.substr(last - 1)) > 1;
    return first.empty() || second.empty() || wide ? first + second : first + " " + second;
}

std::string paragraph_text(const std::string& text) {
    std::string words;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t indent = text.find_first_not_of(' ', start);
        if (indent < end) words = sentences(words, text.substr(indent, end - indent));
        start = end + 1;
    }
    return words;
}

std::string html_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void write_page_start(std::ostream& out, Language language, const std::string& title, const char* more_style) {
    out << "<!DOCTYPE html>\n<html lang=\"" << (language == Language::Japanese ? "ja" : "en")
        << "\">\n<head>\n<meta charset=\"utf-8\">\n" << kPageMarker << "\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" << html_escaped(title)
        << "</title>\n<style>" << kStyle << more_style << "</style>\n</head>\n<body>\n<h1>" << html_escaped(title)
        << "</h1>\n";
}

std::int64_t rect_width(const WindowRect& rect) { return std::max<std::int64_t>(std::int64_t{rect.right} - rect.left, 0); }
std::int64_t rect_height(const WindowRect& rect) { return std::max<std::int64_t>(std::int64_t{rect.bottom} - rect.top, 0); }

void write_picture_start(std::ostream& out, const WindowRect& window, const Picture& picture, const std::string& alt) {
    const std::int64_t width = rect_width(window);
    const std::int64_t height = rect_height(window);
    out << "<div class=\"shot\" style=\"max-width:" << std::max<std::int64_t>(width, 1) << "px\">\n"
        << "<img alt=\"" << html_escaped(alt) << "\" width=\"" << width << "\" height=\"" << height
        << "\" src=\"data:image/png;base64," << base64(png_of(picture)) << "\">\n"
        << "<svg viewBox=\"0 0 " << width << " " << height << "\" preserveAspectRatio=\"none\" data-left=\""
        << window.left << "\" data-top=\"" << window.top << "\">\n";
}

void write_marks_start(std::ostream& out) { out << "</svg>\n<svg class=\"marks\">\n"; }

void write_picture_end(std::ostream& out) { out << "</svg>\n</div>\n"; }

MarkerPlace marker_place(const WindowRect& window, std::int32_t x, std::int32_t y, std::int64_t radius) {
    const std::int64_t width = rect_width(window);
    const std::int64_t height = rect_height(window);
    MarkerPlace place;
    place.x = std::clamp<std::int64_t>(std::int64_t{x} - window.left, radius, std::max(width - radius, radius));
    place.y = std::clamp<std::int64_t>(std::int64_t{y} - window.top, radius, std::max(height - radius, radius));
    return place;
}

std::string step_purpose_sentence(int step, const Messages& say) {
    return said_with_what_follows(step, say, Message::picture_step_is, Message::picture_step_types,
                                  Message::picture_step_waits, {step_purpose(step, &say)});
}

namespace {

// The page's padding either side of the picture, and its widest content (kStyle's body).
constexpr double kPagePadding = 12;
constexpr double kWidestPage = 1280;
// Between two discs, between a disc and a point's dot, and between a disc and a ring.
constexpr double kDiscApart = 2 * kMarkerRadius + 2;
constexpr double kDotApart = kMarkerRadius + 3;

struct Vector {
    double x = 0;
    double y = 0;
};

// The least length of a * s + b for s from low to high.
double least_length(Vector a, Vector b, double low, double high) {
    const double aa = a.x * a.x + a.y * a.y;
    double s = low;
    if (aa > 0) s = std::clamp(-(a.x * b.x + a.y * b.y) / aa, low, high);
    return std::hypot(a.x * s + b.x, a.y * s + b.y);
}

// The places tried for a disc, nearest first: on its point, then beside it, on a grid of half
// a disc's spacing out to four discs away, never so near that the line to the dot on the point
// would hide under the disc; of places as near, those to either side first, the right first,
// then the upper.
std::vector<MarkerOffset> tried_offsets() {
    std::vector<MarkerOffset> tried;
    const int step = static_cast<int>(kDiscApart / 2);
    for (int i = -8; i <= 8; ++i) {
        for (int j = -8; j <= 8; ++j) {
            const double length = std::hypot(i, j) * step;
            if (length == 0 || length >= kDiscApart * 0.9) tried.push_back({i * step, j * step});
        }
    }
    std::sort(tried.begin(), tried.end(), [](MarkerOffset a, MarkerOffset b) {
        const long a_length = long{a.x} * a.x + long{a.y} * a.y;
        const long b_length = long{b.x} * b.x + long{b.y} * b.y;
        if (a_length != b_length) return a_length < b_length;
        if (std::abs(a.y) != std::abs(b.y)) return std::abs(a.y) < std::abs(b.y);
        if (a.x != b.x) return a.x > b.x;
        return a.y < b.y;
    });
    return tried;
}

// A screen point on the picture, in the window's coordinates, at its edge when outside it.
Vector on_picture(const WindowRect& window, ScreenPoint point) {
    const MarkerPlace place = marker_place(window, point.x, point.y, 0);
    return {static_cast<double>(place.x), static_cast<double>(place.y)};
}

// The picture's scale in CSS pixels a window pixel, as the page lays it out from
// kNarrowestPage up: at most 1, at most the widest page's.
struct Scales {
    double low;
    double high;
};
Scales page_scales(std::int64_t width) {
    const double side = static_cast<double>(std::max<std::int64_t>(width, 1));
    return {std::min(1.0, (kNarrowestPage - 2 * kPagePadding) / side), std::min(1.0, kWidestPage / side)};
}

}  // namespace

std::vector<MarkerOffset> marker_offsets(const WindowRect& window, const std::vector<MarkerSpot>& spots) {
    const double width = static_cast<double>(rect_width(window));
    const double height = static_cast<double>(rect_height(window));
    const Scales scales = page_scales(rect_width(window));
    std::vector<Vector> points;
    for (const MarkerSpot& spot : spots) points.push_back(on_picture(window, spot.disc));
    const auto apart = [&](Vector point, Vector other, MarkerOffset offset, MarkerOffset other_offset) {
        return least_length({point.x - other.x, point.y - other.y},
                            {static_cast<double>(offset.x - other_offset.x), static_cast<double>(offset.y - other_offset.y)},
                            scales.low, scales.high);
    };
    const auto whole_on_picture = [&](Vector point, MarkerOffset offset) {
        for (double s : {scales.low, scales.high}) {
            const double x = point.x * s + offset.x;
            const double y = point.y * s + offset.y;
            if (x < kMarkerRadius || x > width * s - kMarkerRadius || y < kMarkerRadius || y > height * s - kMarkerRadius) {
                return false;
            }
        }
        return true;
    };
    // Whether a disc at offset from the spot's point covers another point or a ring: its own
    // ring too, unless the disc stands in it (the press on the point, 3 px from it at most).
    const auto covers = [&](std::size_t at, MarkerOffset offset) {
        for (std::size_t other = 0; other < spots.size(); ++other) {
            if (other != at && apart(points[at], points[other], offset, {}) < kDotApart) return true;
            if (!spots[other].ring) continue;
            const Vector ring = on_picture(window, *spots[other].ring);
            if (other == at && offset == MarkerOffset{} &&
                std::hypot(points[at].x - ring.x, points[at].y - ring.y) * scales.high <= 3) {
                continue;
            }
            if (apart(points[at], ring, offset, {}) < kDiscApart) return true;
        }
        return false;
    };
    static const std::vector<MarkerOffset> tried = tried_offsets();
    std::vector<MarkerOffset> offsets(spots.size());
    std::vector<std::size_t> placed;
    // First the discs that stand clear of every other marker on their points; then the others
    // by the spots' order, each where it is whole on the picture and clear of the discs
    // placed before it, and clear of every other point and ring too where it can be: the
    // nearest such place, else the nearest of the first kind, else the one farthest from them.
    std::vector<bool> done(spots.size(), false);
    for (std::size_t at = 0; at < spots.size(); ++at) {
        bool alone = !covers(at, {}) && whole_on_picture(points[at], {});
        for (std::size_t other = 0; other < spots.size() && alone; ++other) {
            alone = other == at || apart(points[at], points[other], {}, {}) >= kDiscApart;
        }
        if (!alone) continue;
        done[at] = true;
        placed.push_back(at);
    }
    for (std::size_t at = 0; at < spots.size(); ++at) {
        if (done[at]) continue;
        const Vector point = points[at];
        std::optional<MarkerOffset> clear;
        std::optional<MarkerOffset> whole;
        MarkerOffset farthest;
        double farthest_apart = -1;
        for (const MarkerOffset& offset : tried) {
            double least = kDiscApart * 8;
            for (std::size_t before : placed) {
                least = std::min(least, apart(point, points[before], offset, offsets[before]));
            }
            if (least > farthest_apart) {
                farthest_apart = least;
                farthest = offset;
            }
            if (least < kDiscApart || !whole_on_picture(point, offset)) continue;
            if (!whole) whole = offset;
            if (!covers(at, offset)) {
                clear = offset;
                break;
            }
        }
        offsets[at] = clear ? *clear : whole ? *whole : farthest;
        placed.push_back(at);
    }
    return offsets;
}

namespace {

// Where a point is on the picture, as a share of its width and height: the markers' SVG
// takes CSS pixels, so that they keep their size however wide the picture is.
std::string share(std::int64_t part, std::int64_t whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(part) * 100.0 / static_cast<double>(std::max<std::int64_t>(whole, 1)));
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown + "%";
}

// An SVG of its own whose corner is the point, in CSS pixels.
void write_at(std::ostream& out, const WindowRect& window, ScreenPoint point) {
    const MarkerPlace place = marker_place(window, point.x, point.y, 0);
    out << "<svg class=\"at\" x=\"" << share(place.x, rect_width(window)) << "\" y=\""
        << share(place.y, rect_height(window)) << "\" width=\"1\" height=\"1\">";
}

// The step's numbered disc at offset from the point, with a line to a dot on the point when
// it stands beside it.
void write_disc(std::ostream& out, const WindowRect& window, ScreenPoint point, MarkerOffset offset, int step,
                const char* disc_class) {
    write_at(out, window, point);
    if (!(offset == MarkerOffset{})) {
        out << "<line class=\"lead\" x1=\"0\" y1=\"0\" x2=\"" << offset.x << "\" y2=\"" << offset.y
            << "\"/><circle class=\"spot\" r=\"3\"/>";
    }
    out << "<circle class=\"" << disc_class << "\" cx=\"" << offset.x << "\" cy=\"" << offset.y << "\" r=\""
        << kMarkerRadius << "\"/><text x=\"" << offset.x << "\" y=\"" << offset.y << "\" font-size=\"" << kMarkerDigits
        << "\">" << step << "</text></svg>";
}

}  // namespace

void write_point_marker(std::ostream& out, const WindowRect& window, int step, ScreenPoint point, bool outside,
                        MarkerOffset offset) {
    out << "<g class=\"point" << (outside ? " outside" : "") << "\" data-step=\"" << step << "\" data-x=\"" << point.x
        << "\" data-y=\"" << point.y << "\">";
    write_disc(out, window, point, offset, step, "disc");
    out << "</g>\n";
}

const char* const kPressStyle =
    ".press .auto{fill:none;stroke:#00e5ff;stroke-width:3}"
    ".press>line{stroke:#00e5ff;stroke-width:2}"
    ".press .disc.alone{fill:#00e5ff;fill-opacity:1}";

void write_press_marker(std::ostream& out, const WindowRect& window, int step, ScreenPoint point,
                        const std::optional<ScreenPoint>& pressed, MarkerOffset offset) {
    out << "<g class=\"point press\" data-step=\"" << step << "\" data-x=\"" << point.x << "\" data-y=\"" << point.y
        << "\"";
    if (!pressed) {
        out << ">";
        write_disc(out, window, point, offset, step, "disc alone");
        out << "</g>\n";
        return;
    }
    const MarkerPlace own = marker_place(window, point.x, point.y, 0);
    const MarkerPlace at = marker_place(window, pressed->x, pressed->y, 0);
    const std::int64_t width = rect_width(window);
    const std::int64_t height = rect_height(window);
    out << " data-pressed-x=\"" << pressed->x << "\" data-pressed-y=\"" << pressed->y << "\"><line x1=\""
        << share(own.x, width) << "\" y1=\"" << share(own.y, height) << "\" x2=\"" << share(at.x, width) << "\" y2=\""
        << share(at.y, height) << "\"/><circle class=\"auto\" cx=\"" << share(own.x, width) << "\" cy=\""
        << share(own.y, height) << "\" r=\"" << kMarkerRadius << "\"/>";
    write_disc(out, window, *pressed, offset, step, "disc");
    out << "</g>\n";
}

std::vector<std::vector<int>> shared_points(const std::vector<std::optional<ScreenPoint>>& points) {
    std::vector<std::vector<int>> groups;
    std::vector<bool> grouped(points.size(), false);
    for (std::size_t first = 0; first < points.size(); ++first) {
        if (grouped[first] || !points[first]) continue;
        std::vector<int> group{static_cast<int>(first)};
        for (std::size_t other = first + 1; other < points.size(); ++other) {
            if (!grouped[other] && points[other] == points[first]) {
                grouped[other] = true;
                group.push_back(static_cast<int>(other));
            }
        }
        if (group.size() > 1) groups.push_back(group);
    }
    return groups;
}

std::string steps_words(const std::vector<int>& steps, const Messages& say) {
    if (steps.empty()) return std::string();
    std::string words = std::to_string(steps[0]);
    for (std::size_t at = 1; at < steps.size(); ++at) {
        words = say(at + 1 == steps.size() ? Message::picture_steps_two : Message::picture_steps_more,
                    {words, std::to_string(steps[at])});
    }
    return words;
}

void write_marker_notes(std::ostream& out, const std::vector<ScreenPoint>& points,
                        const std::vector<std::optional<ScreenPoint>>& presses,
                        const std::vector<MarkerOffset>& offsets, const Messages& say) {
    std::vector<std::string> notes;
    if (std::any_of(offsets.begin(), offsets.end(), [](MarkerOffset offset) { return !(offset == MarkerOffset{}); })) {
        notes.push_back(say(Message::picture_marker_beside));
    }
    const std::vector<std::optional<ScreenPoint>> steps_points(points.begin(), points.end());
    for (const auto& [of, message] : {std::pair{&steps_points, Message::picture_same_point},
                                      std::pair{&presses, Message::picture_same_press}}) {
        for (const std::vector<int>& group : shared_points(*of)) {
            const ScreenPoint point = *(*of)[static_cast<std::size_t>(group[0])];
            notes.push_back(say(message, {steps_words(group, say), point_text(point.x, point.y)}));
        }
    }
    if (notes.empty()) return;
    out << "<ul class=\"marker-notes\">\n";
    for (const std::string& note : notes) out << "<li>" << html_escaped(note) << "</li>\n";
    out << "</ul>\n";
}

void write_band_outline(std::ostream& out, const WindowRect& window, std::int32_t y, std::int64_t band_height) {
    const std::int64_t band_top = std::int64_t{y} - window.top - band_height / 2;
    out << "<rect class=\"band\" x=\"0\" y=\"" << band_top << "\" width=\"" << rect_width(window) << "\" height=\""
        << band_height << "\"/>\n";
}

std::string cover_program(const CoveringWindow& window, const Messages& say) {
    return window.program.empty() ? say(Message::picture_cover_unknown_program) : window.program;
}

void write_cover_outlines(std::ostream& out, const WindowRect& window, const PictureCover& cover, const Messages& say) {
    for (const CoveringWindow& covering : cover.windows) {
        out << "<rect class=\"cover\" x=\"" << std::int64_t{covering.rect.left} - window.left << "\" y=\""
            << std::int64_t{covering.rect.top} - window.top << "\" width=\"" << rect_width(covering.rect)
            << "\" height=\"" << rect_height(covering.rect) << "\"><title>" << html_escaped(cover_program(covering, say))
            << "</title></rect>\n";
    }
}

void write_cover_list(std::ostream& out, const PictureCover& cover, const Messages& say) {
    out << "<p>" << html_escaped(say(Message::picture_cover_blanked)) << "</p>\n<h2>"
        << html_escaped(say(Message::picture_cover_heading)) << "</h2>\n";
    if (cover.windows.empty()) {
        out << "<p>" << html_escaped(say(Message::picture_cover_none)) << "</p>\n";
        return;
    }
    out << "<ul class=\"covering\">\n";
    for (const CoveringWindow& covering : cover.windows) {
        out << "<li>"
            << html_escaped(say(Message::picture_cover_window,
                                {cover_program(covering, say), point_text(covering.rect.left, covering.rect.top),
                                 std::to_string(rect_width(covering.rect)), std::to_string(rect_height(covering.rect))}))
            << "</li>\n";
    }
    out << "</ul>\n";
}

}  // namespace korvel::tools
