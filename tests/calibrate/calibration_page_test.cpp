// korvel-calibrate's page of the presses (--picture), made by the whole run on the fake: each
// step's press is where the player pressed and its point the automatic one korvel's own plan
// has, the picture is the game window's screen (or a drawn frame of its size) with the
// password field's bands blank in the PNG's own pixels, the verdict is the results' one, the
// page refers to nothing outside itself, and a page that cannot be written fails the run.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include "common/page_picture.h"

#include "calibrate/calibration_page.h"
#include "calibrate/messages.h"
#include "calibrate/page_scene.h"
#include "explain/scratch_folder.h"
#include "quickjoin/facts.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/page_frame.h"
#include "tools_shared/point_text.h"

namespace korvel::calibrate {
namespace {

using korvel::testing::PagePress;

constexpr int kPasswordStep = step_typing(kSlotPassword);
const WindowRect kGameRect = kPageGameRect;
using Point = PagePoint;

// The run with its page in a scratch folder of its own.
struct Run : PageRun {
    explain::ScratchFolder scratch;
};
std::unique_ptr<Run> run_with_picture(const PagePresses& presses, bool gdi32 = true,
                                      tools::Language language = tools::Language::English,
                                      const std::string& page_name = "presses.html") {
    auto run = std::make_unique<Run>();
    calibrate::run_with_picture(*run, presses, run->scratch.path() + "/" + page_name, gdi32, language);
    EXPECT_TRUE(run->automatic_known);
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
        const tools::Messages say = tools::Messages(language);
        const auto run = run_with_picture(kFarPresses, true, language);
        ASSERT_EQ(run->code, kExitDone) << run->err;
        EXPECT_NE(run->out.find(say(calibrate::Message::picture_written, {tools::indented_whole_line(run->scratch.path() + "/presses.html")})), std::string::npos)
            << run->out;
        EXPECT_EQ(korvel::testing::page_presses(run->page), expected_presses(kFarPresses, run->automatic));
        EXPECT_NE(run->page.find(language == tools::Language::Japanese ? "<html lang=\"ja\">" : "<html lang=\"en\">"),
                  std::string::npos);
        EXPECT_NE(run->page.find(say(calibrate::Message::picture_title)), std::string::npos);
        EXPECT_NE(run->page.find(say(calibrate::Message::picture_captured)), std::string::npos);
    }
}

TEST(CalibrationPage, TheVerdictIsTheResultsOne) {
    struct Case {
        const char* name;
        std::array<Point, 8> presses;
        bool far;  // the verdict: the automatic points miss
        const char* farthest;
    };
    const Case cases[] = {
        // The first press on the picture's corner, 200 px left of and 15 px above its point.
        {"far", kFarPresses, true, "200.6"},
        {"close", kClosePresses, false, "4.5"},
    };
    const tools::Messages say = tools::Messages(tools::Language::English);
    for (const Case& c : cases) {
        const auto run = run_with_picture(c.presses);
        ASSERT_EQ(run->code, kExitDone) << run->err;
        const std::string results = run->page.substr(run->page.find("<h2>"));
        EXPECT_NE(results.find(say(c.far ? calibrate::Message::picture_verdict_far : calibrate::Message::picture_verdict_close,
                                   {"8"})),
                  std::string::npos) << c.name << "\n" << results;
        EXPECT_NE(results.find(std::string(c.farthest) + " px from its automatic point"), std::string::npos)
            << c.name << "\n" << results;
        // The console says the same.
        EXPECT_NE(run->out.find(say(c.far ? calibrate::Message::verdict_far : calibrate::Message::verdict_close, {"8"})),
                  std::string::npos)
            << c.name;
    }
}

// Steps 0 and 2 have one automatic point, and where the player pressed one point for both the
// page says that too: under the picture, in the player's language, sentence by sentence. Close
// presses crowd the fields' markers, and the page says that one stands beside its point.
TEST(CalibrationPage, StepsOfOnePointOrOnePressAreSaidToBeOneUnderThePicture) {
    PagePresses same = kClosePresses;
    same[2] = same[0];
    for (tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        const tools::Messages say(language);
        const auto run = run_with_picture(same, true, language);
        ASSERT_EQ(run->code, kExitDone) << run->err;
        EXPECT_EQ(korvel::testing::page_presses(run->page), expected_presses(same, run->automatic));
        const std::size_t from = run->page.find("<ul class=\"marker-notes\">");
        ASSERT_NE(from, std::string::npos);
        const std::string notes = run->page.substr(from, run->page.find("</ul>", from) - from);
        const std::string steps = say(tools::Message::picture_steps_two, {"0", "2"});
        for (const std::string& sentence :
             {say(tools::Message::picture_same_point, {steps, tools::point_text(run->automatic.x[0], run->automatic.y[0])}),
              say(tools::Message::picture_same_press, {steps, tools::point_text(same[0].x, same[0].y)}),
              say(tools::Message::picture_marker_beside)}) {
            EXPECT_NE(notes.find("<li>" + sentence + "</li>"), std::string::npos) << sentence << "\n" << notes;
        }
    }
    // Presses each at its own point: only the automatic points' sentence.
    const auto run = run_with_picture(kClosePresses);
    ASSERT_EQ(run->code, kExitDone) << run->err;
    const tools::Messages& say = tools::english();
    EXPECT_NE(run->page.find(say(tools::Message::picture_same_point,
                                 {"0 and 2", tools::point_text(run->automatic.x[0], run->automatic.y[0])})),
              std::string::npos);
    EXPECT_EQ(run->page.find("The presses of steps"), std::string::npos);
}

// For presses anywhere in the game picture, the password field's at its top and bottom edges
// among them (a band that reaches past the window is cut at its edge), the picture is the
// screen but for the two bands, blank.
TEST(CalibrationPage, TheCapturedPictureIsTheWindowsWithThePasswordsBandsBlank) {
    std::vector<PagePresses> cases = {kFarPresses};
    std::mt19937 random(28);
    std::uniform_int_distribution<int> across(104, 902);
    std::uniform_int_distribution<int> down(74, 672);
    for (int i = 0; i < 4; ++i) {
        PagePresses presses;
        for (PagePoint& point : presses) point = {across(random), down(random)};
        cases.push_back(presses);
    }
    for (int edge : {74, 672}) {
        cases.push_back(kFarPresses);
        cases.back()[kPasswordStep].y = edge;
    }
    for (const PagePresses& presses : cases) {
        const auto run = run_with_picture(presses);
        ASSERT_EQ(run->code, kExitDone) << run->err;
        const korvel::testing::PagePicture picture = korvel::testing::page_picture(run->page);
        ASSERT_EQ(picture.width, kGameRect.right - kGameRect.left);
        ASSERT_EQ(picture.height, kGameRect.bottom - kGameRect.top);
        const int bands[] = {presses[kPasswordStep].y - kGameRect.top, run->automatic.y[kPasswordStep] - kGameRect.top};
        const std::string pressed = "password pressed at y " + std::to_string(presses[kPasswordStep].y);
        for (int row = 0; row < picture.height; ++row) {
            bool in_band = false;
            for (int band : bands) {
                in_band = in_band ||
                          (row >= band - tools::kPasswordBandHeight / 2 && row < band + tools::kPasswordBandHeight / 2);
            }
            for (int column = 0; column < picture.width; ++column) {
                const std::uint32_t screen = hashed_screen(column + kGameRect.left, row + kGameRect.top);
                ASSERT_EQ(picture.at(column, row), in_band ? tools::kBandColour : screen)
                    << pressed << ": row " << row << ", column " << column;
            }
        }
        EXPECT_EQ(run->page.find("Se cret"), std::string::npos);
        EXPECT_EQ(run->platform.gdi_objects, 0);
    }
}

// A game window of 1280 x 1050 with other programs' windows always on top over it (one in its
// middle, one over its corner and beyond it, the tool's console at its foot): the picture is the
// game's pixels only, the bands around the password field's points as high as the game picture
// makes them, and each window is outlined and named by its program, never by its title.
TEST(CalibrationPage, TheCapturedPictureIsTheGamesPixelsOnlyWithBandsForItsHeight) {
    PageExtras extras;
    extras.game_rect = {100, 50, 1380, 1100};
    const WindowRect middle_window = {700, 600, 820, 680};
    const WindowRect away = {1200, 900, 1500, 1200};
    const WindowRect console = {100, 1000, 700, 1100};
    const auto window = [](WindowHandle handle, const char* title, WindowRect rect, const char* image) {
        testing::FakePlatform::Window made{handle, title, 0x14CF0000, rect, true};
        made.image_path = image;
        made.topmost = true;
        return made;
    };
    extras.on_top = {window(0x0B01, "Mail: your bank statement", middle_window, "C:\\Mail\\mail.exe"),
                     window(0x0B02, "Vault: PIN 4711", away, "C:\\Vault\\vault.exe"),
                     window(0x0B03, "C:\\Games\\Game\\korvel-calibrate.exe", console,
                            "C:\\windows\\system32\\conhost.exe")};
    const auto in = [](const WindowRect& rect, int x, int y) {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    };
    for (const tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        auto made = std::make_unique<calibrate::Run>();
        calibrate::Run& run = *made;
        calibrate::run_with_picture(run, kFarPresses, run.scratch.path() + "/presses.html", true, language,
                                    hashed_screen, extras);
        ASSERT_EQ(run.code, kExitDone) << run.err;
        ASSERT_TRUE(run.automatic_known);
        const korvel::testing::PagePicture picture = korvel::testing::page_picture(run.page);
        ASSERT_EQ(picture.width, 1280);
        ASSERT_EQ(picture.height, 1050);
        const std::int64_t band = tools::password_band_height(run.automatic.size.height);
        EXPECT_GT(band, tools::kPasswordBandHeight);
        const int rows[] = {kFarPresses[kPasswordStep].y - extras.game_rect.top,
                            run.automatic.y[kPasswordStep] - extras.game_rect.top};
        for (int row = 0; row < picture.height; ++row) {
            bool in_band = false;
            for (int middle : rows) in_band = in_band || (row >= middle - band / 2 && row < middle - band / 2 + band);
            for (int column = 0; column < picture.width; ++column) {
                const int x = column + extras.game_rect.left;
                const int y = row + extras.game_rect.top;
                const bool covered = in(middle_window, x, y) || in(away, x, y) || in(console, x, y);
                ASSERT_EQ(picture.at(column, row),
                          in_band ? tools::kBandColour : covered ? tools::kCoverColour : hashed_screen(x, y))
                    << "row " << row << ", column " << column;
            }
        }
        const tools::Messages say(language);
        EXPECT_NE(run.page.find(say(calibrate::Message::picture_band, {std::to_string(band)})), std::string::npos);
        EXPECT_NE(run.page.find(say(tools::Message::picture_cover_blanked)), std::string::npos);
        for (const char* program : {"mail.exe", "vault.exe", "conhost.exe"}) {
            EXPECT_NE(run.page.find("<title>" + std::string(program) + "</title>"), std::string::npos) << program;
        }
        EXPECT_NE(run.page.find(say(tools::Message::picture_cover_window, {"vault.exe", "(1200, 900)", "300", "300"})),
                  std::string::npos);
        for (const char* title : {"Mail:", "bank", "Vault", "4711", "korvel-calibrate.exe", "Se cret"}) {
            EXPECT_EQ(run.page.find(title), std::string::npos) << title;
        }
        for (int middle : rows) {
            const std::string outline = "<rect class=\"band\" x=\"0\" y=\"" + std::to_string(middle - band / 2) +
                                        "\" width=\"1280\" height=\"" + std::to_string(band) + "\"/>";
            EXPECT_NE(run.page.find(outline), std::string::npos) << outline;
        }
    }
}

TEST(CalibrationPage, WhereTheScreenCannotBeCapturedAFrameOfTheWindowsSizeIsDrawn) {
    const auto run = run_with_picture(kFarPresses, false);
    ASSERT_EQ(run->code, kExitDone) << run->err;
    const tools::Messages say = tools::Messages(tools::Language::English);
    const korvel::testing::PagePicture picture = korvel::testing::page_picture(run->page);
    EXPECT_EQ(picture.width, kGameRect.right - kGameRect.left);
    EXPECT_EQ(picture.height, kGameRect.bottom - kGameRect.top);
    EXPECT_NE(run->page.find(say(tools::Message::picture_not_captured)), std::string::npos);
    EXPECT_EQ(run->page.find(say(calibrate::Message::picture_band, {"24"})), std::string::npos);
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
    EXPECT_NE(run->err.find("The page is not written to this file, because its folder does not exist:\n  " +
                            tools::whole_line(run->scratch.path() + "/no-such-folder/presses.html") +
                            "\nName a file in a folder that exists.\n"),
              std::string::npos)
        << run->err;
    // Said before anything is recorded: no press was taken.
    EXPECT_EQ(run->out.find("Farthest: step 0"), std::string::npos) << run->out;
    EXPECT_FALSE(run->desktop.hooked_mouse());
}

}  // namespace
}  // namespace korvel::calibrate
