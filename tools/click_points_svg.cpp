// click_points_svg: draws docs/click-points.svg, the picture of the eight automatic quick-join
// click points in the player's guide.
//
//   click_points_svg OUTPUT.svg
//
// The points are not copied from anywhere: they are computed by the launcher's own click-point
// code (quickjoin/click_points.h) on the recording fake platform, for two game windows:
//
//   - an 800 x 600 game screen without a title bar (full screen), at the screen's origin;
//   - an 800 x 600 game picture in a window with a title bar at (100, 50), with the frame and
//     caption Wine reports (SM_CXFRAME 4, SM_CYFRAME 4, SM_CYCAPTION 19; outer rectangle
//     (100, 50)-(908, 677)), so that korvel-explain on Linux or under Wine shows the same
//     points for --window 808x627+100+50,caption.
//
// Points are numbered 0 to 7 in click order, as the guide numbers the steps (and as the
// settings keys SEQ00_X ... SEQ07_Y do). Points that coincide share one label. The output
// depends on nothing but the code, so the test beside it can compare it byte for byte.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_platform.h"
#include "quickjoin/click_points.h"
#include "settings/settings.h"

namespace {

using korvel::testing::FakePlatform;

constexpr korvel::WindowHandle kGameWindow = 0x1234;
constexpr std::uint32_t kPopupStyle = 0x94000000;       // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS
constexpr std::uint32_t kOverlappedStyle = 0x10CF0000;  // WS_OVERLAPPEDWINDOW | WS_VISIBLE

struct Point {
    int x;
    int y;
};

struct Layout {
    std::vector<Point> points;  // by step
    korvel::PointOffset configured_origin;  // where a configured (0, 0) is clicked
    korvel::WindowRect rect;
    int frame_x = 0;
    int frame_y = 0;
    int caption = 0;
};

// Runs the launcher's computation for one game window on the fake.
bool compute(std::uint32_t style, korvel::WindowRect rect, int frame_x, int frame_y, int caption, Layout& layout) {
    FakePlatform platform;
    FakePlatform::Window window;
    window.handle = kGameWindow;
    window.title = "BF2 (stand-in 0.0.1)";
    window.style = style;
    window.rect = rect;
    platform.windows.push_back(window);
    platform.foreground = kGameWindow;
    platform.metrics = {{static_cast<int>(korvel::SystemMetric::CaptionHeight), caption},
                        {static_cast<int>(korvel::SystemMetric::FrameWidth), frame_x},
                        {static_cast<int>(korvel::SystemMetric::FrameHeight), frame_y}};

    korvel::QuickJoinSettings automatic;
    automatic.enabled = 1;
    automatic.automatic_points = 1;
    korvel::GameWindowMeasure measure;
    if (!korvel::measure_game_window(platform, kGameWindow, automatic, rect, measure)) return false;
    korvel::PointTable computed;
    korvel::click_points(measure, automatic, computed);
    const korvel::PointOffset offset = korvel::point_offset(measure, automatic);

    korvel::QuickJoinSettings configured;
    configured.enabled = 1;
    layout.configured_origin = korvel::point_offset(measure, configured);

    layout.points.clear();
    for (int step = 0; step < korvel::kStepCount; ++step) {
        layout.points.push_back({computed.x[step] + offset.x, computed.y[step] + offset.y});
    }
    layout.rect = rect;
    layout.frame_x = frame_x;
    layout.frame_y = frame_y;
    layout.caption = caption;
    return true;
}

std::string number(int value) { return std::to_string(value); }

// The steps clicked at each distinct point, in click order of their first step.
std::vector<std::pair<Point, std::string>> labelled_points(const std::vector<Point>& points) {
    std::vector<std::pair<Point, std::string>> labelled;
    for (std::size_t step = 0; step < points.size(); ++step) {
        bool merged = false;
        for (auto& [point, label] : labelled) {
            if (point.x == points[step].x && point.y == points[step].y) {
                label += ", " + number(static_cast<int>(step));
                merged = true;
            }
        }
        if (!merged) labelled.push_back({points[step], number(static_cast<int>(step))});
    }
    return labelled;
}

class Svg {
public:
    void line(const std::string& text) { out_ << text << '\n'; }

    void rect(int x, int y, int width, int height, const std::string& style) {
        out_ << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
             << "\" " << style << "/>\n";
    }

    void text(int x, int y, const std::string& style, const std::string& content) {
        out_ << "  <text x=\"" << x << "\" y=\"" << y << "\" " << style << ">" << content << "</text>\n";
    }

    // A crosshair on the exact pixel, a badge with the step numbers beside it, and the
    // point's screen coordinates.
    void marker(int origin_x, int origin_y, Point point, const std::string& label) {
        const int x = origin_x + point.x;
        const int y = origin_y + point.y;
        out_ << "  <path d=\"M" << x - 7 << ' ' << y << "h14M" << x << ' ' << y - 7
             << "v14\" stroke=\"#ffcc33\" stroke-width=\"2\"/>\n";
        const int badge_width = 8 + 8 * static_cast<int>(label.size());
        rect(x + 9, y - 9, badge_width, 18, "rx=\"9\" fill=\"#ffcc33\"");
        text(x + 9 + badge_width / 2, y + 5, "text-anchor=\"middle\" font-size=\"14\" font-weight=\"bold\" fill=\"#1b1b1b\"",
             label);
        text(x + 13 + badge_width, y + 5, "font-size=\"13\" fill=\"#ffffff\"",
             "(" + number(point.x) + ", " + number(point.y) + ")");
    }

    // The spot where a configured point (0, 0) is clicked.
    void configured_origin(int origin_x, int origin_y, korvel::PointOffset offset, const std::string& anchor,
                           int text_dx, int text_dy) {
        const int x = origin_x + offset.x;
        const int y = origin_y + offset.y;
        out_ << "  <path d=\"M" << x << ' ' << y << "l8 0l-8 8z\" fill=\"#66ddff\"/>\n";
        text(x + text_dx, y + text_dy, "text-anchor=\"" + anchor + "\" font-size=\"13\" fill=\"#66ddff\"",
             "SEQnn 0, 0 → (" + number(offset.x) + ", " + number(offset.y) + ")");
    }

    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

std::string picture(const Layout& full_screen, const Layout& windowed) {
    constexpr int kMargin = 20;
    constexpr int kPanelTop = 104;
    constexpr int kPanelGap = 56;
    constexpr int kLegendLine = 22;
    const int screen_width = full_screen.rect.right - full_screen.rect.left;
    const int screen_height = full_screen.rect.bottom - full_screen.rect.top;
    // The second panel, below the first, shows the screen from its origin to a little beyond
    // the window. One above the other, the panels fit the width of a page of the guide.
    const int desktop_width = windowed.rect.right + 24;
    const int desktop_height = windowed.rect.bottom + 22;
    const int second_top = kPanelTop + screen_height + kPanelGap;
    const int legend_top = second_top + desktop_height + 56;
    const int width = kMargin + (desktop_width > screen_width ? desktop_width : screen_width) + kMargin;
    const int height = legend_top + 3 * kLegendLine + kMargin;

    Svg svg;
    svg.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    svg.line("<!-- Generated by tools/click_points_svg.cpp from the launcher's click-point code; do not edit. -->");
    svg.line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" + number(height) +
             "\" viewBox=\"0 0 " + number(width) + " " + number(height) +
             "\" font-family=\"system-ui, sans-serif\">");
    svg.rect(0, 0, width, height, "fill=\"#f4f4f4\"");
    svg.text(kMargin, 34, "font-size=\"20\" font-weight=\"bold\" fill=\"#1b1b1b\"",
             "korvel quick join: the eight automatic click points, steps 0 to 7 in click order");
    svg.text(kMargin, 60, "font-size=\"18\" fill=\"#1b1b1b\"",
             "korvel クイックジョイン：自動計算される 8 つのクリック位置（ステップ 0〜7、クリック順）");

    // Panel 1: the game screen without a title bar, which is the whole screen.
    svg.text(kMargin, kPanelTop - 12, "font-size=\"15\" fill=\"#1b1b1b\"",
             "No title bar (full screen) " + number(screen_width) + " × " + number(screen_height) +
                 " / タイトルバーなし（フルスクリーン）");
    svg.rect(kMargin, kPanelTop, screen_width, screen_height, "fill=\"#26313d\" stroke=\"#1b1b1b\"");
    svg.configured_origin(kMargin, kPanelTop, full_screen.configured_origin, "start", 12, 24);
    for (const auto& [point, label] : labelled_points(full_screen.points)) svg.marker(kMargin, kPanelTop, point, label);

    // Panel 2: the screen with a window that has a title bar.
    const korvel::WindowRect& outer = windowed.rect;
    const int client_x = outer.left + windowed.frame_x;
    const int client_y = outer.top + windowed.frame_y + windowed.caption;
    const int client_width = outer.right - outer.left - 2 * windowed.frame_x;
    const int client_height = outer.bottom - outer.top - 2 * windowed.frame_y - windowed.caption;
    svg.text(kMargin, second_top - 12, "font-size=\"15\" fill=\"#1b1b1b\"",
             "Title bar: window at (" + number(outer.left) + ", " + number(outer.top) + "), " +
                 number(outer.right - outer.left) + " × " + number(outer.bottom - outer.top) + ", picture " +
                 number(client_width) + " × " + number(client_height) + " / タイトルバーあり");
    svg.rect(kMargin, second_top, desktop_width, desktop_height, "fill=\"#d9dde2\" stroke=\"#1b1b1b\"");
    svg.text(kMargin + 6, second_top + 18, "font-size=\"13\" fill=\"#1b1b1b\"", "screen (0, 0) / モニター");
    svg.rect(kMargin + outer.left, second_top + outer.top, outer.right - outer.left, outer.bottom - outer.top,
             "fill=\"#8a96a3\" stroke=\"#1b1b1b\"");
    svg.rect(kMargin + client_x, second_top + outer.top + windowed.frame_y, client_width, windowed.caption,
             "fill=\"#3d6ea5\"");
    svg.text(kMargin + client_x + 6, second_top + client_y - 4, "font-size=\"13\" fill=\"#ffffff\"",
             "BF2 (stand-in 0.0.1)");
    svg.rect(kMargin + client_x, second_top + client_y, client_width, client_height, "fill=\"#26313d\"");
    svg.configured_origin(kMargin, second_top, windowed.configured_origin, "start", 12, 24);
    for (const auto& [point, label] : labelled_points(windowed.points)) svg.marker(kMargin, second_top, point, label);
    svg.text(kMargin, second_top + desktop_height + 20, "font-size=\"13\" fill=\"#1b1b1b\"",
             "frame " + number(windowed.frame_x) + " × " + number(windowed.frame_y) + " px, caption " +
                 number(windowed.caption) + " px (SM_CXFRAME, SM_CYFRAME, SM_CYCAPTION, as Wine reports them)");

    // What happens at the three text fields.
    const std::vector<std::string> legend = {
        "After step 4 (the 5th click) the server address, after step 5 the port, after step 6 the password is typed.",
        "Coordinates are screen pixels; ◤ marks where a configured point (0, 0) is clicked.",
        "ステップ 4（5 回目のクリック）の後にアドレス、5 の後にポート、6 の後にパスワードを入力。◤ は設定値 (0, 0) の位置。",
    };
    for (std::size_t line = 0; line < legend.size(); ++line) {
        svg.text(kMargin, legend_top + static_cast<int>(line) * kLegendLine, "font-size=\"15\" fill=\"#1b1b1b\"",
                 legend[line]);
    }
    svg.line("</svg>");
    return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
        return 2;
    }
    Layout full_screen;
    Layout windowed;
    if (!compute(kPopupStyle, korvel::WindowRect{0, 0, 800, 600}, 4, 4, 19, full_screen) ||
        !compute(kOverlappedStyle, korvel::WindowRect{100, 50, 908, 677}, 4, 4, 19, windowed)) {
        std::fprintf(stderr, "%s: the click points could not be computed\n", argv[0]);
        return 1;
    }
    const std::string svg = picture(full_screen, windowed);
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
