// Looks for the markers of one of the tools' pages in Chromium's screenshot of it, from the
// list page_markers.js wrote: for each line "filled X Y R H" the numbered disc's yellow
// (#ffd500, 85 % over the picture) in the disc of radius R around (X, Y), for "alone X Y R H"
// the cyan (#00e5ff) of the disc of a step whose press did not arrive, for "dot X Y R" the
// yellow of the dot on the point of a disc beside it, and for each "ring X Y R" the cyan of a
// step's ring in the band 2 px either side of the circle of radius R. A marker is there when
// at least a fifth of its disc (a third of its band) shows its colour (the number, the
// outline and a line take the rest) and those pixels' middle lies within 1.5 px of (X, Y);
// where another ring's line or a dot lies on a ring, it need only show, and a dot under
// another ring's line is not looked at.
// Each disc is at least kLeastAcross CSS pixels across, its number at least kLeastDigits
// high, and no two discs overlap. The pages' pictures in the check have neither colour.
//
//   korvel_page_markers SCREENSHOT.png LIST    (exit 0: every marker found; 1: not; 2: misuse)
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define KORVEL_STB_IMAGE
#include "tools_shared/stb_headers.h"

namespace {

bool yellow(const unsigned char* rgb) { return rgb[0] >= 180 && rgb[1] >= 150 && rgb[2] <= 100; }
bool cyan(const unsigned char* rgb) { return rgb[0] <= 100 && rgb[1] >= 180 && rgb[2] >= 180; }

// The least a disc is across and its number high, in CSS pixels (a pixel of the screenshot).
constexpr double kLeastAcross = 20;
constexpr double kLeastDigits = 12;

struct Disc {
    double x;
    double y;
    double r;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvel_page_markers SCREENSHOT.png LIST\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (pixels == nullptr) {
        std::fprintf(stderr, "%s: not a PNG\n", argv[1]);
        return 2;
    }
    // The rings first: where two rings' bands cross, a pixel is of neither, and is not looked at.
    struct Line {
        std::string kind;
        double x = 0;
        double y = 0;
        double r = 0;
        std::string rest;
    };
    std::vector<Line> lines;
    std::vector<Disc> rings;
    std::vector<Disc> dots;
    {
        std::ifstream list(argv[2]);
        std::string text;
        while (std::getline(list, text)) {
            std::istringstream words(text);
            Line line;
            if (!(words >> line.kind >> line.x >> line.y >> line.r)) continue;
            std::getline(words, line.rest);
            if (line.kind == "ring") rings.push_back({line.x, line.y, line.r});
            if (line.kind == "dot") dots.push_back({line.x, line.y, line.r});
            lines.push_back(line);
        }
    }
    // Whether another ring's circle passes within reach of the circle of radius r around (x, y).
    const auto near_other_ring = [&](double x, double y, double r, double reach) {
        for (const Disc& ring : rings) {
            if (ring.x == x && ring.y == y) continue;
            const double apart = std::hypot(ring.x - x, ring.y - y);
            if (apart < ring.r + r + reach && apart > std::abs(ring.r - r) - reach) return true;
        }
        return false;
    };
    int markers = 0;
    int missing = 0;
    std::vector<Disc> discs;
    for (const Line& line : lines) {
        const std::string& kind = line.kind;
        const double x = line.x;
        const double y = line.y;
        const double r = line.r;
        std::istringstream words(line.rest);
        const bool ring = kind == "ring";
        const bool disc = kind == "filled" || kind == "alone";
        const bool in_cyan = ring || kind == "alone";
        const double inner = ring ? r - 2 : 0;
        const double outer = ring ? r + 2 : r;
        int area = 0;
        int seen = 0;
        double sum_x = 0;
        double sum_y = 0;
        for (long py = std::lround(y - outer); py <= std::lround(y + outer); ++py) {
            for (long px = std::lround(x - outer); px <= std::lround(x + outer); ++px) {
                const double distance = std::hypot(px - x, py - y);
                if (distance < inner || distance > outer || px < 0 || py < 0 || px >= width || py >= height) continue;
                ++area;
                const unsigned char* at = pixels + (py * width + px) * 3;
                if (!(in_cyan ? cyan(at) : yellow(at))) continue;
                ++seen;
                sum_x += static_cast<double>(px);
                sum_y += static_cast<double>(py);
            }
        }
        const bool enough = area > 0 && seen * (ring ? 3 : 5) >= area;
        // Where another ring or a dot crosses a ring, the middle of its cyan is off, and a dot
        // under another ring's line cannot be seen: only that the ring shows is looked at.
        bool crossed = near_other_ring(x, y, r, 4);
        for (const Disc& dot : dots) {
            crossed = crossed || (ring && std::abs(std::hypot(dot.x - x, dot.y - y) - r) < 2 + dot.r + 2);
        }
        if (kind == "dot" && crossed) continue;
        const bool centred = seen > 0 && (std::hypot(sum_x / seen - x, sum_y / seen - y) <= 1.5 || (ring && crossed));
        ++markers;
        if (!enough || !centred) {
            ++missing;
            std::printf("no %s marker at (%.1f, %.1f), radius %.1f: %d of %d pixels show its colour, their middle "
                        "at (%.1f, %.1f)\n",
                        kind.c_str(), x, y, r, seen, area, seen > 0 ? sum_x / seen : 0.0, seen > 0 ? sum_y / seen : 0.0);
        }
        if (!disc) continue;
        double digits = 0;
        if (!(words >> digits) || 2 * r < kLeastAcross || digits < kLeastDigits) {
            ++missing;
            std::printf("the %s marker at (%.1f, %.1f) is %.1f px across, its number %.1f px high: at least %.0f and "
                        "%.0f are needed\n",
                        kind.c_str(), x, y, 2 * r, digits, kLeastAcross, kLeastDigits);
        }
        for (const Disc& other : discs) {
            if (std::hypot(other.x - x, other.y - y) < other.r + r) {
                ++missing;
                std::printf("the %s marker at (%.1f, %.1f) overlaps the one at (%.1f, %.1f)\n", kind.c_str(), x, y,
                            other.x, other.y);
            }
        }
        discs.push_back({x, y, r});
    }
    stbi_image_free(pixels);
    std::printf("%d markers, %d missing\n", markers, missing);
    return markers > 0 && missing == 0 ? 0 : 1;
}
