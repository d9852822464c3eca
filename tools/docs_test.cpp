// The player's documents held to the launcher's code: the sample korvel.ini must read, through
// the launcher's own settings reader and the profile rules of the fake, as its comments say,
// and it and both guides must name every setting the launcher reads.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_platform.h"
#include "quickjoin/click_points.h"
#include "settings/settings.h"

namespace korvel {
namespace {

using testing::FakePlatform;

constexpr const char* kSettingsPath = "C:\\Games\\Game\\korvel.ini";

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
    window.title = "BF2 (v1.50)";
    window.style = 0x94000000;  // WS_POPUP: no caption
    window.rect = WindowRect{0, 0, 800, 600};
    screen.windows.push_back(window);
    QuickJoinSettings automatic;
    automatic.enabled = 1;
    automatic.automatic_points = 1;
    ASSERT_TRUE(compute_automatic_points(screen, window.handle, automatic));
    for (int step = 0; step < kStepCount; ++step) {
        EXPECT_EQ(configured.point_x[step], automatic.point_x[step]) << "SEQ0" << step << "_X";
        EXPECT_EQ(configured.point_y[step], automatic.point_y[step]) << "SEQ0" << step << "_Y";
    }
}

TEST_F(SampleSettingsTest, IsPlainAsciiWithNoByteOrderMark) {
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(sample[i]);
        ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << "byte " << int(byte) << " at offset " << i;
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

}  // namespace
}  // namespace korvel
