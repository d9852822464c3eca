// The player's documents held to the launcher's code: the sample korvel.ini must read, through
// the launcher's own settings reader and the profile rules of the fake, as its comments say,
// and it and both guides must name every setting the launcher reads; the guides' click points
// must be the ones the code computes, their links must lead to headings, and the Japanese
// guide must keep each paragraph on one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/text_lines.h"
#include "platform/posix/host_reality.h"
#include "platform/fake_platform.h"
#include "quickjoin/click_points.h"
#include "quickjoin/plan.h"
#include "settings/settings.h"
#include "tools_shared/console_text.h"

namespace korvel {
namespace {

using testing::FakePlatform;

constexpr const char* kSettingsPath = "C:\\Games\\Game\\korvel.ini";
constexpr const char* kGuides[] = {"docs/guide.md", "docs/ja/guide.md"};

std::string read_source(const std::string& relative) {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample with the line "KEY=..." (the first one whose key is exactly key) replaced.
std::string with_line(std::string ini, const std::string& key, const std::string& value) {
    const std::string start = "\n" + key + "=";
    const std::size_t at = ini.find(start);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the sample korvel.ini has no line " << key << "=";
        return ini;
    }
    const std::size_t end = ini.find('\n', at + 1);
    return ini.replace(at + 1, end - at - 1, key + "=" + value);
}

// (section, key) of every GetPrivateProfileStringA call the fake saw.
std::vector<std::pair<std::string, std::string>> keys_read(const FakePlatform& platform) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const std::string& call : platform.only({"GetPrivateProfileStringA"})) {
        const std::size_t open = call.find('(') + 1;
        const std::size_t comma = call.find(", ", open);
        const std::size_t key_end = call.find(", \"", comma + 2);
        keys.emplace_back(call.substr(open, comma - open), call.substr(comma + 2, key_end - comma - 2));
    }
    return keys;
}

// (section, key) of every "KEY=value" line of an INI text, comments left out.
std::set<std::pair<std::string, std::string>> keys_written(const std::string& ini) {
    std::set<std::pair<std::string, std::string>> keys;
    std::istringstream lines(ini);
    std::string line;
    std::string section;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
        } else if (line.find('=') != std::string::npos) {
            keys.emplace(section, line.substr(0, line.find('=')));
        }
    }
    return keys;
}

class SampleSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample = read_source("docs/korvel.ini");
        ASSERT_FALSE(sample.empty()) << "docs/korvel.ini is missing";
    }

    QuickJoinSettings read_quick_join(const std::string& ini) {
        platform.files[kSettingsPath] = ini;
        QuickJoinSettings settings;
        read_quick_join_settings(platform, kSettingsPath, settings);
        return settings;
    }

    FakePlatform platform;
    std::string sample;
};

TEST_F(SampleSettingsTest, AsShippedStoresNoLoginAndLeavesQuickJoinOff) {
    platform.files[kSettingsPath] = sample;
    Login login;
    read_login(platform, kSettingsPath, login);
    EXPECT_STREQ(login.user_name, "");
    EXPECT_STREQ(login.user_password, "");
    const QuickJoinSettings settings = read_quick_join(sample);
    EXPECT_EQ(settings.enabled, 0);
}

// 500 ms is the pause the guides, the README and the sample recommend.
TEST_F(SampleSettingsTest, QuickJoinOnComputesThePointsWithHalfASecondBetweenClicks) {
    const QuickJoinSettings settings = read_quick_join(with_line(sample, "QUICK_JOIN", "1"));
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.automatic_points, 1);
    EXPECT_EQ(settings.step_interval, 500);
    EXPECT_EQ(settings.key_layout, kKeyLayoutJis);
}

// The sample's configured section is documented as the automatic points of an 800 x 600
// screen without a title bar: it must hold exactly what the launcher computes for one.
TEST_F(SampleSettingsTest, ConfiguredSectionHoldsTheAutomaticPointsOf800x600) {
    const QuickJoinSettings configured =
        read_quick_join(with_line(with_line(sample, "QUICK_JOIN", "1"), "SEQ_AUTO_CALC", "0"));
    ASSERT_EQ(configured.enabled, 1);
    ASSERT_EQ(configured.automatic_points, 0);

    FakePlatform screen;
    FakePlatform::Window window;
    window.handle = 0x10;
    window.title = "BF2 (stand-in 0.0.1)";
    window.style = 0x94000000;  // WS_POPUP: no caption
    window.rect = WindowRect{0, 0, 800, 600};
    screen.windows.push_back(window);
    QuickJoinSettings automatic;
    automatic.enabled = 1;
    automatic.automatic_points = 1;
    GameWindowMeasure measure;
    ASSERT_TRUE(measure_game_window(screen, window.handle, automatic, window.rect, measure));
    PointTable computed;
    click_points(measure, automatic, computed);
    for (int step = 0; step < kStepCount; ++step) {
        EXPECT_EQ(configured.point_x[step], computed.x[step]) << "SEQ0" << step << "_X";
        EXPECT_EQ(configured.point_y[step], computed.y[step]) << "SEQ0" << step << "_Y";
    }
}

// Everything korvel reads (section headers, keys, values) is plain ASCII; the Japanese of the
// comments is valid UTF-8 and stands only in comment lines, which no reader ever uses.
TEST_F(SampleSettingsTest, KeysAreAsciiAndJapaneseStandsOnlyInUtf8Comments) {
    std::size_t line_start = 0;
    bool japanese = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(sample[i]);
        if (byte == '\n') {
            line_start = i + 1;
            continue;
        }
        if (byte < 0x80) {
            ASSERT_GE(byte, 0x20) << "control byte " << int(byte) << " at offset " << i;
            ASSERT_LT(byte, 0x7F) << "byte 127 at offset " << i;
            continue;
        }
        japanese = true;
        ASSERT_EQ(sample[line_start], ';') << "a byte beyond ASCII outside a comment, at offset " << i;
        // One UTF-8 character: its lead byte and as many continuation bytes as it announces.
        const int following = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 ? 1 : -1;
        ASSERT_GT(following, 0) << "not UTF-8 at offset " << i;
        for (int n = 1; n <= following; ++n) {
            ASSERT_LT(i + n, sample.size());
            ASSERT_EQ(static_cast<unsigned char>(sample[i + n]) & 0xC0, 0x80) << "not UTF-8 at offset " << i;
        }
        i += following;
    }
    EXPECT_TRUE(japanese) << "the sample's comments explain each key in Japanese too";
}

// Every setting of the sample, with quick join and configured points on so that every key
// is read, as the launcher's own reader gets them from these bytes.
std::string settings_seen(FakePlatform& platform, const std::string& ini) {
    platform.files[kSettingsPath] = ini;
    Login login;
    read_login(platform, kSettingsPath, login);
    QuickJoinSettings settings;
    read_quick_join_settings(platform, kSettingsPath, settings);
    std::string seen = std::string(login.user_name) + "|" + login.user_password + "|" +
                       std::to_string(settings.enabled) + "|" + std::to_string(settings.automatic_points) + "|" +
                       std::to_string(settings.step_interval) + "|" + std::to_string(settings.key_layout);
    for (int step = 0; step < kStepCount; ++step) {
        seen += "|" + std::to_string(settings.point_x[step]) + "," + std::to_string(settings.point_y[step]);
    }
    return seen;
}

// An older Notepad saves "UTF-8" with a byte-order mark. Wine's profile reader (and the
// model of it here) knows the mark; Windows' does not and reads its three bytes as the start
// of the first line. The sample's first line is an ASCII comment, so neither way changes a
// setting; a file whose first line is a section header loses that section on Windows, as the
// guides say.
TEST_F(SampleSettingsTest, AByteOrderMarkChangesNoSettingOfTheSample) {
    ASSERT_EQ(sample.compare(0, 1, ";"), 0) << "the sample's first line must be a comment";
    ASSERT_NE(sample.compare(0, 3, "\xEF\xBB\xBF"), 0) << "the sample is shipped without a byte-order mark";
    ASSERT_LT(sample.find('\n'), sample.find('=')) << "the first line must hold no key";
    const std::string everything = with_line(with_line(sample, "QUICK_JOIN", "1"), "SEQ_AUTO_CALC", "0");
    const std::string plain = settings_seen(platform, everything);
    ASSERT_NE(plain.find("|1|0|500|"), std::string::npos) << plain;
    // As Wine reads it: the mark at the start of the file.
    EXPECT_EQ(settings_seen(platform, "\xEF\xBB\xBF" + everything), plain);
    // As Windows reads it: the mark's bytes as text at the start of the first line (here
    // after a line of its own, so that the reader takes them for text, as Windows does).
    EXPECT_EQ(settings_seen(platform, "\n\xEF\xBB\xBF" + everything), plain);

    const std::string header_first = "[USER_INFO]\nUSER_NAME=Rookie\n";
    EXPECT_EQ(settings_seen(platform, "\xEF\xBB\xBF" + header_first).substr(0, 7), "Rookie|");
    EXPECT_EQ(settings_seen(platform, "\n\xEF\xBB\xBF" + header_first).substr(0, 1), "|")
        << "on Windows the mark hides a section header on the first line";
}

// On a Japanese system the reader takes a file without a byte-order mark in code page 932
// (Shift_JIS), where many bytes of UTF-8 Japanese are lead bytes that join the byte after
// them into one character. A comment line whose last byte is such a lead byte takes the line
// end with it and swallows the next line; so the line before a key or section header must
// end on a character of its own, in UTF-8 and read as code page 932 (with LF alone; CR LF,
// as the zip has it, would lose only the CR).
TEST_F(SampleSettingsTest, NoKeyIsSwallowedWhenTheCommentsAreReadAsShiftJis) {
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        std::istringstream in(sample);
        std::string line;
        while (std::getline(in, line)) all.push_back(line);
        return all;
    }();
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
        const std::string& next = lines[n + 1];
        if (next.empty() || next[0] == ';') continue;  // swallowing a comment or blank line is harmless
        std::size_t i = 0;
        while (i < lines[n].size()) {
            const unsigned char byte = static_cast<unsigned char>(lines[n][i]);
            i += ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) ? 2 : 1;
        }
        EXPECT_EQ(i, lines[n].size()) << "docs/korvel.ini line " << n + 1 << ", read as code page 932, "
                                      << "ends inside a character and would swallow: " << next;
    }
}

// One recommended pause: the value the sample ships is the one the guides and the README
// name.
TEST_F(SampleSettingsTest, GuidesAndReadmeRecommendTheSamplesPause) {
    const std::string wanted = "SEQ_INTERVAL=" + std::to_string(read_quick_join(with_line(sample, "QUICK_JOIN", "1")).step_interval);
    for (const char* document : {"docs/guide.md", "docs/ja/guide.md", "README.md"}) {
        const std::string text = read_source(document);
        ASSERT_FALSE(text.empty()) << document << " is missing";
        EXPECT_NE(text.find(wanted), std::string::npos) << document << " does not recommend " << wanted;
    }
}

// Every key the launcher can read, found by letting it read everything (quick join on,
// configured points) and recording its look-ups.
class DocumentedKeysTest : public SampleSettingsTest {
protected:
    void SetUp() override {
        SampleSettingsTest::SetUp();
        const std::string everything = with_line(with_line(sample, "QUICK_JOIN", "1"), "SEQ_AUTO_CALC", "0");
        platform.files[kSettingsPath] = everything;
        Login login;
        read_login(platform, kSettingsPath, login);
        QuickJoinSettings settings;
        read_quick_join_settings(platform, kSettingsPath, settings);
        read = keys_read(platform);
        ASSERT_GE(read.size(), 2u + 5u + 16u);
    }

    std::vector<std::pair<std::string, std::string>> read;
};

TEST_F(DocumentedKeysTest, SampleSetsEveryKeyInItsSection) {
    const auto written = keys_written(sample);
    for (const auto& key : read) {
        EXPECT_EQ(written.count(key), 1u) << "[" << key.first << "] " << key.second << " is not in docs/korvel.ini";
    }
    EXPECT_EQ(written.size(), read.size()) << "docs/korvel.ini sets keys the launcher does not read";
}

TEST_F(DocumentedKeysTest, BothGuidesNameEverySettingAndSection) {
    for (const char* guide : {"docs/guide.md", "docs/ja/guide.md"}) {
        const std::string text = read_source(guide);
        ASSERT_FALSE(text.empty()) << guide << " is missing";
        for (const auto& [section, key] : read) {
            // The point keys are described together, by their first and last names.
            if (key.compare(0, 3, "SEQ") == 0 && key.size() == 7 && key[5] == '_') continue;
            EXPECT_NE(text.find(key), std::string::npos) << guide << " does not describe " << key;
            if (section != "SEQ_800x600") {
                EXPECT_NE(text.find(section), std::string::npos) << guide << " does not name section " << section;
            }
        }
        EXPECT_NE(text.find("SEQ00_X"), std::string::npos) << guide;
        EXPECT_NE(text.find("SEQ07_Y"), std::string::npos) << guide;
    }
}

// The eight screen points the launcher clicks in a game window of this style and outer
// rectangle, with automatic points, under the given frame and caption metrics.
std::vector<std::string> automatic_points(std::uint32_t style, WindowRect rect, int frame_x, int frame_y,
                                          int caption) {
    FakePlatform platform;
    FakePlatform::Window window;
    window.handle = 0x10;
    window.title = "BF2 (stand-in 0.0.1)";
    window.style = style;
    window.rect = rect;
    platform.windows.push_back(window);
    platform.metrics = {{static_cast<int>(SystemMetric::CaptionHeight), caption},
                        {static_cast<int>(SystemMetric::FrameWidth), frame_x},
                        {static_cast<int>(SystemMetric::FrameHeight), frame_y}};
    QuickJoinSettings settings;
    settings.enabled = 1;
    settings.automatic_points = 1;
    std::vector<std::string> points;
    GameWindowMeasure measure;
    if (!measure_game_window(platform, window.handle, settings, window.rect, measure)) {
        ADD_FAILURE() << "the click points could not be computed";
        return points;
    }
    PointTable computed;
    click_points(measure, settings, computed);
    const PointOffset offset = point_offset(measure, settings);
    for (int step = 0; step < kStepCount; ++step) {
        points.push_back("(" + std::to_string(computed.x[step] + offset.x) + ", " +
                         std::to_string(computed.y[step] + offset.y) + ")");
    }
    return points;
}

constexpr std::uint32_t kPopupStyle = 0x94000000;       // no caption
constexpr std::uint32_t kOverlappedStyle = 0x10CF0000;  // WS_OVERLAPPEDWINDOW: a caption

// The guides' table of automatic points gives, for each step, the points of an 800 x 600 and
// a 1024 x 768 game screen without a title bar.
TEST(GuideClickPointsTest, TableRowsHoldThePointsTheLauncherComputes) {
    const std::vector<std::string> small = automatic_points(kPopupStyle, WindowRect{0, 0, 800, 600}, 0, 0, 0);
    const std::vector<std::string> large = automatic_points(kPopupStyle, WindowRect{0, 0, 1024, 768}, 0, 0, 0);
    ASSERT_EQ(small.size(), static_cast<std::size_t>(kStepCount));
    ASSERT_EQ(large.size(), static_cast<std::size_t>(kStepCount));
    for (const char* guide : kGuides) {
        const std::string text = read_source(guide);
        for (int step = 0; step < kStepCount; ++step) {
            const std::string start = "\n| " + std::to_string(step) + " | ";
            const std::string end = " | " + small[step] + " | " + large[step] + " |\n";
            bool found = false;
            for (std::size_t at = text.find(start); at != std::string::npos && !found; at = text.find(start, at + 1)) {
                const std::size_t line_end = text.find('\n', at + 1);
                found = line_end != std::string::npos && line_end + 1 >= end.size() &&
                        text.compare(line_end + 1 - end.size(), end.size(), end) == 0;
            }
            EXPECT_TRUE(found) << guide << " has no row \"| " << step << " | ..." << end.substr(0, end.size() - 1)
                               << "\"";
        }
    }
}

// The guides' example of a window with a title bar uses the frame and caption korvel-explain
// takes on Linux (Wine's), so that `--window 808x627+100+50,caption` there shows the same
// picture corner and points.
TEST(GuideClickPointsTest, TitleBarExampleIsWhatKorvelExplainShowsUnderWineMetrics) {
    HostReality linux_explain;
    const int frame_x = linux_explain.system_metric(SystemMetric::FrameWidth);
    const int frame_y = linux_explain.system_metric(SystemMetric::FrameHeight);
    const int caption = linux_explain.system_metric(SystemMetric::CaptionHeight);
    const WindowRect outer{100, 50, 100 + 800 + 2 * frame_x, 50 + 600 + 2 * frame_y + caption};
    const std::vector<std::string> points = automatic_points(kOverlappedStyle, outer, frame_x, frame_y, caption);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kStepCount));
    const std::string width = std::to_string(outer.right - outer.left);
    const std::string height = std::to_string(outer.bottom - outer.top);
    const std::string corner = "(" + std::to_string(100 + frame_x) + ", " + std::to_string(50 + frame_y + caption) + ")";
    for (const char* guide : kGuides) {
        const std::string text = read_source(guide);
        for (const std::string& wanted :
             {width + " × " + height, corner, points[0], points[1], "--window " + width + "x" + height + "+100+50,caption",
              "`SM_CXFRAME` " + std::to_string(frame_x), "`SM_CYFRAME` " + std::to_string(frame_y),
              "`SM_CYCAPTION` " + std::to_string(caption)}) {
            EXPECT_NE(text.find(wanted), std::string::npos) << guide << " does not say " << wanted;
        }
    }
}

// A heading's anchor as Markdown viewers make it: ASCII letters in lower case, blanks as "-",
// ASCII signs other than "-" and "_" and the Japanese signs a heading may hold dropped.
std::string heading_anchor(const std::string& heading) {
    std::string text = heading;
    for (const char* sign : {"、", "。", "・", "：", "（", "）", "「", "」", "『", "』", "！", "？"}) {
        for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign)) {
            text.erase(at, std::string(sign).size());
        }
    }
    std::string anchor;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(byte));
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

TEST(GuideLinksTest, EveryLinkLeadsToAHeadingOrAFileBesideTheGuide) {
    for (const std::string guide : kGuides) {
        const std::string text = read_source(guide);
        std::set<std::string> anchors;
        bool in_fence = false;
        for (const std::string& line : korvel::testing::text_lines(text)) {
            if (line.compare(0, 3, "```") == 0) in_fence = !in_fence;
            if (in_fence || line.empty() || line[0] != '#') continue;
            const std::size_t text_start = line.find_first_not_of('#');
            anchors.insert(heading_anchor(line.substr(line.find_first_not_of(' ', text_start))));
        }
        const std::string folder = guide.substr(0, guide.rfind('/') + 1);
        for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
            const std::size_t end = text.find(')', at);
            ASSERT_NE(end, std::string::npos) << guide;
            const std::string target = text.substr(at + 2, end - at - 2);
            if (target[0] == '#') {
                EXPECT_EQ(anchors.count(target.substr(1)), 1u) << guide << " links to " << target << ", no heading";
            } else {
                EXPECT_FALSE(read_source(folder + target).empty()) << guide << " links to " << target << ", no file";
            }
        }
    }
}

// Markdown turns a line break inside a paragraph into a blank, which splits Japanese text
// One glossary of Japanese terms, the table under "## 用語" in the Japanese guide: no word it
// says not to use stands in README.txt, the Japanese guide (but for the table itself), the
// sample korvel.ini or either tool's Japanese words.
TEST(GlossaryTest, EveryJapaneseTextUsesTheGlossarysTerms) {
    const std::string guide = read_source("docs/ja/guide.md");
    const std::size_t start = guide.find("\n## 用語\n");
    ASSERT_NE(start, std::string::npos) << "the Japanese guide has no glossary";
    const std::size_t end = guide.find("\n## ", start + 1);
    std::vector<std::pair<std::string, std::string>> avoided;  // a word not to use, and the one to use
    for (const std::string& row : korvel::testing::text_lines(guide.substr(start, end - start))) {
        if (row.rfind("| ", 0) != 0 || row.find("---") != std::string::npos) continue;
        const std::size_t second = row.find(" | ", 2);
        const std::size_t third = row.find(" | ", second + 3);
        if (second == std::string::npos || third == std::string::npos) continue;
        const std::string used = row.substr(2, second - 2);
        if (used == "使う語") continue;
        std::string words = row.substr(second + 3, third - second - 3);
        for (std::size_t at = 0; at <= words.size();) {
            const std::size_t comma = words.find("、", at);
            avoided.emplace_back(words.substr(at, comma == std::string::npos ? std::string::npos : comma - at), used);
            if (comma == std::string::npos) break;
            at = comma + std::string("、").size();
        }
    }
    ASSERT_GE(avoided.size(), 7u);
    // A word of the Latin alphabet (px) is avoided in Japanese lines only: English ones may say it.
    const auto says = [&avoided](const std::string& text, const std::string& name) {
        for (const std::string& line : korvel::testing::text_lines(text)) {
            const bool japanese = std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
            for (const auto& [word, used] : avoided) {
                const bool latin = std::all_of(word.begin(), word.end(), [](char c) { return (c & 0x80) == 0; });
                if (latin && !japanese) continue;
                EXPECT_EQ(line.find(word), std::string::npos) << name << " says " << word << ", not " << used << ": "
                                                              << line;
            }
        }
    };
    says(guide.substr(0, start) + guide.substr(end), "docs/ja/guide.md");
    // The message tables hold both languages; their English lines are ASCII and so are let be.
    for (const char* file : {"docs/README.txt", "docs/korvel.ini", "src/explain/message_table.inc",
                             "src/calibrate/message_table.inc", "src/tools_shared/message_table.inc"}) {
        const std::string text = read_source(file);
        ASSERT_FALSE(text.empty()) << file;
        says(text, file);
    }
}

// The glossary's words that no table of words can hold: in Japanese a size is "800 × 600",
// never "800 x 600" (a value of an option, --window 800x600, has no blanks and stays); and
// the tools, which have no checklist, say ステップ for their steps and never 手順.
TEST(GlossaryTest, JapaneseSizesTakeTheSignAndTheToolsSayStep) {
    const std::string guide = read_source("docs/ja/guide.md");
    ASSERT_NE(guide.find("| ×（大きさ） |"), std::string::npos) << "the glossary does not name ×";
    ASSERT_NE(guide.find("| ステップ |"), std::string::npos) << "the glossary does not name ステップ";
    const auto number_end = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '}'; };
    const auto number_start = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '{'; };
    const char* const tables[] = {"src/explain/message_table.inc", "src/calibrate/message_table.inc",
                                  "src/tools_shared/message_table.inc"};
    for (const char* file : {"docs/ja/guide.md", "docs/README.txt", "docs/korvel.ini", tables[0], tables[1], tables[2]}) {
        const std::string text = read_source(file);
        ASSERT_FALSE(text.empty()) << file;
        const bool table = std::string(file).find("message_table") != std::string::npos;
        for (const std::string& line : korvel::testing::text_lines(text)) {
            if (std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; })) continue;
            for (std::size_t at = line.find(" x "); at != std::string::npos; at = line.find(" x ", at + 1)) {
                EXPECT_FALSE(at > 0 && at + 3 < line.size() && number_end(line[at - 1]) && number_start(line[at + 3]))
                    << file << " writes a size with x, not ×: " << line;
            }
            if (table) EXPECT_EQ(line.find("手順"), std::string::npos) << file << " says 手順, not ステップ: " << line;
        }
    }
}

// README.txt is read in a console or Notepad, often 80 columns wide: no line of either language
// is wider (a wide character takes two columns).
TEST(ReadmeTextTest, EveryLineFitsEightyColumns) {
    const std::vector<std::string> lines = korvel::testing::text_lines(read_source("docs/README.txt"));
    ASSERT_GT(lines.size(), 20u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(tools::display_width(lines[i]), 80u) << "docs/README.txt line " << i + 1 << ": " << lines[i];
    }
}

// The shipped korvel.ini is read in Notepad or a console editor, often 80 columns wide: no line
// of its comments, in either language, is wider (a wide character takes two columns).
TEST_F(SampleSettingsTest, EveryLineFitsEightyColumns) {
    const std::vector<std::string> lines = korvel::testing::text_lines(sample);
    ASSERT_GT(lines.size(), 100u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(tools::display_width(lines[i]), 80u) << "docs/korvel.ini line " << i + 1 << ": " << lines[i];
    }
}

// The checklist's "leave the mouse and keyboard alone" figure is korvel's own plan's time for a
// typical join at the recommended SEQ_INTERVAL=500 (the address, the port, an eight-character
// password; automatic points on a captionless 800 x 600 window), in whole seconds rounded up,
// and the guides name the wait for the window to come to the front beside it.
TEST(GuideTimesTest, TheChecklistsJoinTimeIsThePlansTime) {
    FakePlatform platform;
    FakePlatform::Window window;
    window.handle = 0x10;
    window.title = "BF2 (stand-in 0.0.1)";
    window.style = kPopupStyle;
    window.rect = WindowRect{0, 0, 800, 600};
    platform.windows.push_back(window);
    QuickJoinSettings settings;
    settings.enabled = 1;
    settings.automatic_points = 1;
    settings.step_interval = 500;
    OptionTable options;
    copy_text(options.value[kSlotJoinServer], kPathSize, "10.0.0.5");
    copy_text(options.value[kSlotPort], kPathSize, "16567");
    copy_text(options.value[kSlotPassword], kPathSize, "pass1234");
    QuickJoinPlan plan;
    ASSERT_TRUE(plan_quick_join(platform, window.handle, settings, options, window.rect, plan));
    const JoinTime time = join_time(plan);
    const std::uint32_t total =
        time.without_password_keys + static_cast<std::uint32_t>(time.password_keys) * time.per_password_key;
    const std::string seconds = std::to_string((total + 999) / 1000);
    const std::string front = std::to_string(time.front_wait_at_most / 1000);
    const std::string english = read_source("docs/guide.md");
    EXPECT_NE(english.find("about " + seconds + " seconds at `SEQ_INTERVAL=500`"), std::string::npos) << seconds;
    EXPECT_NE(english.find("up to " + front + " seconds more"), std::string::npos) << front;
    const std::string japanese = read_source("docs/ja/guide.md");
    EXPECT_NE(japanese.find("`SEQ_INTERVAL=500` なら " + seconds + " 秒ほど"), std::string::npos) << seconds;
    EXPECT_NE(japanese.find("さらに最大 " + front + " 秒"), std::string::npos) << front;
}

// where no blank belongs; so every paragraph and list item of the Japanese guide is one line.
TEST(GuideLinesTest, JapaneseParagraphsAreOneLineEach) {
    const std::vector<std::string> lines = korvel::testing::text_lines(read_source("docs/ja/guide.md"));
    ASSERT_FALSE(lines.empty());
    auto is_prose = [](const std::string& line) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || indent >= 4) return false;  // blank, or code
        const std::string rest = line.substr(indent);
        return rest[0] != '|' && rest[0] != '#' && rest.compare(0, 3, "```") != 0;
    };
    auto starts_block = [](const std::string& line) {
        const std::string rest = line.substr(line.find_first_not_of(' '));
        std::size_t digits = rest.find_first_not_of("0123456789");
        return rest.compare(0, 2, "- ") == 0 || (digits > 0 && digits != std::string::npos && rest.compare(digits, 2, ". ") == 0);
    };
    bool in_fence = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // A fence may stand indented, inside a list item.
        const std::size_t indent = lines[i].find_first_not_of(' ');
        if (indent != std::string::npos && lines[i].compare(indent, 3, "```") == 0) in_fence = !in_fence;
        if (in_fence) continue;
        if (is_prose(lines[i]) && is_prose(lines[i + 1]) && !starts_block(lines[i + 1])) {
            ADD_FAILURE() << "docs/ja/guide.md line " << i + 2 << " continues the paragraph of line " << i + 1
                          << ": " << lines[i + 1];
        }
    }
}

}  // namespace
}  // namespace korvel
