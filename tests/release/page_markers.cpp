// Looks for the markers of one of the tools' pages in Chromium's screenshot of it: for each
// line "filled X Y R" of the list (page_markers.js), the numbered circle's yellow (#ffd500,
// 85 % over the picture) in the disc of radius R around (X, Y), for each "ring X Y R" the cyan
// (#00e5ff) of korvel-calibrate's ring in the band 2 px either side of the circle of radius R.
// A marker is there when at least a fifth of its disc (a third of its band) shows its colour
// (the number and the outline take the rest) and those pixels' middle lies within 1.5 px of
// (X, Y). The pages' pictures in the check have neither colour.
//
//   korvel_page_markers SCREENSHOT.png LIST    (exit 0: every marker found; 1: not; 2: misuse)
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define KORVEL_STB_IMAGE
#include "tools_shared/stb_headers.h"

namespace {

bool yellow(const unsigned char* rgb) { return rgb[0] >= 180 && rgb[1] >= 150 && rgb[2] <= 100; }
bool cyan(const unsigned char* rgb) { return rgb[0] <= 100 && rgb[1] >= 180 && rgb[2] >= 180; }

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
    std::ifstream list(argv[2]);
    std::string line;
    int markers = 0;
    int missing = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string kind;
        double x = 0;
        double y = 0;
        double r = 0;
        if (!(words >> kind >> x >> y >> r)) continue;
        const bool ring = kind == "ring";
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
                if (!(ring ? cyan(at) : yellow(at))) continue;
                ++seen;
                sum_x += static_cast<double>(px);
                sum_y += static_cast<double>(py);
            }
        }
        const bool enough = area > 0 && seen * (ring ? 3 : 5) >= area;
        const bool centred = seen > 0 && std::hypot(sum_x / seen - x, sum_y / seen - y) <= 1.5;
        ++markers;
        if (!enough || !centred) {
            ++missing;
            std::printf("no %s marker at (%.1f, %.1f), radius %.1f: %d of %d pixels show its colour, their middle "
                        "at (%.1f, %.1f)\n",
                        kind.c_str(), x, y, r, seen, area, seen > 0 ? sum_x / seen : 0.0, seen > 0 ? sum_y / seen : 0.0);
        }
    }
    stbi_image_free(pixels);
    std::printf("%d markers, %d missing\n", markers, missing);
    return markers > 0 && missing == 0 ? 0 : 1;
}
