// What the tests read from the tools' pages (--picture): the picture, its PNG decoded from the
// base64 of its data: URI with stb_image (0x00RRGGBB pixels, top row first; no pixels when
// there is none), korvel-calibrate's presses with their points, and a watched step's patches. stb_image's code is
// compiled in the one file of a test program that defines STB_IMAGE_IMPLEMENTATION before
// including this header.
#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#ifndef KORVEL_STB_IMAGE
#define KORVEL_STB_IMAGE
#endif
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "tools_shared/stb_headers.h"

namespace korvel::testing {

struct PagePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(long x, long y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline PagePicture page_picture(const std::string& page) {
    PagePicture picture;
    const std::string start = "src=\"data:image/png;base64,";
    const std::size_t from = page.find(start);
    if (from == std::string::npos) return picture;
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t at = from + start.size(); at < page.size(); ++at) {
        const std::size_t digit = digits.find(page[at]);
        if (digit == std::string::npos) break;
        group = (group << 6 | static_cast<std::uint32_t>(digit)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    int channels = 0;
    unsigned char* rgb = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &picture.width, &picture.height,
                                               &channels, 3);
    if (rgb == nullptr) return PagePicture{};
    for (int i = 0; i < picture.width * picture.height; ++i) {
        picture.pixels.push_back(std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2]);
    }
    stbi_image_free(rgb);
    return picture;
}

// One step on korvel-calibrate's page: the point korvel clicks by itself and where the player
// pressed, screen coordinates.
struct PagePress {
    int step = 0;
    long x = 0;
    long y = 0;
    long pressed_x = 0;
    long pressed_y = 0;
    bool operator==(const PagePress& other) const {
        return step == other.step && x == other.x && y == other.y && pressed_x == other.pressed_x &&
               pressed_y == other.pressed_y;
    }
};

inline std::vector<PagePress> page_presses(const std::string& page) {
    std::vector<PagePress> presses;
    static const std::regex press(
        R"re(data-step="([0-9]+)" data-x="(-?[0-9]+)" data-y="(-?[0-9]+)" data-pressed-x="(-?[0-9]+)" data-pressed-y="(-?[0-9]+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), press); it != std::sregex_iterator(); ++it) {
        presses.push_back({std::stoi((*it)[1]), std::stol((*it)[2]), std::stol((*it)[3]), std::stol((*it)[4]),
                           std::stol((*it)[5])});
    }
    return presses;
}

// The patches shown with a step of korvel-explain's page (its <li id="stepN">): each as its
// cells' colours in order, as signature text (RRGGBB a cell).
inline std::vector<std::string> page_patches(const std::string& page, int step) {
    std::vector<std::string> found;
    const std::size_t from = page.find("<li id=\"step" + std::to_string(step) + "\">");
    if (from == std::string::npos) return found;
    const std::string line = page.substr(from, page.find("</li>", from) - from);
    static const std::regex patch("<figure class=\"patch\">(.*?)</figure>");
    static const std::regex cell("fill=\"#([0-9A-F]{6})\"");
    for (std::sregex_iterator at(line.begin(), line.end(), patch), end; at != end; ++at) {
        const std::string cells_text = (*at)[1];
        std::string cells;
        for (std::sregex_iterator one(cells_text.begin(), cells_text.end(), cell); one != end; ++one) cells += (*one)[1];
        found.push_back(cells);
    }
    return found;
}

}  // namespace korvel::testing
