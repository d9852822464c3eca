// The scene of korvel-calibrate's page of the presses on the fake, for its unit tests and for
// the sample pages the layout check lays out (page_sample.cpp): a captioned game window away
// from the screen's corner, eight presses in it, and the whole run with --picture.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calibrate/calibration.h"
#include "calibrate/fake_desktop.h"
#include "calibrate/game_window.h"
#include "calibrate/messages.h"
#include "platform/fake_platform.h"
#include "platform/tools/file_lookup.h"

namespace korvel::calibrate {

constexpr WindowHandle kPageGame = 0x42;
// With the fake's metrics (frame 3 by 5, caption 18): a picture of 800 x 600 at (103, 73).
const WindowRect kPageGameRect = {100, 50, 906, 678};

struct PagePoint {
    int x;
    int y;
};
using PagePresses = std::array<PagePoint, 8>;
// Far from the automatic points (the first on the picture's corner), and 1 to 5 px from them.
constexpr PagePresses kFarPresses = {PagePoint{103, 73},  PagePoint{440, 90},  PagePoint{300, 85},
                                     PagePoint{160, 430}, PagePoint{600, 280}, PagePoint{600, 300},
                                     PagePoint{620, 320}, PagePoint{580, 350}};
constexpr PagePresses kClosePresses = {PagePoint{304, 89},  PagePoint{434, 88},  PagePoint{302, 90},
                                       PagePoint{162, 421}, PagePoint{614, 277}, PagePoint{612, 297},
                                       PagePoint{616, 316}, PagePoint{576, 345}};

// A screen of no two neighbouring pixels alike.
inline std::uint32_t hashed_screen(int x, int y) {
    return (static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u) & 0x00FFFFFF;
}

struct PageRun {
    testing::FakePlatform platform;
    testing::FakeDesktop desktop{platform};
    int code = 0;
    std::string out;
    std::string err;
    std::string page;  // the page's file as written; empty when there is none
    AutomaticPoints automatic;
    bool automatic_known = false;
};

// What else a run's scene may have: the game window elsewhere, and windows of other programs
// always on top, over it.
struct PageExtras {
    WindowRect game_rect = kPageGameRect;
    std::vector<testing::FakePlatform::Window> on_top;
};

// The whole run with --picture path over the game window at kPageGameRect (its screen, drawn
// by screen, captured when gdi32 is there), pressing at presses, in the words of the language.
inline void run_with_picture(PageRun& run, const PagePresses& presses, const std::string& path, bool gdi32 = true,
                             tools::Language language = tools::Language::English,
                             std::function<std::uint32_t(int, int)> screen = hashed_screen,
                             const PageExtras& extras = {}) {
    const std::string folder = "C:\\Games\\Game";
    testing::FakePlatform& platform = run.platform;
    platform.module_path = folder + "\\korvel-calibrate.exe";
    platform.windows = {{0x99, "Server browser", 0x10CF0000, {0, 0, 640, 480}, true},
                        {kPageGame, "BF2 (stand-in 0.0.1)", 0x10CF0000, extras.game_rect, true}};
    platform.windows.insert(platform.windows.begin(), extras.on_top.begin(), extras.on_top.end());
    platform.foreground = 0x99;
    platform.files[folder + "\\korvel.ini"] = "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"
                                              "[USER_INFO]\r\nUSER_PASSWORD=Se cret-42\r\n";
    if (gdi32) platform.system_modules["gdi32.dll"] = testing::FakePlatform::kGdi32Exports;
    platform.screen = [screen](int x, int y, std::uint64_t) { return screen(x, y); };
    run.desktop.folders = {"C:\\Games", folder};
    // The page's folder is one of the fake's too (unless the case is of a folder that is not
    // there): the page is written through its file calls, and written out from them here.
    const std::size_t separator = path.find_last_of("\\/");
    const std::string page_folder = separator == std::string::npos ? std::string() : path.substr(0, separator);
    if (page_folder.find("no-such-folder") == std::string::npos) run.desktop.folders.insert(page_folder);
    for (const PagePoint& point : presses) {
        run.desktop.script.push_back({nullptr, {testing::FakeDesktop::press(point.x, point.y)}});
    }
    Arguments arguments;
    arguments.picture = path;
    const tools::Messages say(language);
    std::ostringstream out;
    std::ostringstream err;
    run.code = calibrate(platform, run.desktop, arguments, out, err, &say);
    run.out = out.str();
    run.err = err.str();
    const auto written = platform.files.find(path);
    run.page = written == platform.files.end() ? std::string() : written->second;
    if (!run.page.empty()) std::ofstream(path, std::ios::binary) << run.page;
    run.automatic_known = automatic_points(platform, kPageGame, run.automatic);
}

}  // namespace korvel::calibrate
