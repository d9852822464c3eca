// Watching the game's screen before each click (SEQ_WATCH): the signature of a patch, the
// settings that turn it on, and the driver over scripted screens that change after set delays
// of the fake's Sleep time.
#include "quickjoin/screen_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "quickjoin/driver.h"
#include "platform/fake_platform.h"
#include "quickjoin/key_calls.h"
#include "settings/settings.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using testing::join_lines;
using testing::expect_backspace;
using Calls = std::vector<std::string>;
using Pixels = std::uint32_t[kPatchSize * kPatchSize];

constexpr WindowHandle kGame = 0x42;
constexpr std::uint32_t kPopup = 0x94000000;  // no caption: configured points are screen points
const WindowRect kGameRect = {0, 0, 800, 600};
const char* const kProbe = "SendMessageTimeoutA(0x42, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000)";
const char* const kRaise = "SetWindowPos(0x42, HWND_TOP, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS)";

// gdi32.dll sorts before winmm.dll in the fake's system folder: it is the first module.
const Calls kTimerTaken = {"LoadLibraryExA(winmm.dll, 0x800)", "GetProcAddress(0x71000000, timeBeginPeriod)",
                           "GetProcAddress(0x71000000, timeEndPeriod)", "timeBeginPeriod(1)"};
const Calls kCaptureOpened = {"LoadLibraryExA(gdi32.dll, 0x800)",
                              "GetProcAddress(0x70000000, CreateCompatibleDC)",
                              "GetProcAddress(0x70000000, CreateCompatibleBitmap)",
                              "GetProcAddress(0x70000000, SelectObject)",
                              "GetProcAddress(0x70000000, BitBlt)",
                              "GetProcAddress(0x70000000, GetDIBits)",
                              "GetProcAddress(0x70000000, DeleteObject)",
                              "GetProcAddress(0x70000000, DeleteDC)",
                              "GetDC(NULL)",
                              "CreateCompatibleDC(0xDC00)",
                              "CreateCompatibleBitmap(0xDC00, 16, 16)"};
const Calls kCaptureClosed = {"DeleteDC(0xDC01)", "DeleteObject(0xB101)", "ReleaseDC(NULL, 0xDC00)",
                              "FreeLibrary(0x70000000)"};
const Calls kTimerHandedBack = {"timeEndPeriod(1)", "FreeLibrary(0x71000000)"};

std::int32_t point_x(int step) { return 100 + 50 * step; }
std::int32_t point_y(int step) { return 200 + 20 * step; }

// What screen n paints: a pattern of its own (red steps of 40 between screens, green and blue
// following the position), so that no two screens match and no patch is of one colour.
std::uint32_t paint(int screen, int x, int y) {
    // Unsigned: the points reach the ends of the 32-bit range.
    const unsigned column = 4u * static_cast<unsigned>(x);
    const unsigned row = 4u * static_cast<unsigned>(y);
    return static_cast<std::uint32_t>(((screen * 40) & 0xFF) << 16) | (column & 0xFFu) << 8 | (row & 0xFFu);
}

ScreenSignature signature_at(int screen, std::int32_t x, std::int32_t y) {
    Pixels pixels;
    for (int row = 0; row < kPatchSize; ++row) {
        for (int column = 0; column < kPatchSize; ++column) {
            pixels[row * kPatchSize + column] = paint(screen, x - 8 + column, y - 8 + row);
        }
    }
    return signature_of(pixels);
}

// --- The signature --------------------------------------------------------------------------

TEST(ScreenSignatureTest, MeansOfAFourByFourGridInTextOfNinetySixDigits) {
    Pixels pixels;
    for (int i = 0; i < kPatchSize * kPatchSize; ++i) {
        const int x = i % kPatchSize;
        const int y = i / kPatchSize;
        // Each 4 x 4 cell: red by its column, green by its row, blue 0x10 or 0x20 in a check.
        pixels[i] = static_cast<std::uint32_t>((x / 4) * 0x40) << 16 | static_cast<std::uint32_t>((y / 4) * 0x11) << 8 |
                    ((x + y) % 2 ? 0x20u : 0x10u);
    }
    char text[kSignatureTextSize];
    signature_text(signature_of(pixels), text);
    EXPECT_EQ(std::string(text),
              "000018400018800018C00018"
              "001118401118801118C01118"
              "002218402218802218C02218"
              "003318403318803318C03318");
    ScreenSignature read;
    ASSERT_TRUE(parse_signature(text, read));
    EXPECT_EQ(std::memcmp(read.value, signature_of(pixels).value, kSignatureBytes), 0);
    EXPECT_FALSE(signature_is_plain(read));
}

TEST(ScreenSignatureTest, TextThatIsNotNinetySixHexDigitsIsNoSignature) {
    const std::string digits(96, 'a');
    ScreenSignature read;
    EXPECT_TRUE(parse_signature(digits.c_str(), read));
    EXPECT_TRUE(parse_signature((" \t" + digits + " ").c_str(), read));
    EXPECT_EQ(read.value[0], 0xAA);
    for (const std::string& bad : {digits.substr(1), digits + "0", digits.substr(1) + "g", std::string(),
                                   digits.substr(2) + " 0", "0x" + digits.substr(2)}) {
        EXPECT_FALSE(parse_signature(bad.c_str(), read)) << bad;
    }
}

TEST(ScreenSignatureTest, EveryValueWithinTheToleranceMatches) {
    ScreenSignature recorded;
    for (int i = 0; i < kSignatureBytes; ++i) recorded.value[i] = static_cast<std::uint8_t>(100 + i);
    ScreenSignature seen = recorded;
    EXPECT_TRUE(signatures_match(seen, recorded));
    seen.value[5] = static_cast<std::uint8_t>(recorded.value[5] + kSignatureTolerance);
    seen.value[6] = static_cast<std::uint8_t>(recorded.value[6] - kSignatureTolerance);
    EXPECT_TRUE(signatures_match(seen, recorded));
    seen.value[47] = static_cast<std::uint8_t>(recorded.value[47] + kSignatureTolerance + 1);
    EXPECT_FALSE(signatures_match(seen, recorded));
}

// One colour within the tolerance: every channel's cell means no further apart than it. The
// last cell (its 16 pixels) is painted apart from the rest of a patch of 0x405060.
TEST(ScreenSignatureTest, APatchOfOneColourWithinTheToleranceIsPlain) {
    struct Case {
        const char* name;
        std::uint32_t last_cell;
        bool plain;
    };
    const Case cases[] = {
        {"all one colour", 0x405060, true},
        {"red off by the tolerance", 0x405060 + (kSignatureTolerance << 16), true},
        {"red off by one more", 0x405060 + ((kSignatureTolerance + 1) << 16), false},
        {"green below by one more", 0x405060 - ((kSignatureTolerance + 1) << 8), false},
        {"blue off by the tolerance", 0x405060 + kSignatureTolerance, true},
        {"blue off by one more", 0x405060 + kSignatureTolerance + 1, false},
        {"black", 0x000000, false},
    };
    for (const Case& c : cases) {
        Pixels pixels;
        for (std::uint32_t& pixel : pixels) pixel = 0x405060;
        for (int row = 12; row < 16; ++row) {
            for (int column = 12; column < 16; ++column) pixels[row * kPatchSize + column] = c.last_cell;
        }
        EXPECT_EQ(signature_is_plain(signature_of(pixels)), c.plain) << c.name;
    }
    Pixels black = {};
    EXPECT_TRUE(signature_is_plain(signature_of(black)));
}

// A signed step of one colour is not watched: it waits its fixed pause. The others are.
TEST(ScreenSignatureTest, OnlyASignatureThatIsNotOfOneColourIsWatched) {
    QuickJoinSettings settings;
    Pixels patterned;
    for (int i = 0; i < kPatchSize * kPatchSize; ++i) patterned[i] = static_cast<std::uint32_t>(i * 0x010203);
    Pixels black = {};
    settings.signed_step[0] = true;
    settings.signature[0] = signature_of(patterned);
    settings.signed_step[1] = true;
    settings.signature[1] = signature_of(black);
    settings.signed_step[2] = false;
    settings.signature[2] = signature_of(patterned);
    EXPECT_TRUE(step_is_watched(settings, 0));
    EXPECT_FALSE(step_is_watched(settings, 1));
    EXPECT_FALSE(step_is_watched(settings, 2));
}

// --- The settings --------------------------------------------------------------------------

class WatchSettingsTest : public ::testing::Test {
protected:
    QuickJoinSettings read(const std::string& file) {
        platform.files[kPath] = file;
        QuickJoinSettings settings;
        read_quick_join_settings(platform, kPath, settings);
        platform.calls.clear();
        read_watch_settings(platform, kPath, settings);
        return settings;
    }
    Calls keys_read() const {
        Calls keys;
        for (const std::string& call : platform.only({"GetPrivateProfileStringA"})) {
            keys.push_back(call.substr(std::strlen("GetPrivateProfileStringA("),
                                       call.find(", \"\"") - std::strlen("GetPrivateProfileStringA(")));
        }
        return keys;
    }
    static constexpr const char* kPath = "C:\\Games\\Game\\korvel.ini";
    FakePlatform platform;
};

TEST_F(WatchSettingsTest, WatchModeThenEachStepsSignatureFromThePointsSection) {
    const std::string signature(96, '7');
    const QuickJoinSettings settings =
        read("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=500\nSEQ_WATCH=2\nSEQ_NAME=P\n[P]\nSEQ00_SIG=" + signature +
             "\nSEQ03_SIG= " + signature + " \nSEQ05_SIG=" + signature.substr(1) + "\nSEQ07_SIG=\"" + signature +
             "\"\n");
    EXPECT_EQ(settings.watch, kWatchStrict);
    const bool expected[kStepCount] = {true, false, false, true, false, false, false, true};
    for (int step = 0; step < kStepCount; ++step) EXPECT_EQ(settings.signed_step[step], expected[step]) << step;
    EXPECT_EQ(settings.signature[3].value[47], 0x77);
    Calls expected_keys = {"QUICK_JOIN, SEQ_WATCH"};
    for (int step = 0; step < kStepCount; ++step) expected_keys.push_back("P, SEQ0" + std::to_string(step) + "_SIG");
    EXPECT_EQ(keys_read(), expected_keys);
}

TEST_F(WatchSettingsTest, NothingIsReadWhereWatchingCannotWait) {
    const std::string points = "SEQ_NAME=P\n[P]\nSEQ00_SIG=" + std::string(96, '7') + "\n";
    for (const std::string& quick_join : {std::string("QUICK_JOIN=0\nSEQ_INTERVAL=500\nSEQ_WATCH=1\n"),
                                          std::string("QUICK_JOIN=1\nSEQ_INTERVAL=0\nSEQ_WATCH=1\n"),
                                          std::string("QUICK_JOIN=1\nSEQ_INTERVAL=500\nSEQ_AUTO_CALC=1\nSEQ_WATCH=1\n")}) {
        platform = FakePlatform{};
        const QuickJoinSettings settings = read("[QUICK_JOIN]\n" + quick_join + points);
        EXPECT_EQ(settings.watch, kWatchOff) << quick_join;
        EXPECT_FALSE(settings.signed_step[0]) << quick_join;
        EXPECT_TRUE(keys_read().empty()) << quick_join;
    }
}

TEST_F(WatchSettingsTest, AnyOtherWatchValueIsOffAndNoSignatureIsRead) {
    for (const char* value : {"", "0", "3", "-1", "yes", "1x"}) {
        platform = FakePlatform{};
        const QuickJoinSettings settings = read(std::string("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=500\nSEQ_WATCH=") +
                                                value + "\nSEQ_NAME=P\n[P]\nSEQ00_SIG=" + std::string(96, '7') + "\n");
        // "1x" reads as 1, as every number of the file does.
        EXPECT_EQ(settings.watch, std::string(value) == "1x" ? kWatchUntilInterval : kWatchOff) << value;
        EXPECT_EQ(keys_read().size(), std::string(value) == "1x" ? 9u : 1u) << value;
    }
}

// --- The driver over scripted screens ---------------------------------------------------------

// A scene of eight screens: screen n appears delays[n] ms of sleeping after the click of step
// n - 1 (screen 0 that long after the start), and stays until the next appears. A step whose
// delay is kNever never gets its screen.
constexpr std::int64_t kNever = -1;

class WatchDriverTest : public ::testing::Test {
protected:
    WatchDriverTest() {
        start_again();
        settings.enabled = 1;
        settings.step_interval = 1000;
        settings.watch = kWatchUntilInterval;
        for (int step = 0; step < kStepCount; ++step) {
            settings.point_x[step] = point_x(step);
            settings.point_y[step] = point_y(step);
            settings.signed_step[step] = true;
            settings.signature[step] = signature_at(step, point_x(step), point_y(step));
        }
    }

    // A fresh desktop with the game alone on it, in front, and nothing yet noted: for a case of
    // a table to start from.
    void start_again() {
        platform = FakePlatform{};
        platform.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
        platform.windows = {{kGame, "BF2 (stand-in 0.0.1)", kPopup, kGameRect, true}};
        platform.foreground = kGame;
        observer = Observer{};
        moved_at.clear();
        pressed_at.clear();
        released_at.clear();
    }

    // Scripts the screens, and notes the time of every press.
    void script(const std::vector<std::int64_t>& delays) {
        delays_ = delays;
        platform.screen = [this](int x, int y, std::uint64_t slept) { return paint(screen_at(slept), x, y); };
        // The pointer goes to each point twice: to rest there, and right before the press.
        for (int nth = 1; nth <= 2 * kStepCount; nth += 2) {
            platform.after_call("SetCursorPos", nth, [this] { moved_at.push_back(platform.slept); });
        }
        for (int nth = 1; nth <= 2 * kStepCount; ++nth) {
            platform.after_call("mouse_event", nth, [this, nth] {
                (nth % 2 ? pressed_at : released_at).push_back(platform.slept);
            });
        }
    }
    // The screen shown at that time: the last one that has appeared (-1: none yet).
    int screen_at(std::uint64_t slept) const {
        int shown = -1;
        for (int screen = 0; screen < kStepCount; ++screen) {
            const std::int64_t since = screen == 0 ? 0 : screen - 1 < static_cast<int>(released_at.size())
                                                             ? static_cast<std::int64_t>(released_at[screen - 1])
                                                             : kNever;
            if (since == kNever) break;
            if (delays_[screen] == kNever) continue;
            if (static_cast<std::int64_t>(slept) < since + delays_[screen]) break;
            shown = screen;
        }
        return shown;
    }
    std::uint64_t appeared_at(int screen) const {
        return (screen == 0 ? 0 : released_at[screen - 1]) + static_cast<std::uint64_t>(delays_[screen]);
    }

    struct Observer : QuickJoinObserver {
        void step_ended(const StepReport& report) override { ends.push_back(report.end); }
        std::vector<StepEnd> ends;
    };

    void drive() { drive_quick_join(platform, kGame, settings, options, &observer); }

    FakePlatform platform;
    QuickJoinSettings settings;
    OptionTable options;
    Observer observer;
    std::vector<std::int64_t> delays_;
    std::vector<std::uint64_t> moved_at;
    std::vector<std::uint64_t> pressed_at;
    std::vector<std::uint64_t> released_at;
};

// One look at the patch around a point.
void expect_look(Calls& calls, int step) {
    calls.push_back("SelectObject(0xDC01, 0xB101)");
    calls.push_back("BitBlt(0xDC01, 0, 0, 16, 16, 0xDC00, " + std::to_string(point_x(step) - 8) + ", " +
                    std::to_string(point_y(step) - 8) + ", SRCCOPY)");
    calls.push_back("SelectObject(0xDC01, 0xB100)");
    calls.push_back("GetDIBits(0xDC01, 0xB101, 0, 16)");
}

void expect_press(Calls& calls, int step) {
    calls.push_back(kProbe);
    calls.push_back("GetWindowRect(0x42)");  // still where the points were planned
    const std::string point = std::to_string(point_x(step)) + ", " + std::to_string(point_y(step));
    calls.push_back("WindowFromPoint(" + point + ")");
    calls.push_back("GetAncestor(0x42, GA_ROOT)");
    calls.push_back("SetCursorPos(" + point + ")");
    calls.push_back("mouse_event(LEFTDOWN)");
    calls.push_back("Sleep(100)");
    calls.push_back("mouse_event(LEFTUP)");
    if (step >= 4 && step <= 6) {  // nothing to type: the field is emptied
        calls.push_back("WindowFromPoint(" + point + ")");
        calls.push_back("GetAncestor(0x42, GA_ROOT)");
        testing::expect_typing_begins(calls);
        for (int i = 0; i < 30; ++i) expect_backspace(calls);
    }
}

TEST_F(WatchDriverTest, WholeCallSequenceOfAWatchedJoin) {
    settings.step_interval = 100;
    // Every screen is there at once but step 2's, 40 ms after the click before it.
    script({0, 0, 40, 0, 0, 0, 0, 0});
    drive();
    Calls expected = kTimerTaken;
    expected.insert(expected.end(), kCaptureOpened.begin(), kCaptureOpened.end());
    for (const char* call : {kProbe, "ShowWindowAsync(0x42, SW_RESTORE)", "SetForegroundWindow(0x42)", kRaise, kProbe,
                             "GetForegroundWindow()", "GetWindowRect(0x42)", "Sleep(30)", "GetWindowRect(0x42)",
                             "GetWindowLongA(0x42, GWL_STYLE)"}) {
        expected.push_back(call);
    }
    for (int step = 0; step < kStepCount; ++step) {
        expected.push_back("GetForegroundWindow()");
        expected.push_back("SetCursorPos(" + std::to_string(point_x(step)) + ", " + std::to_string(point_y(step)) + ")");
        if (step == 2) {
            // Seen at the fourth look, 45 ms in; the pointer rests 5 ms more.
            for (int look = 0; look < 3; ++look) {
                expect_look(expected, step);
                expected.push_back("Sleep(15)");
            }
            expect_look(expected, step);
            expected.push_back("Sleep(5)");
        } else {
            expect_look(expected, step);
            expected.push_back("Sleep(50)");
        }
        expect_press(expected, step);
        // No pause after the first click: the second step watches through it.
    }
    expected.insert(expected.end(), kCaptureClosed.begin(), kCaptureClosed.end());
    expected.insert(expected.end(), kTimerHandedBack.begin(), kTimerHandedBack.end());
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
    EXPECT_EQ(platform.gdi_objects, 0);
    EXPECT_TRUE(platform.loaded.empty());
}

TEST_F(WatchDriverTest, EachClickFollowsItsScreenWithinOneLook) {
    const std::vector<std::int64_t> delays = {80, 900, 150, 300, 120, 450, 90, 600};
    script(delays);
    drive();
    ASSERT_EQ(pressed_at.size(), 8u);
    for (int step = 0; step < kStepCount; ++step) {
        const std::uint64_t appeared = appeared_at(step);
        EXPECT_GE(pressed_at[step], appeared) << step;
        // Within one look of the screen, or, for a screen that came while the field before was
        // typed into, once the pointer has rested on the point.
        EXPECT_LT(pressed_at[step], std::max(appeared + kWatchPoll, moved_at[step] + kPointerRest + 1)) << step;
    }
    // The pauses are the screens' own delays, each rounded up to a look, and the holds.
    std::uint64_t delays_sum = 0;
    for (std::int64_t delay : delays) delays_sum += static_cast<std::uint64_t>(delay);
    EXPECT_LT(released_at.back(), delays_sum + 8 * kWatchPoll + 8 * 100 + 90 * 20);
    EXPECT_EQ(observer.ends, std::vector<StepEnd>(8, StepEnd::Done));
}

// A step whose signature is of one colour tells nothing: a screen of that colour (black, as a
// loading screen is) would match it at once. That step is not watched: it waits its fixed
// pause, strictly watching or not, while the others still click once their screens are there.
TEST_F(WatchDriverTest, AStepWithASignatureOfOneColourWaitsItsFixedPause) {
    for (const std::int32_t mode : {kWatchUntilInterval, kWatchStrict}) {
        start_again();
        settings.watch = mode;
        Pixels black = {};
        settings.signature[3] = signature_of(black);
        // Every screen is there 10 ms after the click before it; around step 3's point the
        // screen is black from the start.
        script({10, 10, 10, 10, 10, 10, 10, 10});
        const auto painted = platform.screen;
        platform.screen = [painted](int x, int y, std::uint64_t slept) {
            const bool near_step_3 = x >= point_x(3) - 8 && x < point_x(3) + 8 && y >= point_y(3) - 8 && y < point_y(3) + 8;
            return near_step_3 ? 0u : painted(x, y, slept);
        };
        drive();
        ASSERT_EQ(pressed_at.size(), 8u) << mode;
        EXPECT_EQ(observer.ends, std::vector<StepEnd>(8, StepEnd::Done)) << mode;
        // Step 3's click comes the whole interval after the release before it; step 2's within
        // a look of its screen.
        EXPECT_GE(pressed_at[3] - released_at[2], 1000u) << mode;
        EXPECT_LT(pressed_at[2] - released_at[1], 10u + kWatchPoll + kPointerRest) << mode;
    }
}

TEST_F(WatchDriverTest, AScreenThatNeverComesEndsAtTheIntervalOrStrictlyEndsTheJoin) {
    struct Case {
        std::int32_t mode;
        std::size_t clicks;
        std::vector<StepEnd> ends;
    };
    std::vector<StepEnd> done_then_not_seen(3, StepEnd::Done);
    done_then_not_seen.push_back(StepEnd::ScreenNotSeen);
    for (const Case& c : {Case{kWatchUntilInterval, 8, std::vector<StepEnd>(8, StepEnd::Done)},
                          Case{kWatchStrict, 3, done_then_not_seen}}) {
        start_again();
        settings.watch = c.mode;
        script({0, 0, 0, kNever, 0, 0, 0, 0});
        drive();
        EXPECT_EQ(pressed_at.size(), c.clicks) << c.mode;
        EXPECT_EQ(observer.ends, c.ends) << c.mode;
        if (c.mode == kWatchUntilInterval) {
            // Step 3 waited its whole interval, looking every 15 ms, and then clicked.
            EXPECT_EQ(pressed_at[3] - released_at[2], 1000u);
        }
        EXPECT_EQ(platform.gdi_objects, 0) << c.mode;
        EXPECT_TRUE(platform.loaded.empty()) << c.mode;
    }
}

// A point at either end of the 32-bit range (a configured point plus a far window's offset is
// held there) is looked at with the patch's edge held to the range too, and the look reads
// black where the patch leaves it; the point lies off the game window, so the join ends there.
TEST_F(WatchDriverTest, APointAtTheEndOfTheCoordinateRangeIsLookedAtWithoutWrappingAround) {
    struct Case {
        std::int32_t point;
        std::string edge;
    };
    for (const Case& c : {Case{INT32_MIN, "-2147483648"}, Case{INT32_MAX, "2147483639"}}) {
        start_again();
        settings.point_x[0] = settings.point_y[0] = c.point;
        script({0, 0, 0, 0, 0, 0, 0, 0});
        drive();
        const Calls looks = platform.only({"BitBlt"});
        ASSERT_FALSE(looks.empty()) << c.point;
        EXPECT_EQ(looks.front(), "BitBlt(0xDC01, 0, 0, 16, 16, 0xDC00, " + c.edge + ", " + c.edge + ", SRCCOPY)");
        EXPECT_EQ(platform.count("mouse_event"), 0) << c.point;
        EXPECT_EQ(observer.ends, std::vector<StepEnd>{StepEnd::PointCovered}) << c.point;
        EXPECT_EQ(platform.gdi_objects, 0) << c.point;
    }
}

// A screen that capture cannot read (black in a full-screen mode) never matches: each step waits
// its interval and clicks, as without watching; strictly, the join ends before the first click.
TEST_F(WatchDriverTest, AllBlackCapturesWaitTheIntervalsOrStopStrictly) {
    drive();  // no screen scripted: every capture is black
    EXPECT_EQ(platform.count("mouse_event"), 16);
    std::uint64_t pauses = 0;
    for (const std::string& call : platform.only({"Sleep"})) {
        const unsigned milliseconds = static_cast<unsigned>(std::stoul(call.substr(6)));
        if (milliseconds != 100 && milliseconds != 20 && milliseconds != 30) pauses += milliseconds;
    }
    // Eight intervals and the one after the first click (the holds, the keys' pauses and the
    // window's settling left out).
    EXPECT_EQ(pauses, 9u * 1000);

    start_again();
    settings.watch = kWatchStrict;
    drive();
    EXPECT_EQ(platform.count("mouse_event"), 0);
    EXPECT_EQ(observer.ends, std::vector<StepEnd>{StepEnd::ScreenNotSeen});
    EXPECT_EQ(platform.count("SetCursorPos"), 1);
}

// Without SEQ_WATCH, or without signatures, or with an interval of 0, the recorded calls are
// exactly those of a join that knows nothing of watching; so is a join whose capture cannot be
// had, but for the attempt to load gdi32.dll.
TEST_F(WatchDriverTest, UnwatchedJoinsMakeTheCallsOfToday) {
    const auto run = [&](const std::function<void(QuickJoinSettings&, FakePlatform&)>& change) {
        FakePlatform scene;
        scene.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
        scene.windows = {{kGame, "BF2 (stand-in 0.0.1)", kPopup, kGameRect, true}};
        scene.foreground = kGame;
        QuickJoinSettings changed = settings;
        change(changed, scene);
        drive_quick_join(scene, kGame, changed, options);
        return scene.calls;
    };
    const Calls today = run([](QuickJoinSettings& s, FakePlatform&) {
        s.watch = kWatchOff;
        for (bool& signed_step : s.signed_step) signed_step = false;
    });
    EXPECT_EQ(today, run([](QuickJoinSettings& s, FakePlatform&) { s.watch = kWatchOff; }));
    EXPECT_EQ(today, run([](QuickJoinSettings& s, FakePlatform&) {
                  for (bool& signed_step : s.signed_step) signed_step = false;
              }));
    Calls at_zero = run([](QuickJoinSettings& s, FakePlatform&) { s.step_interval = 0; });
    EXPECT_EQ(at_zero, run([](QuickJoinSettings& s, FakePlatform&) {
                  s.step_interval = 0;
                  s.watch = kWatchOff;
              }));
    for (std::int32_t mode : {kWatchUntilInterval, kWatchStrict}) {
        Calls without_gdi = run([mode](QuickJoinSettings& s, FakePlatform& p) {
            s.watch = mode;
            p.system_modules.erase("gdi32.dll");
        });
        // The attempt, and the question why it failed (a Windows without the flag would be
        // given the full path).
        const auto load = std::find(without_gdi.begin(), without_gdi.end(), "LoadLibraryExA(gdi32.dll, 0x800)");
        ASSERT_NE(load, without_gdi.end()) << mode;
        ASSERT_EQ(*(load + 1), "GetLastError()") << mode;
        without_gdi.erase(load, load + 2);
        // winmm.dll is the first module then, as in today's joins.
        Calls today_alone = run([](QuickJoinSettings& s, FakePlatform& p) {
            s.watch = kWatchOff;
            p.system_modules.erase("gdi32.dll");
        });
        EXPECT_EQ(join_lines(without_gdi), join_lines(today_alone)) << mode;
    }
}

// Every capture call failed once, and from then on: the join still clicks every step (or, strictly,
// ends at a step it cannot see), and everything taken is handed back.
TEST_F(WatchDriverTest, FailingCaptureCallsLeaveNothingBehind) {
    for (const char* name : {"LoadLibraryExA", "GetProcAddress", "GetDC", "CreateCompatibleDC",
                             "CreateCompatibleBitmap", "SelectObject", "BitBlt", "GetDIBits", "DeleteObject",
                             "DeleteDC", "ReleaseDC"}) {
        for (bool from_then_on : {false, true}) {
            for (std::int32_t mode : {kWatchUntilInterval, kWatchStrict}) {
                FakePlatform scene;
                scene.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
                scene.windows = {{kGame, "BF2 (stand-in 0.0.1)", kPopup, kGameRect, true}};
                scene.foreground = kGame;
                scene.screen = [](int x, int y, std::uint64_t) {
                    for (int step = 0; step < kStepCount; ++step) {
                        if (x >= point_x(step) - 8 && x < point_x(step) + 8 && y >= point_y(step) - 8 &&
                            y < point_y(step) + 8) {
                            return paint(step, x, y);
                        }
                    }
                    return 0u;
                };
                // gdi32.dll's first use: winmm.dll's own load and lookups come before.
                const std::string failed = name;
                scene.fail_call(name, failed == "LoadLibraryExA" ? 2 : failed == "GetProcAddress" ? 3 : 1,
                                from_then_on);
                QuickJoinSettings watched = settings;
                watched.watch = mode;
                Observer seen;
                drive_quick_join(scene, kGame, watched, options, &seen);
                const std::string what = failed + (from_then_on ? " from then on" : " once") +
                                         (mode == kWatchStrict ? ", strict" : "");
                ASSERT_FALSE(seen.ends.empty()) << what;
                if (mode == kWatchUntilInterval || seen.ends.back() != StepEnd::ScreenNotSeen) {
                    EXPECT_EQ(seen.ends, std::vector<StepEnd>(8, StepEnd::Done)) << what;
                }
                // What a failed DeleteObject, DeleteDC or ReleaseDC did not give back stays taken.
                const bool leak_expected = failed == "DeleteObject" || failed == "DeleteDC" || failed == "ReleaseDC";
                if (!leak_expected) EXPECT_EQ(scene.gdi_objects, 0) << what;
                EXPECT_EQ(scene.loaded.count(0x70000000), 0u) << what;
            }
        }
    }
}

}  // namespace
}  // namespace korvel
