// korvel-calibrate's page of the presses (--picture), made by the whole run on the fake: each
// step's press is where the player pressed and its point the automatic one korvel's own plan
// has, the picture is the game window's screen (or a drawn frame of its size) with the
// password field's bands blank in the PNG's own pixels, the verdict is the results' one, the
// page refers to nothing outside itself, and a page that cannot be written fails the run.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include "common/page_picture.h"

#include "calibrate/calibration.h"
#include "calibrate/calibration_page.h"
#include "calibrate/fake_desktop.h"
#include "calibrate/game_window.h"
#include "calibrate/messages.h"
#include "explain/scratch_folder.h"
#include "platform/fake_platform.h"
#include "platform/tools/file_lookup.h"
#include "quickjoin/facts.h"

namespace korvel::calibrate {
namespace {

using korvel::testing::FakeDesktop;
using korvel::testing::FakePlatform;
using korvel::testing::PagePress;

constexpr WindowHandle kGame = 0x42;
constexpr WindowHandle kOther = 0x99;
// With the fake's metrics (frame 3 by 5, caption 18): a picture of 800 x 600 at (103, 73).
const WindowRect kGameRect = {100, 50, 906, 678};
const std::string kFolder = "C:\\Games\\Game";
constexpr int kPasswordStep = step_typing(kSlotPassword);

struct Point {
    int x;
    int y;
};
// Far from the automatic points (the first on the picture's corner), and 1 to 5 px from them.
constexpr std::array<Point, 8> kFarPresses = {Point{103, 73},  Point{440, 90},  Point{300, 85},  Point{160, 430},
                                              Point{600, 280}, Point{600, 300}, Point{620, 320}, Point{580, 350}};
constexpr std::array<Point, 8> kClosePresses = {Point{304, 89},  Point{434, 88},  Point{302, 90},  Point{162, 421},
                                                Point{614, 277}, Point{612, 297}, Point{616, 316}, Point{576, 345}};

std::uint32_t screen_colour(int x, int y) {
    return (static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u) & 0x00FFFFFF;
}

struct Run {
    FakePlatform platform;
    FakeDesktop desktop{platform};
    explain::ScratchFolder scratch;
    int code = 0;
    std::string out;
    std::string err;
    std::string page;
    AutomaticPoints automatic;
};

// The whole run with --picture over the game window at kGameRect (its screen captured when
// gdi32 is there), pressing at presses, in the words of the language.
std::unique_ptr<Run> run_with_picture(const std::array<Point, 8>& presses, bool gdi32 = true,
                                      tools::Language language = tools::Language::English,
                                      const std::string& page_name = "presses.html") {
    auto run = std::make_unique<Run>();
    FakePlatform& platform = run->platform;
    platform.module_path = kFolder + "\\korvel-calibrate.exe";
    platform.windows = {{kOther, "Server browser", 0x10CF0000, {0, 0, 640, 480}, true},
                        {kGame, "BF2 (stand-in 0.0.1)", 0x10CF0000, kGameRect, true}};
    platform.foreground = kOther;
    platform.files[kFolder + "\\korvel.ini"] = "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"
                                               "[USER_INFO]\r\nUSER_PASSWORD=Se cret-42\r\n";
    if (gdi32) platform.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
    platform.screen = [](int x, int y, std::uint64_t) { return screen_colour(x, y); };
    run->desktop.folders = {"C:\\Games", kFolder};
    for (const Point& point : presses) run->desktop.script.push_back({nullptr, {FakeDesktop::press(point.x, point.y)}});
    const std::string path = run->scratch.path() + "/" + page_name;
    Arguments arguments;
    arguments.picture = path;
    const tools::Messages say = messages(language);
    std::ostringstream out;
    std::ostringstream err;
    run->code = calibrate(platform, run->desktop, arguments, out, err, &say);
    run->out = out.str();
    run->err = err.str();
    run->page = read_file(path).value_or("");
    EXPECT_TRUE(automatic_points(platform, kGame, run->automatic));
    return run;
}

std::vector<PagePress> expected_presses(const std::array<Point, 8>& presses, const AutomaticPoints& automatic) {
    std::vector<PagePress> expected;
    for (int step = 0; step < kStepCount; ++step) {
        expected.push_back({step, automatic.x[step], automatic.y[step], presses[step].x, presses[step].y});
    }
    return expected;
}

TEST(CalibrationPage, EachStepCarriesThePressAndTheAutomaticPointInBothLanguages) {
    for (tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        const tools::Messages say = messages(language);
        const auto run = run_with_picture(kFarPresses, true, language);
        ASSERT_EQ(run->code, kExitDone) << run->err;
        EXPECT_NE(run->out.find(say("picture.written", {run->scratch.path() + "/presses.html"})), std::string::npos)
            << run->out;
        EXPECT_EQ(korvel::testing::page_presses(run->page), expected_presses(kFarPresses, run->automatic));
        EXPECT_NE(run->page.find(language == tools::Language::Japanese ? "<html lang=\"ja\">" : "<html lang=\"en\">"),
                  std::string::npos);
        EXPECT_NE(run->page.find(say("picture.title")), std::string::npos);
        EXPECT_NE(run->page.find(say("picture.captured")), std::string::npos);
    }
}

TEST(CalibrationPage, TheVerdictIsTheResultsOne) {
    struct Case {
        const char* name;
        std::array<Point, 8> presses;
        const char* verdict;
        const char* farthest;
    };
    const Case cases[] = {
        // The first press on the picture's corner, 200 px left of and 15 px above its point.
        {"far", kFarPresses, "picture.verdict_far", "200.6"},
        {"close", kClosePresses, "picture.verdict_close", "4.5"},
    };
    const tools::Messages say = messages(tools::Language::English);
    for (const Case& c : cases) {
        const auto run = run_with_picture(c.presses);
        ASSERT_EQ(run->code, kExitDone) << run->err;
        const std::string results = run->page.substr(run->page.find("<h2>"));
        EXPECT_NE(results.find(say(c.verdict, {"8"})), std::string::npos) << c.name << "\n" << results;
        EXPECT_NE(results.find(std::string(c.farthest) + " px from its automatic point"), std::string::npos)
            << c.name << "\n" << results;
        // The console says the same.
        EXPECT_NE(run->out.find(say(c.verdict == std::string("picture.verdict_far") ? "verdict_far" : "verdict_close",
                                    {"8"})),
                  std::string::npos)
            << c.name;
    }
}

TEST(CalibrationPage, TheCapturedPictureIsTheWindowsWithThePasswordsBandsBlank) {
    const auto run = run_with_picture(kFarPresses);
    ASSERT_EQ(run->code, kExitDone) << run->err;
    const korvel::testing::PagePicture picture = korvel::testing::page_picture(run->page);
    ASSERT_EQ(picture.width, kGameRect.right - kGameRect.left);
    ASSERT_EQ(picture.height, kGameRect.bottom - kGameRect.top);
    const int bands[] = {kFarPresses[kPasswordStep].y - kGameRect.top,
                         run->automatic.y[kPasswordStep] - kGameRect.top};
    ASSERT_NE(bands[0], bands[1]);
    for (int row = 0; row < picture.height; ++row) {
        bool in_band = false;
        for (int band : bands) {
            in_band = in_band || (row >= band - tools::kPasswordBandHeight / 2 && row < band + tools::kPasswordBandHeight / 2);
        }
        for (int column = 0; column < picture.width; ++column) {
            const std::uint32_t screen = screen_colour(column + kGameRect.left, row + kGameRect.top);
            ASSERT_EQ(picture.at(column, row), in_band ? tools::kBandColour : screen) << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(run->page.find("Se cret"), std::string::npos);
    EXPECT_EQ(run->platform.gdi_objects, 0);
}

TEST(CalibrationPage, WhereTheScreenCannotBeCapturedAFrameOfTheWindowsSizeIsDrawn) {
    const auto run = run_with_picture(kFarPresses, false);
    ASSERT_EQ(run->code, kExitDone) << run->err;
    const tools::Messages say = messages(tools::Language::English);
    const korvel::testing::PagePicture picture = korvel::testing::page_picture(run->page);
    EXPECT_EQ(picture.width, kGameRect.right - kGameRect.left);
    EXPECT_EQ(picture.height, kGameRect.bottom - kGameRect.top);
    EXPECT_NE(run->page.find(say("picture.not_captured")), std::string::npos);
    EXPECT_EQ(run->page.find(say("picture.band", {"24"})), std::string::npos);
    EXPECT_EQ(korvel::testing::page_presses(run->page), expected_presses(kFarPresses, run->automatic));
}

TEST(CalibrationPage, ThePageRefersToNothingOutsideItself) {
    const auto run = run_with_picture(kFarPresses);
    ASSERT_FALSE(run->page.empty());
    for (const char* reference : {"http:", "https:", "href=", "url(", "@import", "<script", "<link", "file:"}) {
        EXPECT_EQ(run->page.find(reference), std::string::npos) << reference;
    }
    // The one source is the picture's data: URI.
    std::size_t sources = 0;
    for (std::size_t at = run->page.find("src="); at != std::string::npos; at = run->page.find("src=", at + 1)) {
        EXPECT_EQ(run->page.compare(at, 16, "src=\"data:image/"), 0);
        ++sources;
    }
    EXPECT_EQ(sources, 1u);
}

TEST(CalibrationPage, APageThatCannotBeWrittenFailsTheRunAndSaysSo) {
    const auto run = run_with_picture(kFarPresses, true, tools::Language::English, "no-such-folder/presses.html");
    EXPECT_EQ(run->code, kExitFailed);
    EXPECT_NE(run->err.find("The page could not be written to " + run->scratch.path() + "/no-such-folder/presses.html"),
              std::string::npos)
        << run->err;
    // The results are printed all the same.
    EXPECT_NE(run->out.find("Farthest: step 0"), std::string::npos) << run->out;
}

}  // namespace
}  // namespace korvel::calibrate
