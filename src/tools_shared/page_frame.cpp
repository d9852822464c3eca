#include "tools_shared/page_frame.h"
#include "tools_shared/page_write.h"

#include <algorithm>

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
    ".shot svg{position:absolute;left:0;top:0;width:100%;height:100%;overflow:hidden}"
    ".point circle{fill:#ffd500;fill-opacity:.85;stroke:#000;stroke-width:2;vector-effect:non-scaling-stroke}"
    ".point.outside circle{fill:#ff3b30}"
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

void write_picture_end(std::ostream& out) { out << "</svg>\n</div>\n"; }

std::int64_t marker_radius(const WindowRect& window) {
    const std::int64_t side = std::max<std::int64_t>(std::max(rect_width(window), rect_height(window)), 1);
    return std::max<std::int64_t>(side / 70, 7);
}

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

void write_numbered_circle(std::ostream& out, MarkerPlace at, std::int64_t radius, int step) {
    out << "<circle cx=\"" << at.x << "\" cy=\"" << at.y << "\" r=\"" << radius << "\"/><text x=\"" << at.x
        << "\" y=\"" << at.y << "\" font-size=\"" << radius * 3 / 2 << "\">" << step << "</text>";
}

const char* const kPressStyle =
    ".press .auto{fill:none;stroke:#00e5ff;stroke-width:3;vector-effect:non-scaling-stroke}"
    ".press line{stroke:#00e5ff;stroke-width:2;vector-effect:non-scaling-stroke}"
    ".press .alone{fill:#00e5ff;stroke:#000;stroke-width:0.5;paint-order:stroke}";

void write_press_marker(std::ostream& out, const WindowRect& window, std::int64_t radius, int step, ScreenPoint point,
                        const std::optional<ScreenPoint>& pressed) {
    const MarkerPlace own = marker_place(window, point.x, point.y, radius);
    out << "<g class=\"point press\" data-step=\"" << step << "\" data-x=\"" << point.x << "\" data-y=\"" << point.y
        << "\"";
    if (!pressed) {
        out << "><circle class=\"auto\" cx=\"" << own.x << "\" cy=\"" << own.y << "\" r=\"" << radius
            << "\"/><text class=\"alone\" x=\"" << own.x + radius * 2 << "\" y=\"" << own.y << "\" font-size=\""
            << radius * 3 / 2 << "\">" << step << "</text></g>\n";
        return;
    }
    const MarkerPlace at = marker_place(window, pressed->x, pressed->y, radius);
    out << " data-pressed-x=\"" << pressed->x << "\" data-pressed-y=\"" << pressed->y << "\"><line x1=\"" << own.x
        << "\" y1=\"" << own.y << "\" x2=\"" << at.x << "\" y2=\"" << at.y << "\"/><circle class=\"auto\" cx=\""
        << own.x << "\" cy=\"" << own.y << "\" r=\"" << radius << "\"/>";
    write_numbered_circle(out, at, radius, step);
    out << "</g>\n";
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
