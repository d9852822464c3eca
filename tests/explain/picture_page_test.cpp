// The page korvel-explain writes with --picture, made on the fake: its points are the plan's,
// the windows of other programs over them are outlined and named, the picture is the game
// window's (captured, or drawn for a given window), the password's band is blank in the PNG's
// own pixels, nothing outside the page is referred to, and no password reaches the page.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define KORVEL_STB_IMAGE
#include "tools_shared/stb_headers.h"

#include "common/page_picture.h"

#include "explain/messages.h"
#include "explain/picture_page.h"
#include "platform/tools/file_lookup.h"
#include "tools_shared/page_frame.h"
#include "tools_shared/page_png.h"
#include "tools_shared/point_text.h"
#include "tools_shared/tool_text.h"
#include "report_test_support.h"
#include "scratch_folder.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;

constexpr WindowHandle kGameWindow = 0x0A01;
constexpr WindowHandle kOverlay = 0x0B01;
// The game window with a caption, not at the screen's corner.
constexpr WindowRect kGameRect = {120, 70, 768, 577};
constexpr WindowHandle kAway = 0x0B02;
// Over the game window's lower left corner and beyond it, where no point lies.
constexpr WindowRect kAwayRect = {60, 500, 220, 640};
constexpr WindowRect kOverlayRect = {450, 230, 600, 300};

struct Scene {
    std::string settings = kAutomatic;
    std::string input = kJoin + " +password \"Se cret-42\"";
    bool gdi32 = true;
    bool overlay = true;
    bool away = false;  // another program's window over the game, away from every point
    std::optional<GivenWindow> given;
};

// The scene with one thing changed.
Scene without_overlay() {
    Scene scene;
    scene.overlay = false;
    return scene;
}
Scene without_gdi32() {
    Scene scene;
    scene.gdi32 = false;
    return scene;
}
Scene with_given(const GivenWindow& given) {
    Scene scene;
    scene.given = given;
    return scene;
}

// The browser, the game window and (over step 4's point) another program's always-on-top
// window; the screen patterned, or with screen drawing what it shows at a point.
struct Run {
    FakePlatform reality;
    Explanation explanation;
    WindowImage image;
};

std::unique_ptr<Run> run_scene(const Scene& scene,
                               const std::function<std::uint32_t(int, int)>& screen = patterned_screen) {
    auto run = std::make_unique<Run>();
    FakePlatform& reality = run->reality;
    reality.windows.push_back({0x0A00, "Server browser", 0x14CF0000, {0, 0, 100, 60}, true});
    reality.windows.back().image_path = "C:\\Program Files\\Browser\\browser.exe";
    if (scene.overlay) {
        reality.windows.push_back({kOverlay, "Chat <overlay> & \"friends\"", 0x14000000, kOverlayRect, true});
        reality.windows.back().image_path = "C:\\Tools\\Chat\\chat.exe";
        reality.windows.back().topmost = true;
    }
    if (scene.away) {
        reality.windows.push_back({kAway, "Vault: bank PIN 4711", 0x94000000, kAwayRect, true});
        reality.windows.back().image_path = "C:\\Tools\\Vault\\vault.exe";
    }
    reality.windows.push_back({kGameWindow, "BF2 (stand-in 0.0.1)", 0x14CF0000, kGameRect, true});
    reality.metrics = {{4, 19}, {32, 4}, {33, 4}};
    reality.files[kFolder + "korvel.ini"] = scene.settings;
    if (scene.gdi32) reality.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
    reality.screen = [screen](int x, int y, std::uint64_t) { return screen(x, y); };
    Scenario scenario;
    scenario.launcher_path = kFolder + "korvel.exe";
    scenario.input = scene.input;
    scenario.window = scene.given;
    run->explanation =
        explain_on_fake(reality, scenario, {scenario.launcher_path, kFolder + "korvel.ini", kFolder + "BF2.exe"});
    run->image = window_image(reality, run->explanation);
    return run;
}

std::string page_of(const Run& run, tools::Language language = tools::Language::English) {
    return picture_page(run.explanation, run.image, tools::Messages(language));
}

struct PagePoint {
    int step;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const PagePoint& other) const { return step == other.step && x == other.x && y == other.y; }
};

std::vector<PagePoint> points_on(const std::string& page) {
    std::vector<PagePoint> points;
    static const std::regex kPoint("data-step=\"(\\d+)\" data-x=\"(-?\\d+)\" data-y=\"(-?\\d+)\"");
    for (std::sregex_iterator at(page.begin(), page.end(), kPoint), end; at != end; ++at) {
        points.push_back({std::stoi((*at)[1]), std::stoi((*at)[2]), std::stoi((*at)[3])});
    }
    return points;
}

std::vector<PagePoint> plan_points(const Explanation& e) {
    std::vector<PagePoint> points;
    for (int step = 0; step < kStepCount; ++step) points.push_back({step, e.plan->steps[step].x, e.plan->steps[step].y});
    return points;
}

// The page's PNG, decoded (testing::page_picture), which must be there.
testing::PagePicture picture_on(const std::string& page) {
    testing::PagePicture picture = testing::page_picture(page);
    EXPECT_FALSE(picture.pixels.empty()) << "no PNG on the page";
    return picture;
}

TEST(PicturePageTest, ThePointsAreThePlansInBothLanguages) {
    const auto run = run_scene(Scene{});
    ASSERT_TRUE(run->explanation.plan);
    for (tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        const std::string page = page_of(*run, language);
        EXPECT_EQ(points_on(page), plan_points(run->explanation));
        const tools::Messages say = tools::Messages(language);
        EXPECT_NE(page.find("<html lang=\"" + std::string(language == tools::Language::Japanese ? "ja" : "en")),
                  std::string::npos);
        for (explain::Message key : {explain::Message::picture_title, explain::Message::picture_captured, explain::Message::picture_points_automatic}) {
            EXPECT_NE(page.find(say(key)), std::string::npos) << say(key);
        }
        // What each step is for and what korvel does after it, in the step table's words.
        const std::string step_0 =
            say(tools::Message::picture_step_waits, {tools::step_purpose(0, &say), "1"});
        EXPECT_NE(page.find(step_0), std::string::npos);
        EXPECT_NE(page.find(say(tools::Message::picture_step_is, {tools::step_purpose(7, &say)})), std::string::npos);
        // The join's time, as the plan has it.
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", join_time(*run->explanation.plan).without_password_keys / 1000.0);
        EXPECT_NE(page.find(say(explain::Message::unit_seconds, {time})), std::string::npos) << time;
    }
}

TEST(PicturePageTest, TheWindowOverAPointIsOutlinedAndNamedByItsProgram) {
    const auto run = run_scene(Scene{});
    const std::string page = page_of(*run);
    // Named by its program and always-on-top, at the step whose point it covers; its title is
    // not on the page.
    const std::string named = "a window of chat.exe, always on top";
    EXPECT_NE(page.find("<li>" + named + "</li>"), std::string::npos) << page.substr(page.find("<ol"));
    EXPECT_NE(page.find("Covered by " + named), std::string::npos);
    EXPECT_EQ(page.find("Chat"), std::string::npos);
    EXPECT_EQ(page.find("overlay"), std::string::npos);
    // Outlined where it lies, in the game window's coordinates, once.
    const std::string outline = "<rect class=\"cover\" x=\"330\" y=\"160\" width=\"150\" height=\"70\">";
    EXPECT_NE(page.find(outline), std::string::npos);
    EXPECT_EQ(page.find(outline, page.find(outline) + 1), std::string::npos);
    // The browser lies over no point and not over the game window: it is not named.
    EXPECT_EQ(page.find("Server browser"), std::string::npos);
    EXPECT_EQ(page.find("browser.exe"), std::string::npos);

    const auto uncovered = run_scene(without_overlay());
    const std::string plain = page_of(*uncovered);
    EXPECT_EQ(plain.find("class=\"cover\""), std::string::npos);
    EXPECT_NE(plain.find(tools::english()(explain::Message::picture_none_covering)), std::string::npos);
    EXPECT_NE(plain.find(tools::english()(tools::Message::picture_cover_none)), std::string::npos);
}

// The picture holds the game's pixels only: the parts the overlay (over a point) and another
// program's window away from the points cover are blank, and so is the password's band; each
// window is outlined and named by its program, in both languages, and no title is on the page.
TEST(PicturePageTest, TheCapturedPictureIsTheGamesPixelsOnly) {
    Scene scene;
    scene.away = true;
    for (const tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        const auto run = run_scene(scene);
        ASSERT_EQ(run->image.kind, PictureKind::Captured);
        EXPECT_EQ(run->reality.gdi_objects, 0) << "every device context and bitmap handed back";
        const std::string page = page_of(*run, language);
        const testing::PagePicture picture = picture_on(page);
        ASSERT_EQ(picture.width, kGameRect.right - kGameRect.left);
        ASSERT_EQ(picture.height, kGameRect.bottom - kGameRect.top);
        ASSERT_TRUE(run->explanation.plan);
        const std::int64_t band = password_band_height(client_area(run->explanation.plan->window).height);
        EXPECT_EQ(band, kPasswordBandHeight);
        const int password_row = run->explanation.plan->steps[6].y - kGameRect.top;
        const auto in = [](const WindowRect& rect, int x, int y) {
            return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        };
        for (int row = 0; row < picture.height; ++row) {
            const bool in_band = row >= password_row - band / 2 && row < password_row - band / 2 + band;
            for (int column = 0; column < picture.width; ++column) {
                const int x = kGameRect.left + column;
                const int y = kGameRect.top + row;
                const std::uint32_t seen = picture.pixels[static_cast<std::size_t>(row * picture.width + column)];
                const std::uint32_t expected = in_band                                                 ? kBandColour
                                               : in(kOverlayRect, x, y) || in(kAwayRect, x, y) ? tools::kCoverColour
                                                                                                : patterned_screen(x, y);
                ASSERT_EQ(seen, expected) << "row " << row << ", column " << column;
            }
        }
        const tools::Messages say(language);
        EXPECT_NE(page.find(say(explain::Message::picture_band, {std::to_string(band)})), std::string::npos);
        EXPECT_NE(page.find(say(tools::Message::picture_cover_blanked)), std::string::npos);
        EXPECT_NE(page.find(say(tools::Message::picture_cover_window, {"vault.exe", "(60, 500)", "160", "140"})),
                  std::string::npos);
        EXPECT_NE(page.find(say(tools::Message::picture_cover_window, {"chat.exe", "(450, 230)", "150", "70"})),
                  std::string::npos);
        EXPECT_NE(page.find("<rect class=\"cover\" x=\"-60\" y=\"430\" width=\"160\" height=\"140\"><title>vault.exe</title>"),
                  std::string::npos);
        for (const char* title : {"Vault", "PIN", "4711", "Chat", "BF2 (stand-in"}) {
            EXPECT_EQ(page.find(title), std::string::npos) << title;
        }
    }
}

// The windows above the game cannot be listed: no screen is shown, and the page says why.
TEST(PicturePageTest, WindowsThatCannotBeListedRefuseTheCapturedPicture) {
    Scene scene;
    scene.away = true;
    auto run = run_scene(scene);
    run->reality.fail_call("EnumWindows", run->reality.count("EnumWindows") + 1, true);
    const WindowImage image = window_image(run->reality, run->explanation);
    EXPECT_EQ(image.kind, PictureKind::Drawn);
    EXPECT_FALSE(image.cover.known);
    run->image = image;
    const std::string page = page_of(*run);
    EXPECT_NE(page.find(tools::english()(tools::Message::picture_cover_unknown)), std::string::npos);
    EXPECT_EQ(page.find(tools::english()(tools::Message::picture_not_captured)), std::string::npos);
}

TEST(PicturePageTest, AWindowGivenOrNotCapturedIsDrawnAtItsSize) {
    struct Case {
        const char* name;
        Scene scene;
        PictureKind kind;
        std::string words;
    };
    GivenWindow given;
    given.width = 1030;
    given.height = 797;
    given.x = -40;
    given.y = 25;
    given.caption = true;
    const Case cases[] = {
        {"given", with_given(given), PictureKind::Given, tools::english()(explain::Message::picture_given)},
        {"no gdi32", without_gdi32(), PictureKind::Drawn, tools::english()(tools::Message::picture_not_captured)},
    };
    for (const Case& c : cases) {
        const auto run = run_scene(c.scene);
        ASSERT_TRUE(run->explanation.plan) << c.name;
        EXPECT_EQ(run->image.kind, c.kind) << c.name;
        const std::string page = page_of(*run);
        EXPECT_EQ(points_on(page), plan_points(run->explanation)) << c.name;
        const testing::PagePicture picture = picture_on(page);
        const WindowRect& rect = run->explanation.plan->rect;
        EXPECT_EQ(picture.width, rect.right - rect.left) << c.name;
        EXPECT_EQ(picture.height, rect.bottom - rect.top) << c.name;
        EXPECT_NE(page.find(c.words), std::string::npos) << c.name;
        EXPECT_EQ(page.find(tools::english()(explain::Message::picture_band, {std::to_string(kPasswordBandHeight)})), std::string::npos);
        // The frame, the title bar and the game picture korvel estimates.
        ASSERT_TRUE(run->explanation.plan) << c.name;
        const ClientArea client = client_area(run->explanation.plan->window);
        const auto at = [&](std::int64_t x, std::int64_t y) {
            return picture.pixels[static_cast<std::size_t>((y - rect.top) * picture.width + (x - rect.left))];
        };
        EXPECT_NE(at(client.x + 5, client.y - 2), at(client.x + 5, client.y + 2)) << c.name;
        EXPECT_NE(at(rect.left, rect.top + 1), at(client.x + 5, client.y - 2)) << c.name;
    }
}

// With SEQ_WATCH, each watched step says whether the screen around its point matches its
// signature now, as the report does.
// Configured points (watching needs them): steps 4 and 5 at (424, 293) and (424, 323) on the
// screen, the game picture's corner being (124, 93). Step 4's signature is of the screen
// there; step 5's of another place, (464, 363).
Scene watched_scene() {
    Scene scene;
    scene.overlay = false;
    scene.settings = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=300\nSEQ_WATCH=1\nSEQ_NAME=MINE\n[MINE]\n"
                     "SEQ04_X=300\nSEQ04_Y=200\nSEQ05_X=300\nSEQ05_Y=230\nSEQ04_SIG=" +
                     patterned_signature(424, 293) + "\nSEQ05_SIG=" + patterned_signature(464, 363) + "\n";
    return scene;
}

TEST(PicturePageTest, AWatchedStepSaysWhetherItsScreenMatches) {
    const auto run = run_scene(watched_scene());
    const std::string page = page_of(*run);
    const auto step_line = [&page](int step) {
        const std::size_t from = page.find("<li id=\"step" + std::to_string(step) + "\">");
        return page.substr(from, page.find("</li>", from) - from);
    };
    EXPECT_NE(step_line(4).find(tools::english()(explain::Message::picture_watch_matches)), std::string::npos) << step_line(4);
    EXPECT_NE(step_line(5).find(tools::english()(explain::Message::picture_watch_differs)), std::string::npos) << step_line(5);
    EXPECT_EQ(step_line(3).find("SEQ_WATCH"), std::string::npos) << step_line(3);
    EXPECT_EQ(page_of(*run_scene(Scene{})).find("SEQ_WATCH"), std::string::npos);
}

// With SEQ_WATCH, each watched step shows its recorded patch (SEQnn_SIG, its grid of mean
// colours cell by cell) beside the one there now; a given window's screen is not looked at, so
// only the recorded one shows.
TEST(PicturePageTest, AWatchedStepShowsItsRecordedPatchBesideTheOneThereNow) {
    const Scene scene = watched_scene();
    GivenWindow given;
    given.width = 656;
    given.height = 511;
    given.x = 120;
    given.y = 70;
    given.caption = true;
    Scene given_scene = scene;
    given_scene.given = given;
    struct Case {
        const char* name;
        Scene scene;
        // Each watched step's patches: their cells' colours, as signature text, in order.
        std::vector<std::string> step_4;
        std::vector<std::string> step_5;
    };
    const Case cases[] = {
        {"captured", scene, {patterned_signature(424, 293), patterned_signature(424, 293)},
         {patterned_signature(464, 363), patterned_signature(424, 323)}},
        {"given", given_scene, {patterned_signature(424, 293)}, {patterned_signature(464, 363)}},
    };
    for (const Case& c : cases) {
        for (const tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
            const auto run = run_scene(c.scene);
            const std::string page = page_of(*run, language);
            const auto patches = [&page](int step) { return korvel::testing::page_patches(page, step); };
            EXPECT_EQ(patches(4), c.step_4) << c.name;
            EXPECT_EQ(patches(5), c.step_5) << c.name;
            EXPECT_EQ(patches(3), std::vector<std::string>{}) << c.name;
            const tools::Messages say = tools::Messages(language);
            EXPECT_NE(page.find(say(explain::Message::picture_patch_recorded, {"05"})), std::string::npos) << c.name;
            EXPECT_EQ(page.find(say(explain::Message::picture_patch_now)) != std::string::npos, c.step_4.size() == 2) << c.name;
        }
    }
}

TEST(PicturePageTest, APointOutsideTheWindowIsFlagged) {
    Scene scene;
    scene.settings =
        "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=0\nSEQ_NAME=MINE\n[MINE]\nSEQ00_X=10\nSEQ00_Y=10\nSEQ03_X=9000\n"
        "SEQ03_Y=20\n";
    scene.overlay = false;
    const auto run = run_scene(scene);
    ASSERT_TRUE(run->explanation.plan);
    const std::string page = page_of(*run);
    EXPECT_EQ(points_on(page), plan_points(run->explanation));
    const std::string outside = "<g class=\"point outside\" data-step=\"3\"";
    EXPECT_NE(page.find(outside), std::string::npos);
    EXPECT_EQ(page.find("point outside\" data-step=\"0\""), std::string::npos);
    EXPECT_NE(page.find(tools::english()(explain::Message::picture_outside)), std::string::npos);
    const std::string step_3 = tools::english()(tools::Message::picture_step_is, {tools::step_purpose(3, &tools::english())});
    EXPECT_NE(page.find(tools::english()(explain::Message::picture_source_configured, {"(9000, 20)", "(124, 93)", step_3})), std::string::npos);
}

// The markers keep their size in CSS pixels however large the window (a disc of radius
// kMarkerRadius, its number kMarkerDigits high); steps 0 and 2 are one point, and the page
// says so under the picture in the player's language, as it says that a marker crowded by
// others stands beside its point. Configured points far apart stand each on its own, with
// nothing to say.
TEST(PicturePageTest, StepsOfOnePointAreSaidToBeOneUnderThePicture) {
    const std::string disc = "r=\"" + std::to_string(tools::kMarkerRadius) + "\"/><text x=";
    const std::string digits = "font-size=\"" + std::to_string(tools::kMarkerDigits) + "\">";
    const auto count = [](const std::string& page, const std::string& part) {
        int found = 0;
        for (std::size_t at = page.find(part); at != std::string::npos; at = page.find(part, at + 1)) ++found;
        return found;
    };
    for (const std::optional<GivenWindow>& given :
         {std::optional<GivenWindow>{}, std::optional<GivenWindow>{GivenWindow{1920, 1080, 150, 60, true}}}) {
        Scene scene = without_overlay();
        scene.given = given;
        const auto run = run_scene(scene);
        ASSERT_TRUE(run->explanation.plan);
        const PlannedStep& zero = run->explanation.plan->steps[0];
        for (tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
            const tools::Messages say(language);
            const std::string page = page_of(*run, language);
            EXPECT_EQ(points_on(page), plan_points(run->explanation));
            const std::string marks = page.substr(page.find("<svg class=\"marks\">"));
            EXPECT_EQ(count(marks, disc), kStepCount);
            EXPECT_EQ(count(marks, digits), kStepCount);
            const std::string notes = page.substr(page.find("<ul class=\"marker-notes\">"));
            EXPECT_NE(notes.find("<li>" + say(tools::Message::picture_same_point,
                                             {say(tools::Message::picture_steps_two, {"0", "2"}),
                                              tools::point_text(zero.x, zero.y)}) + "</li>"),
                      std::string::npos)
                << notes;
            EXPECT_NE(notes.find("<li>" + say(tools::Message::picture_marker_beside) + "</li>"), std::string::npos);
            EXPECT_EQ(notes.find(say(tools::Message::picture_same_press, {say(tools::Message::picture_steps_two, {"0", "2"}),
                                                                         tools::point_text(zero.x, zero.y)})),
                      std::string::npos);
        }
    }
    const std::string english_sentence = tools::english()(tools::Message::picture_same_point, {"0 and 2", "(1, 2)"});
    EXPECT_EQ(english_sentence, "Steps 0 and 2 are the same point, (1, 2).");
    Scene apart = without_overlay();
    apart.settings = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=MINE\n[MINE]\n";
    for (int step = 0; step < kStepCount; ++step) {
        char lines[64];
        std::snprintf(lines, sizeof lines, "SEQ%02d_X=%d\nSEQ%02d_Y=%d\n", step, 40 + 140 * (step % 4), step,
                      40 + 160 * (step / 4));
        apart.settings += lines;
    }
    const auto run = run_scene(apart);
    ASSERT_TRUE(run->explanation.plan);
    ASSERT_FALSE(run->explanation.plan->automatic_points);
    const std::string page = page_of(*run);
    EXPECT_EQ(points_on(page), plan_points(run->explanation));
    EXPECT_EQ(page.find("marker-notes"), std::string::npos) << page.substr(page.find("<svg class=\"marks\">"), 2000);
    EXPECT_EQ(page.find("class=\"lead\""), std::string::npos);
}

TEST(PicturePageTest, ThePageRefersToNothingOutsideItself) {
    for (const Scene& scene : {Scene{}, Scene{.gdi32 = false}}) {
        for (tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
            const std::string page = page_of(*run_scene(scene), language);
            for (const char* reference : {"http", "src=\"file", "href=", "url(", "@import", "<script", "<link"}) {
                EXPECT_EQ(page.find(reference), std::string::npos) << reference;
            }
            // One source: the picture's data.
            EXPECT_EQ(page.find("src="), page.find("src=\"data:image/png;base64,"));
            EXPECT_EQ(page.find("src=", page.find("src=") + 1), std::string::npos);
        }
    }
}

// Over random passwords, with the field on the screen showing the password's bytes as
// colours: the page is the same byte for byte as with another password of another length
// (nothing of the password reaches it, not even through the picture), and it holds none of
// the password's pieces of four characters or more.
TEST(PicturePageTest, NoPasswordNorAPieceOfOneIsOnThePage) {
    std::mt19937 random(20261226);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@:=_-.!#$%";
    const auto password_of = [&](std::size_t length) {
        std::string password;
        for (std::size_t i = 0; i < length; ++i) password += alphabet[random() % alphabet.size()];
        return password;
    };
    for (int round = 0; round < 25; ++round) {
        const std::string password = password_of(4 + random() % 20);
        std::string filler = password_of(1 + random() % 30);
        std::vector<std::string> pages;
        for (const std::string& typed : {password, filler}) {
            Scene scene;
            scene.overlay = round % 2 == 0;
            scene.input = kJoin + " +password " + typed;
            // The password field, at step 6's point of this window, shows the text's bytes.
            const int field_y = 70 + 4 + 19 + static_cast<int>(0.4083 * (577 - 70 - 8 - 19));
            const auto screen = [typed, field_y](int x, int y) {
                if (y < field_y - 6 || y > field_y + 6) return patterned_screen(x, y);
                const char c = typed[static_cast<std::size_t>(x) % typed.size()];
                return 0x00010101u * static_cast<unsigned char>(c);
            };
            const auto run = run_scene(scene, screen);
            ASSERT_TRUE(run->explanation.plan);
            ASSERT_EQ(run->image.kind, PictureKind::Captured);
            pages.push_back(page_of(*run, round % 3 == 0 ? tools::Language::Japanese : tools::Language::English));
        }
        EXPECT_EQ(pages[0], pages[1]) << "the page depends on the password " << password;
        for (std::size_t from = 0; from + 4 <= password.size(); ++from) {
            EXPECT_EQ(pages[0].find(password.substr(from, 4)), std::string::npos)
                << "a piece of " << password << " at " << from;
        }
    }
}

TEST(PicturePageTest, Base64IsTheStandardOne) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {{"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
                          {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
    for (const Case& c : cases) EXPECT_EQ(tools::base64(c.bytes), c.text) << c.text;
}

// The page's file is replaced whole, or left as it was when it cannot be written; no .new
// file is left either way.
TEST(PictureFileTest, IsReplacedWholeOrNotAtAll) {
    ScratchFolder folder;
    const std::string path = folder.write("points.html", "the page before");
    ASSERT_TRUE(write_whole_file(path, "the new page"));
    EXPECT_EQ(read_file(path), std::optional<std::string>("the new page"));
    EXPECT_FALSE(read_file(path + ".new"));
    const std::string elsewhere = folder.path() + "/no such folder/points.html";
    EXPECT_FALSE(write_whole_file(elsewhere, "a page"));
    EXPECT_FALSE(read_file(elsewhere + ".new"));
    // A folder in the file's place cannot be replaced: the .new file goes again.
    const std::string taken = folder.path() + "/taken";
    ASSERT_EQ(std::system(("mkdir '" + taken + "' && touch '" + taken + "/inside'").c_str()), 0);
    EXPECT_FALSE(write_whole_file(taken, "a page"));
    EXPECT_FALSE(read_file(taken + ".new"));
}

}  // namespace
}  // namespace korvel::explain
