// korvel-calibrate.exe under Wine, with the stand-in game's window open: eight presses are
// injected from this process at known screen points while it records; every press reaches
// the game window; with --write korvel.ini gets exactly the calibration's own keys, every
// other line kept byte for byte; with --picture its page carries each press where it was made
// beside the automatic point it printed, over a PNG of the window's size; and then the real
// korvel.exe's quick join against the same window clicks exactly those screen points. For a
// window with a caption at an offset and for one without a caption. Then the ways it gives
// up, each with nothing written.
//
// These cases put a game window on the desktop and drive the pointer and the keyboard, so
// they run one at a time in a desktop seat of their own (the desktop cases in CMakeLists.txt).
#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/page_picture.h"
#include "common/printable.h"
#include "common/text_lines.h"
#include "common/us_mistyped.h"
#include "console_program.h"
#include "game_window.h"
#include "player_input.h"
#include "scene.h"
#include "tools_shared/console_text.h"
#include "x_keyboard.h"

namespace korvel::e2e {
namespace {

// The new files of korvel-calibrate's runs beside path (path + "." + eight hex digits +
// ".korvel-new"), as full paths.
std::vector<std::string> new_files_beside(const std::string& path) {
    std::vector<std::string> found;
    const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((path + ".*.korvel-new").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        found.push_back(folder + entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

using korvel::testing::printable;

constexpr unsigned long kStepTimeoutMs = 10000;

struct Point {
    long x = 0;
    long y = 0;
};

void press_at(const Point& point) { player_press(point.x, point.y); }

void press_key(BYTE key) {
    keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)), 0, 0);
    keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)), KEYEVENTF_KEYUP, 0);
}

// korvel.ini as the profile writer itself writes files (CR LF, no blank lines, no blanks
// around '='), with comments and other sections.
const char* kSettings =
    "; korvel.ini of the calibration test\r\n"
    "[USER_INFO]\r\n"
    "USER_NAME=Rookie\r\n"
    "; the player's own note\r\n"
    "[QUICK_JOIN]\r\n"
    "QUICK_JOIN=1\r\n"
    "SEQ_AUTO_CALC=1\r\n"
    "SEQ_INTERVAL=0\r\n"
    "KEY_LAYOUT=JIS\r\n"
    "; points of another screen\r\n"
    "[SEQ_1024x768]\r\n"
    "SEQ00_X=5\r\n"
    "SEQ00_Y=6\r\n"
    "[Other]\r\n"
    "A=1\r\n";

// What the calibration makes of it: its own keys changed and added (a new key after the last key
// of its section, above the comment on the next one), nothing else.
std::string calibrated_settings(const std::string& section, const std::array<Point, 8>& numbers) {
    std::string text = kSettings;
    text.replace(text.find("SEQ_AUTO_CALC=1"), 15, "SEQ_AUTO_CALC=0");
    text.insert(text.find("; points of another screen"), "SEQ_NAME=" + section + "\r\n");
    text += "[" + section + "]\r\n";
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%ld\r\nSEQ%02d_Y=%ld\r\n", step, numbers[step].x, step,
                      numbers[step].y);
        text += line;
    }
    return text;
}

std::string step_line(int step) { return "Step " + std::to_string(step) + " (click "; }

std::vector<std::string> presses_of(const std::vector<RecordedEvent>& events, const char* kind) {
    return texts(only(events, {kind}));
}

// What korvel-calibrate's page should carry: each step pressed at presses[step] beside the
// automatic point its output names for the step ("step N: pressed (X, Y), automatic (X, Y)"
// in English, "ステップ N: クリック (X, Y)、自動計算 (X, Y)" in Japanese).
std::vector<korvel::testing::PagePress> printed_presses(const std::string& output, const std::array<Point, 8>& presses,
                                                        bool ja = false) {
    std::vector<korvel::testing::PagePress> expected;
    const std::regex line(ja ? "ステップ ([0-7]): クリック \\((-?[0-9]+), (-?[0-9]+)\\)、自動計算 \\((-?[0-9]+), (-?[0-9]+)\\)"
                             : "step ([0-7]): pressed \\((-?[0-9]+), (-?[0-9]+)\\), automatic \\((-?[0-9]+), (-?[0-9]+)\\)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
        const int step = std::stoi((*it)[1]);
        if (step != static_cast<int>(expected.size())) return {};
        expected.push_back({step, std::stol((*it)[4]), std::stol((*it)[5]), presses[step].x, presses[step].y});
    }
    return expected;
}

// --- The round trip -------------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::string style;
    int left, top, width, height;
    bool caption;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class CalibrateRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CalibrateRoundTrip, KorvelClicksWhereThePlayerPressed) {
    const RoundTripCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));

    GameWindowOptions options;
    options.style = c.style;
    options.left = c.left;
    options.top = c.top;
    options.width = c.width;
    options.height = c.height;
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
        << game.record();
    const ReadyWindow& ready = game.ready();
    ASSERT_EQ((ready.style & 0x00C00000u) != 0, c.caption) << game.record();

    // The picture as korvel estimates it, from the metrics the stand-in read.
    const long origin_x = c.caption ? ready.rect.left + ready.frame_x : 0;
    const long origin_y = c.caption ? ready.rect.top + ready.frame_y + ready.caption : 0;
    const long width = ready.rect.right - ready.rect.left - (c.caption ? 2 * ready.frame_x : 0);
    const long height = ready.rect.bottom - ready.rect.top - (c.caption ? 2 * ready.frame_y + ready.caption : 0);
    const std::string section = "SEQ_" + std::to_string(width) + "x" + std::to_string(height);
    // Where the player presses: inside the picture, at points relative to its corner.
    const std::array<Point, 8> relative = {Point{10, 10},   Point{120, 12},  Point{240, 30},  Point{30, 350},
                                           Point{500, 200}, Point{500, 230}, Point{500, 260}, Point{450, 300}};
    std::array<Point, 8> screen = relative;
    const long corner_x = c.caption ? origin_x : ready.rect.left;
    const long corner_y = c.caption ? origin_y : ready.rect.top;
    for (Point& point : screen) {
        point.x += corner_x;
        point.y += corner_y;
    }
    // korvel.ini's numbers: from the picture's corner with a caption, screen points without.
    std::array<Point, 8> numbers = screen;
    for (Point& point : numbers) {
        point.x -= origin_x;
        point.y -= origin_y;
    }

    ConsoleProgram calibrate;
    const std::string page_path = scene.root() + "presses.html";
    ASSERT_TRUE(calibrate.start("\"" + scene.game_folder() + "korvel-calibrate.exe\" --write --picture \"" +
                                    page_path + "\"",
                                scene.root() + "calibrate-out.txt", scene.root() + "calibrate-err.txt"));
    ASSERT_TRUE(calibrate.wait_for_output("Step 0: click the multiplayer entry", kStepTimeoutMs))
        << calibrate.output() << calibrate.errors();
    for (int step = 0; step < 8; ++step) {
        press_at(screen[step]);
        ASSERT_TRUE(calibrate.wait_for_output(step_line(step), kStepTimeoutMs))
            << "step " << step << "\n" << calibrate.output() << calibrate.errors();
    }
    EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 0u) << calibrate.output() << calibrate.errors();
    EXPECT_EQ(calibrate.errors(), "");
    const std::string output = calibrate.output();
    for (int step = 0; step < 8; ++step) {
        char line[128];
        std::snprintf(line, sizeof line, "Step %d (click %d of 8) at (%ld, %ld): SEQ%02d_X=%ld SEQ%02d_Y=%ld; ", step,
                      step + 1, screen[step].x, screen[step].y, step, numbers[step].x, step, numbers[step].y);
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
    // What korvel does after a step ends its line, each kind a whole sentence.
    for (const char* after : {"; korvel then waits SEQ_INTERVAL 1 more time.\n", "; korvel then goes on to the next click.\n",
                              "; korvel then empties the field and types the port (+port, or the one in +joinServer).\n",
                              "; the last click: korvel is done.\n"}) {
        EXPECT_NE(output.find(after), std::string::npos) << after << "\n" << output;
    }
    EXPECT_NE(output.find("How far each press lies from the point SEQ_AUTO_CALC=1 would click"), std::string::npos);
    EXPECT_EQ(printable(read_file(scene.game_folder() + "korvel.ini"), 2000),
              printable(calibrated_settings(section, numbers), 2000));

    // The page: each press where it was made, beside the automatic point printed for it, over
    // the window's picture at its size.
    EXPECT_NE(output.find("The page with your presses is written to this file:\n  " + page_path + "\n"), std::string::npos)
        << output;
    const std::string page = read_file(page_path);
    const std::vector<korvel::testing::PagePress> expected_page = printed_presses(output, screen);
    ASSERT_EQ(expected_page.size(), 8u) << output;
    EXPECT_EQ(korvel::testing::page_presses(page), expected_page);
    const korvel::testing::PagePicture picture = korvel::testing::page_picture(page);
    EXPECT_EQ(picture.width, ready.rect.right - ready.rect.left);
    EXPECT_EQ(picture.height, ready.rect.bottom - ready.rect.top);

    // Every press reached the game window, where it was made.
    std::vector<std::string> expected_hits;
    std::vector<std::string> expected_presses;
    for (const Point& point : screen) {
        expected_hits.push_back("hit " + std::to_string(point.x) + " " + std::to_string(point.y) + " 1");
        expected_presses.push_back("press " + std::to_string(point.x) + " " + std::to_string(point.y) + " 1");
    }
    EXPECT_EQ(presses_of(game.events(), "hit"), expected_hits) << game.record();

    // korvel's quick join with the file as written clicks the very same screen points.
    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" +joinServer 10.0.0.5 +port 16567",
                                        scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u);
    ASSERT_TRUE(game.close(10000)) << game.record();
    std::vector<std::string> twice = expected_presses;
    twice.insert(twice.end(), expected_presses.begin(), expected_presses.end());
    EXPECT_EQ(presses_of(game.events(), "press"), twice) << game.record();
    std::vector<std::string> hits_twice = expected_hits;
    hits_twice.insert(hits_twice.end(), expected_hits.begin(), expected_hits.end());
    EXPECT_EQ(presses_of(game.events(), "hit"), hits_twice) << game.record();
}

INSTANTIATE_TEST_SUITE_P(Calibrate, CalibrateRoundTrip,
                         ::testing::Values(RoundTripCase{"CaptionedAtAnOffset", "00CF0000", 120, 70, 808, 627, true},
                                           RoundTripCase{"Captionless", "80000000", 0, 0, 800, 600, false},
                                           RoundTripCase{"CaptionlessAwayFromTheOrigin", "80000000", 150, 100, 800,
                                                         600, false}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             return std::string(info.param.name);
                         });

// --- The road without --write: the printed lines put in by hand -------------------------

// How the tool's words read in one language, as far as a player follows them here: the
// prompts, and the two ways the printed instructions say their lines go into korvel.ini.
struct PasteRoadCase {
    const char* name;
    const char* language;      // --lang
    const char* first_prompt;  // how the prompt of step 0 begins
    const char* step_before;   // a recorded step's line: this, the step, step_after
    const char* step_after;
    // An instruction that names a section [NAME] in which these lines are to replace the key
    // lines of the same keys (and be added below its header where missing) holds one of these.
    std::vector<std::string> replace_words;
    // One that names a section to be added at the end of the file, the lines below its header.
    std::vector<std::string> add_at_end_words;
    const char* own_lines_only;  // what --write says when Wine's writer would rewrite the file
};

void PrintTo(const PasteRoadCase& c, std::ostream* out) { *out << c.name; }

bool has_any(const std::string& text, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (text.find(word) != std::string::npos) return true;
    }
    return false;
}

// One numbered instruction of the printed block: its words (up to the blank line after
// them), the section it names and the lines below it (up to the next blank line).
struct Instruction {
    std::string words;
    std::string section;
    std::vector<std::string> lines;
};

std::vector<Instruction> instructions_of(const std::string& output) {
    std::vector<Instruction> found;
    const std::vector<std::string> lines = korvel::testing::text_lines(output);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() < 3 || line[0] < '1' || line[0] > '9' || line.compare(1, 2, ". ") != 0) continue;
        Instruction instruction;
        for (; i < lines.size() && !lines[i].empty(); ++i) instruction.words += lines[i] + "\n";
        const std::size_t open = instruction.words.find('[');
        const std::size_t close = instruction.words.find(']', open);
        if (open != std::string::npos && close != std::string::npos) {
            instruction.section = instruction.words.substr(open + 1, close - open - 1);
        }
        for (++i; i < lines.size() && !lines[i].empty(); ++i) instruction.lines.push_back(lines[i]);
        found.push_back(instruction);
    }
    return found;
}

// The file's lines with their line ends split off, and the line end it uses.
struct FileLines {
    std::vector<std::string> lines;
    std::string end = "\n";
};

FileLines file_lines(const std::string& file) {
    FileLines result;
    if (file.find("\r\n") != std::string::npos) result.end = "\r\n";
    for (std::string line : korvel::testing::text_lines(file)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result.lines.push_back(line);
    }
    return result;
}

std::string key_of(const std::string& line) { return line.substr(0, line.find('=')); }

// korvel.ini with the printed lines put in as the instructions say, the way a player with an
// editor does it; a failure names an instruction that cannot be followed.
std::string put_in_by_hand(const std::string& file, const std::string& output, const PasteRoadCase& words) {
    FileLines text = file_lines(file);
    const std::vector<Instruction> instructions = instructions_of(output);
    EXPECT_EQ(instructions.size(), 2u) << output;
    for (const Instruction& instruction : instructions) {
        EXPECT_FALSE(instruction.section.empty()) << instruction.words;
        EXPECT_FALSE(instruction.lines.empty()) << instruction.words;
        for (const std::string& line : instruction.lines) {
            EXPECT_TRUE(line.find('=') != std::string::npos && line[0] != '[') << "not a key line: " << line;
        }
        const std::string header = "[" + instruction.section + "]";
        if (has_any(instruction.words, words.add_at_end_words)) {
            text.lines.push_back(header);
            text.lines.insert(text.lines.end(), instruction.lines.begin(), instruction.lines.end());
            continue;
        }
        if (!has_any(instruction.words, words.replace_words)) {
            ADD_FAILURE() << "an instruction that says neither to replace nor to add: " << instruction.words;
            continue;
        }
        const auto at = std::find(text.lines.begin(), text.lines.end(), header);
        if (at == text.lines.end()) {
            ADD_FAILURE() << "the file has no section " << header << " to put the lines in";
            continue;
        }
        const std::size_t start = static_cast<std::size_t>(at - text.lines.begin());
        for (const std::string& line : instruction.lines) {
            std::size_t end = start + 1;
            while (end < text.lines.size() && (text.lines[end].empty() || text.lines[end][0] != '[')) ++end;
            bool replaced = false;
            for (std::size_t n = start + 1; n < end && !replaced; ++n) {
                if (text.lines[n].find('=') != std::string::npos && key_of(text.lines[n]) == key_of(line)) {
                    text.lines[n] = line;
                    replaced = true;
                }
            }
            if (!replaced) text.lines.insert(text.lines.begin() + static_cast<long>(start) + 1, line);
        }
    }
    std::string pasted;
    for (const std::string& line : text.lines) pasted += line + text.end;
    return pasted;
}

// Whether a line is one of the calibration's own: its keys in [QUICK_JOIN] and in the points'
// section (the points and their screen signatures).
bool is_own_line(const std::string& section, const std::string& line, const std::string& points) {
    const std::string key = key_of(line);
    if (line.find('=') == std::string::npos) return false;
    if (section == "QUICK_JOIN") return key == "SEQ_AUTO_CALC" || key == "SEQ_NAME";
    return section == points && key.size() >= 7 && key.compare(0, 3, "SEQ") == 0 &&
           (key.substr(5) == "_X" || key.substr(5) == "_Y" || key.substr(5) == "_SIG");
}

// A file's own lines, without their line ends and sorted, and every other line as it stands,
// line ends and all.
void split_own_lines(const std::string& file, const std::string& points, std::vector<std::string>& own,
                     std::string& other) {
    std::string section;
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find('\n', at);
        end = end == std::string::npos ? file.size() : end + 1;
        const std::string line = file.substr(at, end - at);
        std::string bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.pop_back();
        if (!bare.empty() && bare[0] == '[') section = bare.substr(1, bare.find(']') - 1);
        if (is_own_line(section, bare, points)) {
            own.push_back(bare);
        } else {
            other += line;
        }
        at = end;
    }
    std::sort(own.begin(), own.end());
}

class CalibratePasteRoad : public ::testing::TestWithParam<PasteRoadCase> {};

// korvel-calibrate run twice over the same window with the same presses, on korvel.ini as
// shipped (quick join switched on, as a player does): once printing the lines, which are put
// in by hand as its instructions say, and once with --write. The real korvel.exe, reading
// each file through the system's profile reader, clicks the same points, the pressed ones;
// --write keeps every other line of the file.
TEST_P(CalibratePasteRoad, ThePrintedLinesPutInAsTheySayGiveTheSamePointsAsWrite) {
    const PasteRoadCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe"));
    bool shipped = false;
    std::string settings = read_file(windows_path(KORVEL_E2E_SAMPLE_SETTINGS), &shipped);
    ASSERT_TRUE(shipped) << KORVEL_E2E_SAMPLE_SETTINGS;
    const std::size_t off = settings.find("\nQUICK_JOIN=0\n");
    ASSERT_NE(off, std::string::npos) << "the sample ships quick join off";
    settings.replace(off, 14, "\nQUICK_JOIN=1\n");
    const std::string path = scene.game_folder() + "korvel.ini";
    ASSERT_TRUE(scene.write_game_file("korvel.ini", settings));

    GameWindowOptions options;
    options.style = "80000000";
    options.left = 0;
    options.top = 0;
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
        << game.record();
    const std::array<Point, 8> screen = {Point{100, 100}, Point{150, 120}, Point{200, 140}, Point{250, 160},
                                         Point{300, 180}, Point{350, 200}, Point{400, 220}, Point{450, 240}};
    std::vector<std::string> pressed;
    for (const Point& point : screen) {
        pressed.push_back("press " + std::to_string(point.x) + " " + std::to_string(point.y) + " 1");
    }
    auto calibrate_once = [&](const std::string& more, const char* out_name, std::string& output) {
        ConsoleProgram calibrate;
        ASSERT_TRUE(calibrate.start("\"" + scene.game_folder() + "korvel-calibrate.exe\" --lang " + c.language + more,
                                    scene.root() + out_name, scene.root() + "calibrate-err.txt"));
        ASSERT_TRUE(calibrate.wait_for_output(c.first_prompt, kStepTimeoutMs))
            << calibrate.output() << calibrate.errors();
        for (int step = 0; step < 8; ++step) {
            press_at(screen[step]);
            ASSERT_TRUE(calibrate.wait_for_output(c.step_before + std::to_string(step) + c.step_after, kStepTimeoutMs))
                << "step " << step << "\n" << calibrate.output() << calibrate.errors();
        }
        ASSERT_EQ(calibrate.finish(kStepTimeoutMs), 0u) << calibrate.output() << calibrate.errors();
        EXPECT_EQ(calibrate.errors(), "");
        output = calibrate.output();
    };

    std::string printed;
    calibrate_once("", "printed.txt", printed);
    if (HasFatalFailure()) return;
    EXPECT_EQ(read_file(path), settings) << "without --write nothing is written";
    bool copy = true;
    read_file(path + ".bak", &copy);
    EXPECT_FALSE(copy);
    std::string told;
    calibrate_once(" --write", "written.txt", told);
    if (HasFatalFailure()) return;
    EXPECT_NE(told.find(c.own_lines_only), std::string::npos) << told;
    const std::string written = read_file(path);
    EXPECT_EQ(read_file(path + ".bak"), settings);

    const std::string pasted = put_in_by_hand(settings, printed, c);
    // The same lines in each, and every other line as it was.
    std::vector<std::string> own_pasted, own_written, own_before;
    std::string other_pasted, other_written, other_before;
    split_own_lines(pasted, "SEQ_800x600", own_pasted, other_pasted);
    split_own_lines(written, "SEQ_800x600", own_written, other_written);
    split_own_lines(settings, "SEQ_800x600", own_before, other_before);
    EXPECT_EQ(own_pasted, own_written) << printed;
    EXPECT_EQ(printable(other_written, 20000), printable(other_before, 20000));
    EXPECT_EQ(printable(other_pasted, 20000), printable(other_before, 20000));
    EXPECT_NE(own_written, own_before);

    // korvel's quick join with each file clicks the pressed points.
    for (const std::string& file : {pasted, written}) {
        ASSERT_TRUE(write_file(path, file));
        const ProcessRun run = scene.launch(
            "\"" + scene.game_folder() + "korvel.exe\" +joinServer 10.0.0.5 +port 16567", scene.browser_folder());
        ASSERT_TRUE(run.created);
        EXPECT_EQ(run.exit_code, 0u);
    }
    ASSERT_TRUE(game.close(10000)) << game.record();
    std::vector<std::string> expected;
    for (int run = 0; run < 4; ++run) expected.insert(expected.end(), pressed.begin(), pressed.end());
    EXPECT_EQ(presses_of(game.events(), "press"), expected)
        << "two recordings, then korvel with the pasted file and with the written one\n"
        << printable(pasted, 20000);
}

INSTANTIATE_TEST_SUITE_P(
    Calibrate, CalibratePasteRoad,
    ::testing::Values(
        PasteRoadCase{"English",
                      "en",
                      "Step 0: click ",
                      "Step ",
                      " (click ",
                      {"change the lines", "replace its lines"},
                      {"Add the section at the end of the file"},
                      "; every other line is as it was.\n"},
        PasteRoadCase{"Japanese",
                      "ja",
                      "ステップ 0: ",
                      "ステップ ",
                      "（8 回中 ",
                      {"書き換えてください", "置き換えてください"},
                      {"ファイルの末尾にセクションを足してください"},
                      "。ほかの行は元のままです。\n"}),
    [](const ::testing::TestParamInfo<PasteRoadCase>& info) { return std::string(info.param.name); });

// --- Giving up, and a file the writer would rewrite ------------------------------------

class CalibrateRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.install_game("BF2.exe"));
        ASSERT_TRUE(copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe"));
        ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));
    }
    bool start_game(int steal_at_press = 0, const std::string& activation = "") {
        GameWindowOptions options;
        options.style = "80000000";
        options.left = 0;
        options.top = 0;
        options.steal_at_press = steal_at_press;
        options.activation = activation;
        return game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000);
    }
    bool start_calibrate(const std::string& arguments = "--write") {
        return calibrate.start("\"" + scene.game_folder() + "korvel-calibrate.exe\" " + arguments,
                               scene.root() + "calibrate-out.txt", scene.root() + "calibrate-err.txt");
    }
    static Point press_point(int step) { return Point{100 + 50 * step, 100 + 20 * step}; }
    // Starts a run of its own with arguments (in Japanese with ja) and makes the eight presses.
    void eight_presses(ConsoleProgram& run, const std::string& arguments, bool ja = false) {
        ASSERT_TRUE(run.start("\"" + scene.game_folder() + "korvel-calibrate.exe\" " + arguments +
                                  (ja ? " --lang ja" : ""),
                              scene.root() + "calibrate-out.txt", scene.root() + "calibrate-err.txt"));
        ASSERT_TRUE(run.wait_for_output(ja ? "ステップ 0: " : "Step 0: click the multiplayer entry", kStepTimeoutMs))
            << run.output() << run.errors();
        for (int step = 0; step < 8; ++step) {
            press_at(press_point(step));
            const std::string line = ja ? "ステップ " + std::to_string(step) + "（8 回中 " : step_line(step);
            ASSERT_TRUE(run.wait_for_output(line, kStepTimeoutMs)) << run.output() << run.errors();
        }
    }
    void presses(int count) {
        ASSERT_TRUE(calibrate.wait_for_output("Step 0: click the multiplayer entry", kStepTimeoutMs))
            << calibrate.output() << calibrate.errors();
        for (int step = 0; step < count; ++step) {
            press_at(press_point(step));
            ASSERT_TRUE(calibrate.wait_for_output(step_line(step), kStepTimeoutMs))
                << calibrate.output() << calibrate.errors();
        }
    }
    // Exit code 1, the message, and korvel.ini as it was.
    void expect_failure(const std::string& message, const std::string& before = kSettings) {
        EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 1u) << calibrate.output() << calibrate.errors();
        EXPECT_NE(calibrate.errors().find(message), std::string::npos) << calibrate.errors();
        EXPECT_EQ(printable(read_file(scene.game_folder() + "korvel.ini"), 2000), printable(before, 2000));
    }

    Scene scene;
    GameWindow game;
    ConsoleProgram calibrate;
};

// Presses 1 to 3 px from the automatic points of an 800 x 600 picture, as a hand presses: the
// verdict keeps the automatic points.
TEST_F(CalibrateRun, HandJitterKeepsTheAutomaticPoints) {
    ASSERT_TRUE(start_game()) << game.record();
    const ReadyWindow& ready = game.ready();
    ASSERT_EQ(ready.rect.right - ready.rect.left, 800) << game.record();
    ASSERT_EQ(ready.rect.bottom - ready.rect.top, 600) << game.record();
    const std::array<Point, 8> jittered = {Point{201, 16}, Point{332, 16}, Point{200, 18}, Point{59, 350},
                                           Point{512, 205}, Point{510, 223}, Point{514, 244}, Point{473, 273}};
    ASSERT_TRUE(start_calibrate(""));
    ASSERT_TRUE(calibrate.wait_for_output("Step 0: click the multiplayer entry", kStepTimeoutMs))
        << calibrate.output() << calibrate.errors();
    for (int step = 0; step < 8; ++step) {
        press_at(jittered[step]);
        ASSERT_TRUE(calibrate.wait_for_output(step_line(step), kStepTimeoutMs))
            << calibrate.output() << calibrate.errors();
    }
    EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 0u) << calibrate.output() << calibrate.errors();
    EXPECT_NE(calibrate.output().find("Farthest: step 2, 3.0 px.\nEvery press lies within 8 px of the automatic "
                                      "point, as close as a hand presses: the automatic points fit."),
              std::string::npos)
        << calibrate.output();
    // korvel.ini asks for no watching (no SEQ_WATCH): nothing is said of screen signatures refused.
    EXPECT_EQ(calibrate.output().find("No screen signature"), std::string::npos) << calibrate.output();
}

// With no game window it names the settings file and gives up. From a deep folder with blanks,
// its output to a file (80 columns: the tests' COLUMNS=0 taken away), the first lines hold
// korvel.ini's path and the game's whole, each on a line of its own, in both languages.
TEST_F(CalibrateRun, NoGameWindow) {
    ASSERT_TRUE(start_calibrate());
    expect_failure("korvel-calibrate: no game window: no window of this program has \"BF2 (\" in its title:\n  " +
                   scene.game_folder() + "BF2.exe\nStart the game");

    const std::string deep = scene.root() + "Program Files (x86)\\Some Long Folder Name\\Game Folder\\";
    ASSERT_TRUE(make_folders(deep));
    ASSERT_TRUE(copy_file(calibrate_program(), deep + "korvel-calibrate.exe"));
    ASSERT_TRUE(write_file(deep + "korvel.ini", kSettings));
    ASSERT_GT((deep + "korvel.ini").size() + 2, 80u) << "a path that 80 columns would break";
    // The tests' own COLUMNS=0 taken away for these runs, and put back after them.
    struct WithoutColumns {
        WithoutColumns() { SetEnvironmentVariableA("COLUMNS", nullptr); }
        ~WithoutColumns() { SetEnvironmentVariableA("COLUMNS", "0"); }
    } unset;
    for (const char* language : {"en", "ja"}) {
        ConsoleProgram run;
        ASSERT_TRUE(run.start("\"" + deep + "korvel-calibrate.exe\" --lang " + language, scene.root() + "deep-out.txt",
                              scene.root() + "deep-err.txt"));
        EXPECT_EQ(run.finish(kStepTimeoutMs), 1u) << run.output() << run.errors();
        const std::vector<std::string> lines = korvel::testing::text_lines(run.output());
        ASSERT_GE(lines.size(), 2u) << run.output();
        EXPECT_EQ(lines[0], std::string(language) == "en" ? "Settings file:" : "設定ファイル:") << run.output();
        EXPECT_EQ(lines[1], "  " + deep + "korvel.ini") << run.output();
        const std::vector<std::string> errors = korvel::testing::text_lines(run.errors());
        EXPECT_NE(std::find(errors.begin(), errors.end(), "  " + deep + "BF2.exe"), errors.end()) << run.errors();
        for (const std::string& line : errors) {
            if (line.find("Program") != std::string::npos) EXPECT_EQ(line, "  " + deep + "BF2.exe");
            if (line.find("Program") == std::string::npos) EXPECT_LE(korvel::tools::display_width(line), 80u) << line;
        }
    }
}

TEST_F(CalibrateRun, NoSuchFolder) {
    ASSERT_TRUE(start_calibrate("--write --dir \"" + scene.root() + "nowhere\""));
    EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 2u);
    EXPECT_EQ(calibrate.errors(), "korvel-calibrate: there is no such folder:\n  " + scene.root() + "nowhere\n");
}

TEST_F(CalibrateRun, EscAfterThreePresses) {
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(3);
    press_key(VK_ESCAPE);
    expect_failure("korvel-calibrate: cancelled with Esc after 3 of 8 presses. Nothing was written.");
    EXPECT_TRUE(game.close(10000));
}

TEST_F(CalibrateRun, F8TakesBackThenEsc) {
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(2);
    press_key(VK_F8);
    ASSERT_TRUE(calibrate.wait_for_output("Step 1 taken back", kStepTimeoutMs)) << calibrate.output();
    press_key(VK_ESCAPE);
    expect_failure("korvel-calibrate: cancelled with Esc after 1 of 8 presses.");
    EXPECT_TRUE(game.close(10000));
}

// With KEY_LAYOUT=JIS the note names what the JIS tables' keys give on the game window's
// keyboard: on the US keyboard of the test X server, the fourteen characters they mistype; on a
// Japanese one (JisKeyboardCalibrate, in a seat whose X keyboard is set to jp) no note.
const std::string kUsLayoutNote =
    "Note: KEY_LAYOUT is JIS (or not set), but on the game window's keyboard layout (0x04090409) the keys of the "
    "JIS tables give other characters: " + std::string(testing::kUsMistyped) + ".\n";

TEST_F(CalibrateRun, TheLayoutNoteNamesWhatTheJisTablesMistype) {
    ASSERT_TRUE(VkKeyScanA('@') == 0x0132) << "the X keyboard is not US";
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(0);
    press_key(VK_ESCAPE);
    EXPECT_NE(calibrate.output().find(kUsLayoutNote), std::string::npos) << calibrate.output();
    expect_failure("korvel-calibrate: cancelled with Esc");
    EXPECT_TRUE(game.close(10000));
}

// The page of the presses in Japanese: each press where it was made, beside the automatic
// point printed for it, over a PNG of the window's size.
TEST_F(CalibrateRun, ThePageOfThePressesInJapanese) {
    ASSERT_TRUE(start_game()) << game.record();
    const std::string page_path = scene.root() + "presses-ja.html";
    eight_presses(calibrate, "--picture \"" + page_path + "\"", true);
    EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 0u) << calibrate.output() << calibrate.errors();
    std::array<Point, 8> pressed;
    for (int step = 0; step < 8; ++step) pressed[step] = press_point(step);
    const std::vector<korvel::testing::PagePress> expected = printed_presses(calibrate.output(), pressed, true);
    ASSERT_EQ(expected.size(), 8u) << calibrate.output();
    // Each step's line in Japanese, what follows its click said in the Japanese sentence's order.
    for (const char* after : {"。korvel はこの後、SEQ_INTERVAL の待ちをもう 1 回入れます。\n",
                              "。korvel はこの後、入力欄を空にしてパスワードを入力します。\n",
                              "。これが最後のクリックで、korvel の操作はここまでです。\n"}) {
        EXPECT_NE(calibrate.output().find(after), std::string::npos) << after << "\n" << calibrate.output();
    }
    const std::string page = read_file(page_path);
    EXPECT_NE(page.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_EQ(korvel::testing::page_presses(page), expected);
    const korvel::testing::PagePicture picture = korvel::testing::page_picture(page);
    const ReadyWindow& ready = game.ready();
    EXPECT_EQ(picture.width, ready.rect.right - ready.rect.left);
    EXPECT_EQ(picture.height, ready.rect.bottom - ready.rect.top);
    EXPECT_TRUE(game.close(10000));
}

class JisKeyboardCalibrate : public CalibrateRun {};

TEST_F(JisKeyboardCalibrate, NoLayoutNoteOnAJapaneseKeyboard) {
    if (!japanese_x_keyboard()) GTEST_SKIP() << kNoJapaneseKeyboard;
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(0);
    press_key(VK_ESCAPE);
    expect_failure("korvel-calibrate: cancelled with Esc");
    EXPECT_NE(calibrate.output().find("Game window found: "), std::string::npos) << calibrate.output();
    EXPECT_EQ(calibrate.output().find("KEY_LAYOUT is JIS"), std::string::npos) << calibrate.output();
    EXPECT_TRUE(game.close(10000));
}

TEST_F(CalibrateRun, TheGameWindowLeavesTheFront) {
    ASSERT_TRUE(start_game(2)) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(2);
    expect_failure("korvel-calibrate: the game window left the front during the recording");
    EXPECT_TRUE(game.close(10000));
}

// The window refuses to come to the front: after korvel's ten waits the player is asked to
// bring it there; presses meanwhile are no steps, and Esc gives up.
TEST_F(CalibrateRun, NeverInFront) {
    ASSERT_TRUE(start_game(0, "refuse")) << game.record();
    ASSERT_TRUE(start_calibrate());
    ASSERT_TRUE(calibrate.wait_for_output("bring it there yourself", kStepTimeoutMs))
        << calibrate.output() << calibrate.errors();
    press_at(Point{100, 100});
    Sleep(300);
    EXPECT_EQ(calibrate.output().find(step_line(0)), std::string::npos) << calibrate.output();
    press_key(VK_ESCAPE);
    expect_failure("korvel-calibrate: cancelled with Esc after 0 of 8 presses. Nothing was written.");
    EXPECT_TRUE(game.close(10000));
}

// An always-on-top window of another program over the third press's point: the press on it
// reaches that window, is not recorded, and stops the run naming the window; nothing is
// written, and the game never gets that press.
TEST_F(CalibrateRun, APressOnAnAlwaysOnTopWindowOfAnotherProgramStopsTheRun) {
    ASSERT_TRUE(start_game()) << game.record();
    const std::string overlay_folder = scene.root() + "overlay\\";
    ASSERT_TRUE(make_folders(overlay_folder));
    ASSERT_TRUE(copy_file(windows_path(KORVEL_E2E_STAND_IN_OTHER), overlay_folder + "overlay.exe"));
    const Point covered = press_point(2);
    OtherWindowOptions options;
    options.title = "stand-in overlay";
    options.topmost = true;
    options.left = covered.x - 20;
    options.top = covered.y - 20;
    options.width = 40;
    options.height = 40;
    OtherWindow overlay;
    ASSERT_TRUE(overlay.start(overlay_folder + "overlay.exe", scene.root() + "overlay.txt", options, 20000));
    ASSERT_TRUE(start_calibrate());
    presses(2);
    press_at(covered);
    expect_failure("reached the always-on-top window \"stand-in overlay\" of overlay.exe, not the game window");
    EXPECT_EQ(calibrate.output().find(step_line(2)), std::string::npos) << calibrate.output();
    // korvel-calibrate's hook sees the press before the overlay's window handles it: the
    // overlay's record is waited for.
    const std::string hit = "hit " + std::to_string(covered.x) + " " + std::to_string(covered.y);
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (overlay.record().find(hit) == std::string::npos && GetTickCount64() < deadline) Sleep(10);
    EXPECT_NE(overlay.record().find(hit), std::string::npos) << overlay.record();
    EXPECT_EQ(game.record().find(hit), std::string::npos) << game.record();
    EXPECT_TRUE(overlay.close(10000));
    EXPECT_TRUE(game.close(10000));
}

TEST_F(CalibrateRun, TheGameWindowCloses) {
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(4);
    EXPECT_TRUE(game.close(10000));
    expect_failure("korvel-calibrate: the game window closed during the recording. Nothing was written.");
}

// Eight presses, then the write fails: nothing is written, and the lines are printed to paste
// by hand. Held open by another program without FILE_SHARE_DELETE (here sharing reading only,
// or reading and writing as an editor or a sync tool does), korvel.ini can be read but not
// replaced: it is said to be in use. Sharing deletion too, the holder lets the swap through.
TEST_F(CalibrateRun, KorvelIniInUse) {
    ASSERT_TRUE(start_game()) << game.record();
    const std::string path = scene.game_folder() + "korvel.ini";
    struct HolderCase {
        DWORD access;
        DWORD share;
        bool written;
    };
    const HolderCase holders[] = {
        {GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
    };
    for (const HolderCase& holder : holders) {
        ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));
        DeleteFileA((path + ".bak").c_str());
        HANDLE lock = CreateFileA(path.c_str(), holder.access, holder.share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        ConsoleProgram run;
        eight_presses(run, "--write");
        if (HasFatalFailure()) return;
        const unsigned long code = run.finish(kStepTimeoutMs);
        CloseHandle(lock);
        EXPECT_EQ(new_files_beside(path), std::vector<std::string>{}) << "the new file is removed";
        bool copy_left = true;
        const std::string copy = read_file(path + ".bak", &copy_left);
        if (holder.written) {
            EXPECT_EQ(code, 0u) << run.output() << run.errors();
            EXPECT_NE(read_file(path), kSettings);
            EXPECT_EQ(copy, kSettings);
            continue;
        }
        EXPECT_EQ(code, 1u) << run.output() << run.errors();
        EXPECT_NE(run.errors().find("korvel-calibrate: this file is in use by another program, which holds it "
                                    "open so that it cannot be replaced (an editor, a sync or backup tool):\n  " +
                                    path + "\n"),
                  std::string::npos)
            << run.errors();
        EXPECT_EQ(read_file(path), kSettings) << "nothing written";
        EXPECT_FALSE(copy_left) << "the copy goes once the file is as it was";
        EXPECT_NE(run.errors().find("paste the lines above by hand into this file, as they say where:\n  " + path + "\n"),
                  std::string::npos)
            << run.errors();
        EXPECT_NE(run.output().find("[SEQ_800x600]"), std::string::npos) << run.output();
        EXPECT_NE(run.output().find(":\n\nSEQ00_X=100\nSEQ00_Y=100\n"), std::string::npos) << run.output();
    }
    EXPECT_TRUE(game.close(10000));
}

// A korvel.ini as players keep it, with blank lines and blanks around '=': Wine's profile
// writer would write it out again without them; korvel-calibrate changes only its own lines
// (it writes the file itself); korvel then clicks the recorded points.
TEST_F(CalibrateRun, OnlyItsOwnLinesChangeWhereTheWriterWouldRewriteTheFile) {
    const std::string before =
        "; korvel.ini\r\n"
        "\r\n"
        "[USER_INFO]\r\n"
        "USER_NAME = Rookie\r\n"
        "\r\n"
        "[QUICK_JOIN]\r\n"
        "; quick join on\r\n"
        "QUICK_JOIN=1\r\n"
        "SEQ_AUTO_CALC = 1\r\n"
        "SEQ_INTERVAL=0\r\n"
        "\r\n";
    ASSERT_TRUE(scene.write_game_file("korvel.ini", before));
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(8);
    EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 0u) << calibrate.output() << calibrate.errors();
    EXPECT_EQ(calibrate.errors(), "");
    EXPECT_NE(calibrate.output().find("]; every other line is as it was.\n"), std::string::npos) << calibrate.output();
    std::string expected =
        "; korvel.ini\r\n"
        "\r\n"
        "[USER_INFO]\r\n"
        "USER_NAME = Rookie\r\n"
        "\r\n"
        "[QUICK_JOIN]\r\n"
        "; quick join on\r\n"
        "QUICK_JOIN=1\r\n"
        "SEQ_AUTO_CALC = 0\r\n"
        "SEQ_INTERVAL=0\r\n"
        "SEQ_NAME=SEQ_800x600\r\n"
        "\r\n"
        "[SEQ_800x600]\r\n";
    std::vector<std::string> pressed;
    for (int step = 0; step < 8; ++step) {
        const Point point = press_point(step);
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%ld\r\nSEQ%02d_Y=%ld\r\n", step, point.x, step, point.y);
        expected += line;
        pressed.push_back("press " + std::to_string(point.x) + " " + std::to_string(point.y) + " 1");
    }
    EXPECT_EQ(printable(read_file(scene.game_folder() + "korvel.ini"), 2000), printable(expected, 2000));

    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" +joinServer 10.0.0.5 +port 16567",
                                        scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u);
    ASSERT_TRUE(game.close(10000)) << game.record();
    std::vector<std::string> twice = pressed;
    twice.insert(twice.end(), pressed.begin(), pressed.end());
    EXPECT_EQ(presses_of(game.events(), "press"), twice) << game.record();
}

// A korvel.ini saved as UTF-16 LE with its byte order mark: left as it is, and said so in
// plain text; the lines to paste are printed.
TEST_F(CalibrateRun, Utf16LittleEndianIsLeftAsItIsAndSaidSo) {
    const std::string text = "[QUICK_JOIN]\r\n\r\nQUICK_JOIN=1\r\n";
    std::string before = "\xFF\xFE";
    for (char c : text) before += std::string(1, c) + '\0';
    ASSERT_TRUE(scene.write_game_file("korvel.ini", before));
    const std::string path = scene.game_folder() + "korvel.ini";
    ASSERT_TRUE(start_game()) << game.record();
    ASSERT_TRUE(start_calibrate());
    presses(8);
    expect_failure("korvel-calibrate: this file is saved as UTF-16 LE text (\"Unicode\" in Notepad), which "
                   "korvel-calibrate does not edit; it was not written (korvel reads it all the same):\n  " + path +
                       "\nkorvel-calibrate: paste the lines above by hand into this file, as they say where:\n  " +
                       path + "\n",
                   before);
    for (char c : calibrate.output() + calibrate.errors()) {
        EXPECT_TRUE(c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F)) << printable(calibrate.errors(), 2000);
    }
    bool copy_left = true;
    read_file(path + ".bak", &copy_left);
    EXPECT_FALSE(copy_left);
    EXPECT_NE(calibrate.output().find("[SEQ_800x600]"), std::string::npos) << calibrate.output();
    EXPECT_NE(calibrate.output().find(":\n\nSEQ00_X=100\nSEQ00_Y=100\n"), std::string::npos)
        << calibrate.output();
    EXPECT_TRUE(game.close(10000));
}

// Whether text shows the secret or any piece of it of three characters or more that the same
// run with another password does not show (the tool's own words hold short runs of letters).
bool shows_piece(const std::string& text, const std::string& secret, const std::string& without) {
    for (std::size_t length = 3; length <= secret.size(); ++length) {
        for (std::size_t at = 0; at + length <= secret.size(); ++at) {
            const std::string piece = secret.substr(at, length);
            if (text.find(piece) != std::string::npos && without.find(piece) == std::string::npos) return true;
        }
    }
    return false;
}

// The two layouts in which Wine's profile writer rewrote the password's line (a blank line
// before it; blanks around '='), written in English and in Japanese: the file gets the own
// lines with every other line as it was, and the output holds no piece of the password. The
// same run with another password gives the same output.
TEST_F(CalibrateRun, ThePasswordsLineIsNeverShownWhateverItsLayout) {
    ASSERT_TRUE(start_game()) << game.record();
    const std::string path = scene.game_folder() + "korvel.ini";
    const std::string layouts[] = {
        "[USER_INFO]\r\nUSER_NAME=Rookie\r\n\r\nUSER_PASSWORD=hunter2secret\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n",
        "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD = hunter2secret\r\n\r\n[QUICK_JOIN]\r\nQUICK_JOIN = 1\r\n",
    };
    for (const std::string& layout : layouts) {
        for (bool ja : {false, true}) {
            std::string said[2];
            for (const char* password : {"hunter2secret", "zzzzzzzzzzzzz"}) {
                std::string before = layout;
                before.replace(before.find("hunter2secret"), 13, password);
                ASSERT_TRUE(scene.write_game_file("korvel.ini", before));
                DeleteFileA((path + ".bak").c_str());
                ConsoleProgram run;
                eight_presses(run, "--write", ja);
                if (HasFatalFailure()) return;
                EXPECT_EQ(run.finish(kStepTimeoutMs), 0u) << run.output() << run.errors();
                const std::string after = read_file(path);
                EXPECT_NE(after.find(std::string("USER_PASSWORD") + (layout.find(" = h") != std::string::npos ? " = " : "=") +
                                     password + "\r\n"),
                          std::string::npos)
                    << printable(after, 2000);
                EXPECT_EQ(read_file(path + ".bak"), before);
                said[password[0] == 'h' ? 0 : 1] = run.output() + run.errors();
            }
            EXPECT_FALSE(shows_piece(said[0], "hunter2secret", said[1])) << said[0];
            EXPECT_EQ(said[0], said[1]) << "the output does not depend on the password";
        }
    }
    EXPECT_TRUE(game.close(10000));
}

// A folder given relative to the current one (--dir .): the swap gets full paths, and writes.
TEST_F(CalibrateRun, ARelativeFolderIsWrittenToo) {
    ASSERT_TRUE(start_game()) << game.record();
    char before[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, before), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(scene.game_folder().c_str()));
    ConsoleProgram run;
    eight_presses(run, "--write --dir .");
    SetCurrentDirectoryA(before);
    if (HasFatalFailure()) return;
    EXPECT_EQ(run.finish(kStepTimeoutMs), 0u) << run.output() << run.errors();
    EXPECT_NE(read_file(scene.game_folder() + "korvel.ini"), kSettings);
    EXPECT_EQ(read_file(scene.game_folder() + "korvel.ini.bak"), kSettings);
    EXPECT_TRUE(game.close(10000));
}

// korvel.ini.bak a hard link to korvel.ini: korvel.ini has two names, and a new file in its
// place would part them, so nothing is written and both names keep the file as it was.
TEST_F(CalibrateRun, AHardLinkedKorvelIniIsNotWrittenAndKeepsBothNames) {
    const std::string path = scene.game_folder() + "korvel.ini";
    ASSERT_TRUE(CreateHardLinkA((path + ".bak").c_str(), path.c_str(), nullptr));
    ASSERT_TRUE(start_game()) << game.record();
    ConsoleProgram run;
    eight_presses(run, "--write");
    if (HasFatalFailure()) return;
    EXPECT_EQ(run.finish(kStepTimeoutMs), 1u) << run.output() << run.errors();
    EXPECT_NE(run.errors().find("this file has 2 names (hard links): a new file in its place would leave the other "
                                "names with the old lines, so it was not written:\n  " + path + "\n"),
              std::string::npos)
        << run.errors();
    EXPECT_EQ(read_file(path), kSettings);
    EXPECT_EQ(read_file(path + ".bak"), kSettings);
    bool copy = true;
    read_file(path + ".bak2", &copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(new_files_beside(path), std::vector<std::string>{});
    EXPECT_TRUE(game.close(10000));
}

// The file a name stands for, links followed: its volume serial number, file index and number
// of names (GetFileInformationByHandle).
struct FileIdentity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    DWORD names = 0;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && high == other.high && low == other.low;
    }
};

bool identity_of(const std::string& path, FileIdentity& identity) {
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool ok = GetFileInformationByHandle(file, &information) != FALSE;
    CloseHandle(file);
    identity = FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow,
                            information.nNumberOfLinks};
    return ok;
}

// The game folder's korvel.ini a symbolic link to a file in another folder (made on the Linux
// side, tests/e2e/make_links.cmake: Wine makes none): that file gets the points with every other
// line as it was, its copy is beside it and not in the game folder, the link stays a link to it,
// and the output names it. The case puts the stand-in game and the file's lines there first.
TEST_F(CalibrateRun, ASymbolicLinkKorvelIniWritesTheFileItPointsTo) {
    const std::string links = windows_path(KORVEL_E2E_LINKS) + "\\";
    const std::string game_folder = links + "linked-game\\";
    const std::string link = game_folder + "korvel.ini";
    const std::string target = links + "settings\\korvel.ini";
    const std::string before =
        "; korvel.ini elsewhere\r\n"
        "\r\n"
        "[USER_INFO]\r\n"
        "USER_NAME = Rookie\r\n"
        "[QUICK_JOIN]\r\n"
        "QUICK_JOIN=1\r\n"
        "SEQ_AUTO_CALC=1\r\n"
        "\r\n"
        "[Other]\r\n"
        "A=1\r\n";
    ASSERT_TRUE(write_file(target, before));
    for (const std::string& left : {target + ".bak", link + ".bak"}) DeleteFileA(left.c_str());
    for (const std::string& left : new_files_beside(target)) DeleteFileA(left.c_str());
    ASSERT_TRUE(copy_file(stand_in_game_program(), game_folder + "BF2.exe"));
    FileIdentity through_link;
    FileIdentity of_target;
    ASSERT_TRUE(identity_of(link, through_link));
    ASSERT_TRUE(identity_of(target, of_target));
    ASSERT_TRUE(through_link == of_target && of_target.names == 1)
        << link << " is no symbolic link to " << target << ": the build makes it (tests/e2e/make_links.cmake)";
    const FolderSnapshot game_before = snapshot(game_folder);

    GameWindowOptions options;
    options.style = "80000000";
    options.left = 0;
    options.top = 0;
    ASSERT_TRUE(game.start(game_folder + "BF2.exe", scene.root() + "window.txt", options, 20000)) << game.record();
    ConsoleProgram run;
    eight_presses(run, "--write --dir \"" + game_folder.substr(0, game_folder.size() - 1) + "\"");
    if (HasFatalFailure()) return;
    EXPECT_EQ(run.finish(kStepTimeoutMs), 0u) << run.output() << run.errors();
    EXPECT_TRUE(game.close(10000)) << game.record();

    // Its own keys changed and added, every other line as it was.
    std::string expected = before;
    expected.replace(expected.find("SEQ_AUTO_CALC=1\r\n"), 17, "SEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n");
    expected += "[SEQ_800x600]\r\n";
    for (int step = 0; step < 8; ++step) {
        const Point point = press_point(step);
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%ld\r\nSEQ%02d_Y=%ld\r\n", step, point.x, step, point.y);
        expected += line;
    }
    EXPECT_EQ(printable(read_file(target), 2000), printable(expected, 2000));
    EXPECT_EQ(read_file(target + ".bak"), before) << "the copy is beside the file it points to";
    // The link is still a link to that file (now the new one): through it the same file, of one name.
    ASSERT_TRUE(identity_of(link, through_link));
    ASSERT_TRUE(identity_of(target, of_target));
    EXPECT_TRUE(through_link == of_target && of_target.names == 1) << link << " is no longer a link to " << target;
    EXPECT_EQ(read_file(link), expected);
    // Nothing new in the game folder: no copy, no new file.
    FolderSnapshot game_after = snapshot(game_folder);
    game_after.erase("korvel.ini");
    FolderSnapshot game_before_rest = game_before;
    game_before_rest.erase("korvel.ini");
    EXPECT_EQ(game_after, game_before_rest);
    EXPECT_EQ(new_files_beside(target), std::vector<std::string>{});
    EXPECT_NE(run.output().find("Note: this is a symbolic link:\n  " + link + "\nThe link is kept, and the file it "
                                "points to is read, copied and replaced:\n  " + target + "\n"),
              std::string::npos)
        << run.output();
    EXPECT_NE(run.output().find("Written to this file:\n  " + target + "\n"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("The file as it was before is kept in this copy:\n  " + target + ".bak\n"),
              std::string::npos)
        << run.output();
}

// Killed (TerminateProcess) at many moments of a write of a large korvel.ini, from the moment
// its new file appears to the end of the run (measured in a whole run first): korvel.ini is
// always whole, the old file or the new one; and the next run names the new file a killed run
// left, leaves it, and writes.
TEST_F(CalibrateRun, KilledDuringTheWriteKorvelIniIsTheOldFileOrTheNew) {
    std::string before = kSettings;
    const std::string note = "; " + std::string(120, 'n') + "\r\n";
    while (before.size() < 3 * 1024 * 1024) before += note;
    const std::string path = scene.game_folder() + "korvel.ini";
    ASSERT_TRUE(start_game()) << game.record();
    auto fresh = [&] {
        ASSERT_TRUE(scene.write_game_file("korvel.ini", before));
        DeleteFileA((path + ".bak").c_str());
        for (const std::string& left : new_files_beside(path)) DeleteFileA(left.c_str());
    };
    // Waits for the new file to appear (or the run to end); the tick count then, and whether
    // the new file was seen.
    auto new_file_appears = [&path](const ConsoleProgram& run, bool* seen = nullptr) {
        const ULONGLONG deadline = GetTickCount64() + 20000;
        while (new_files_beside(path).empty() && GetTickCount64() < deadline && run.still_running_after(0)) {
            Sleep(0);
        }
        if (seen) *seen = !new_files_beside(path).empty();
        return GetTickCount64();
    };
    fresh();
    std::string after;
    ULONGLONG span = 0;  // from the new file's appearing to the end of the run
    {
        ConsoleProgram whole;
        eight_presses(whole, "--write");
        if (HasFatalFailure()) return;
        const ULONGLONG appeared = new_file_appears(whole);
        ASSERT_EQ(whole.finish(20000), 0u) << whole.errors();
        span = GetTickCount64() - appeared;
        after = read_file(path);
        ASSERT_NE(after, before);
    }
    int old_files = 0;
    int new_files = 0;
    // The first kill comes once the run says it has written, the others at sixths of the span.
    // A kill meant to come while the new file is written is tried again (up to three times)
    // when this test did not see the new file before the run had swapped it in: on a busy
    // machine its look may come too late, and such a kill tests nothing.
    for (int sixth = 7, tries = 0; sixth >= 0; --sixth) {
        const DWORD delay = static_cast<DWORD>(span * static_cast<ULONGLONG>(sixth) / 6);
        fresh();
        if (HasFatalFailure()) return;
        ConsoleProgram run;
        eight_presses(run, "--write");
        if (HasFatalFailure()) return;
        if (sixth == 7) {
            EXPECT_TRUE(run.wait_for_output("Written to ", 20000)) << run.errors();
        } else {
            bool seen = false;
            new_file_appears(run, &seen);
            if (!seen && ++tries < 3) {
                run.finish(20000);
                ++sixth;
                continue;
            }
            if (delay > 0) Sleep(delay);
        }
        run.kill();
        const std::string now = read_file(path);
        EXPECT_TRUE(now == before || now == after)
            << "killed " << (sixth == 7 ? "after the report, " : "") << delay
            << " ms after the new file appeared: korvel.ini has " << now.size() << " bytes of " << before.size()
            << " (old) or " << after.size() << " (new)";
        (now == before ? old_files : new_files) += 1;
    }
    std::printf("kill sweep over %llu ms: %d old, %d new\n", static_cast<unsigned long long>(span), old_files,
                new_files);
    EXPECT_GT(old_files, 0) << "some kills came before the swap";
    EXPECT_GT(new_files, 0) << "some came after it";

    // The last kill came as the new file appeared: it is there, and the next run names it and
    // leaves it as it is.
    const std::vector<std::string> lefts = new_files_beside(path);
    const bool left = !lefts.empty();
    const std::string new_file = left ? lefts.front() : path + ".00000000.korvel-new";
    ASSERT_TRUE(scene.write_game_file("korvel.ini", before));
    ConsoleProgram next;
    eight_presses(next, "--write");
    if (HasFatalFailure()) return;
    EXPECT_EQ(next.finish(20000), 0u) << next.errors();
    EXPECT_EQ(next.output().find("Note: this file was left by a run of korvel-calibrate that was stopped while "
                                 "writing:\n  " + new_file + "\n") != std::string::npos,
              left)
        << next.output();
    EXPECT_EQ(read_file(path), after);
    bool still = false;
    read_file(new_file, &still);
    EXPECT_EQ(still, left) << "what a killed run left stays";
    EXPECT_TRUE(game.close(10000));
}

}  // namespace
}  // namespace korvel::e2e
