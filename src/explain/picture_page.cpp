#include "explain/picture_page.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "explain/picture_png.h"
#include "explain/report_text.h"
#include "quickjoin/facts.h"
#include "tools_shared/point_text.h"
#include "tools_shared/tool_text.h"

namespace korvel::explain {

namespace {

// What the step's click is for and what korvel does after it, in the step table's own words
// (as korvel-calibrate's prompts and help say them).
std::string purpose_of(const tools::Messages& say, int step) {
    const std::string purpose = tools::step_purpose(step, &say);
    const std::string follows = tools::what_follows_step(step, &say);
    return follows.empty() ? say(Message::picture_step_is, {purpose}) : say(Message::picture_step_does, {purpose, follows});
}

// Text made safe inside an HTML element or a double-quoted attribute (an apostrophe is safe in both).
std::string escaped(const std::string& text) {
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

const WindowAtPoint* window_at_point(const Explanation& e, WindowHandle window) {
    for (const WindowAtPoint& there : e.windows_at_points) {
        if (there.window == window) return &there;
    }
    return nullptr;
}

// The windows of other programs found at a step's point, each once.
std::vector<const WindowAtPoint*> windows_at_step(const Explanation& e, int step) {
    std::vector<const WindowAtPoint*> found;
    for (const PointCheck& check : e.point_checks) {
        if (check.step != step) continue;
        const WindowAtPoint* there = window_at_point(e, check.found);
        if (there != nullptr && std::find(found.begin(), found.end(), there) == found.end()) found.push_back(there);
    }
    return found;
}

std::string window_words(const tools::Messages& say, const WindowAtPoint& window) {
    return say(window.always_on_top ? Message::picture_window_on_top : Message::picture_window,
               {window.title, window.owner ? *window.owner : say(Message::picture_owner_unknown)});
}

// What the step's click is for, and where its point comes from.
std::string point_source(const Explanation& e, const tools::Messages& say, int step) {
    const QuickJoinPlan& plan = *e.plan;
    if (plan.automatic_points) {
        return say(Message::picture_source_automatic, {kSteps[step].fraction_x, kSteps[step].fraction_y, purpose_of(say, step)});
    }
    const QuickJoinSettings& settings = *e.quick_join;
    return say(Message::picture_source_configured, {tools::point_text(settings.point_x[step], settings.point_y[step]),
                                             tools::point_text(plan.offset.x, plan.offset.y), purpose_of(say, step)});
}

constexpr int kPasswordStep = step_typing(kSlotPassword);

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

WindowImage window_image(Platform& reality, const Explanation& e) {
    WindowImage image;
    if (e.plan) {
        image.rect = e.plan->rect;
    } else if (e.rect) {
        image.rect = *e.rect;
    } else {
        return image;
    }
    if (!e.scenario.window) {
        if (std::optional<Picture> captured = capture_rectangle(reality, image.rect)) {
            image.kind = PictureKind::Captured;
            image.picture = std::move(*captured);
            if (e.plan) {
                blank_band(image.picture, image.rect, e.plan->steps[kPasswordStep].y);
                image.band_blanked = true;
            }
            return image;
        }
    }
    image.kind = e.scenario.window ? PictureKind::Given : PictureKind::Drawn;
    image.picture = drawn_window(image.rect, has_caption(e.style), e.client_area);
    return image;
}

std::string picture_page(const Explanation& e, const WindowImage& image, const tools::Messages& say) {
    std::ostringstream out;
    const bool japanese = say.language() == tools::Language::Japanese;
    out << "<!DOCTYPE html>\n<html lang=\"" << (japanese ? "ja" : "en") << "\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"
        << escaped(say(Message::picture_title)) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>"
        << escaped(say(Message::picture_title)) << "</h1>\n";
    const std::int64_t width = std::int64_t{image.rect.right} - image.rect.left;
    const std::int64_t height = std::int64_t{image.rect.bottom} - image.rect.top;
    if (image.kind == PictureKind::None) {
        out << "<p>" << escaped(say(Message::picture_no_window)) << "</p>\n</body>\n</html>\n";
        return out.str();
    }
    out << "<p>"
        << escaped(say(Message::picture_window_place, {std::to_string(width), std::to_string(height),
                                                tools::point_text(image.rect.left, image.rect.top)}))
        << " ";
    switch (image.kind) {
        case PictureKind::Captured: out << escaped(say(Message::picture_captured)); break;
        case PictureKind::Given: out << escaped(say(Message::picture_given)); break;
        default: out << escaped(say(Message::picture_not_captured)); break;
    }
    out << "</p>\n";
    if (image.band_blanked) {
        out << "<p>" << escaped(say(Message::picture_band, {std::to_string(kPasswordBandHeight)})) << "</p>\n";
    }
    if (e.plan) {
        const JoinTime time = join_time(*e.plan);
        out << "<p>"
            << escaped(say(Message::picture_time, {seconds_text(say, time.without_password_keys),
                                             std::to_string(time.per_password_key),
                                             seconds_text(say, time.front_wait_at_most)}))
            << "</p>\n";
    }

    // The picture, and the points over it in the window's own coordinates.
    const std::int64_t side = std::max<std::int64_t>(std::max(width, height), 1);
    const std::int64_t radius = std::max<std::int64_t>(side / 70, 7);
    out << "<div class=\"shot\" style=\"max-width:" << std::max<std::int64_t>(width, 1) << "px\">\n"
        << "<img alt=\"" << escaped(say(Message::picture_alt)) << "\" width=\"" << width << "\" height=\"" << height
        << "\" src=\"data:image/png;base64," << base64(png_of(image.picture)) << "\">\n"
        << "<svg viewBox=\"0 0 " << width << " " << height
        << "\" preserveAspectRatio=\"none\">\n";
    if (e.plan) {
        if (image.band_blanked) {
            const std::int64_t band_top = std::int64_t{e.plan->steps[kPasswordStep].y} - image.rect.top -
                                          kPasswordBandHeight / 2;
            out << "<rect class=\"band\" x=\"0\" y=\"" << band_top << "\" width=\"" << width << "\" height=\""
                << kPasswordBandHeight << "\"/>\n";
        }
        for (const WindowAtPoint& window : e.windows_at_points) {
            if (!window.rect) continue;
            out << "<rect class=\"cover\" x=\"" << std::int64_t{window.rect->left} - image.rect.left << "\" y=\""
                << std::int64_t{window.rect->top} - image.rect.top << "\" width=\""
                << std::int64_t{window.rect->right} - window.rect->left << "\" height=\""
                << std::int64_t{window.rect->bottom} - window.rect->top << "\"><title>"
                << escaped(window_words(say, window)) << "</title></rect>\n";
        }
        for (int step = 0; step < kStepCount; ++step) {
            const PlannedStep& planned = e.plan->steps[step];
            const bool outside = !inside(image.rect, planned.x, planned.y);
            // A point outside the window is shown at the window's edge nearest to it.
            const std::int64_t x =
                std::clamp<std::int64_t>(std::int64_t{planned.x} - image.rect.left, radius, std::max(width - radius, radius));
            const std::int64_t y =
                std::clamp<std::int64_t>(std::int64_t{planned.y} - image.rect.top, radius, std::max(height - radius, radius));
            out << "<g class=\"point" << (outside ? " outside" : "") << "\" data-step=\"" << step << "\" data-x=\""
                << planned.x << "\" data-y=\"" << planned.y << "\"><circle cx=\"" << x << "\" cy=\"" << y
                << "\" r=\"" << radius << "\"/><text x=\"" << x << "\" y=\"" << y << "\" font-size=\""
                << radius * 3 / 2 << "\">" << step << "</text></g>\n";
        }
    }
    out << "</svg>\n</div>\n";

    if (!e.plan) {
        out << "<p>" << escaped(say(Message::picture_no_plan)) << "</p>\n</body>\n</html>\n";
        return out.str();
    }
    out << "<h2>" << escaped(say(Message::picture_points)) << "</h2>\n<p>"
        << escaped(say(e.plan->automatic_points ? Message::picture_points_automatic : Message::picture_points_configured))
        << "</p>\n<ol>\n";
    for (int step = 0; step < kStepCount; ++step) {
        const PlannedStep& planned = e.plan->steps[step];
        out << "<li id=\"step" << step << "\"><b>" << escaped(say(Message::picture_step, {std::to_string(step)})) << " "
            << tools::point_text(planned.x, planned.y) << "</b>: "
            << escaped(point_source(e, say, step));
        const std::optional<bool>& matches = e.screen_matches[static_cast<std::size_t>(step)];
        if (matches) out << " " << escaped(say(*matches ? Message::picture_watch_matches : Message::picture_watch_differs));
        if (!inside(image.rect, planned.x, planned.y)) {
            out << " <span class=\"flag\">" << escaped(say(Message::picture_outside)) << "</span>";
        }
        for (const WindowAtPoint* there : windows_at_step(e, step)) {
            out << " <span class=\"flag\">" << escaped(say(Message::picture_covered, {window_words(say, *there)}))
                << "</span>";
        }
        out << "</li>\n";
    }
    out << "</ol>\n<h2>" << escaped(say(Message::picture_covering)) << "</h2>\n";
    if (e.windows_at_points.empty()) {
        out << "<p>" << escaped(say(Message::picture_none_covering)) << "</p>\n";
    } else {
        out << "<ul>\n";
        for (const WindowAtPoint& window : e.windows_at_points) out << "<li>" << escaped(window_words(say, window)) << "</li>\n";
        out << "</ul>\n";
    }
    out << "</body>\n</html>\n";
    return out.str();
}

}  // namespace korvel::explain
