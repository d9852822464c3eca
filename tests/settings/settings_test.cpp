#include "settings/settings.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;

constexpr const char* kSettingsPath = "C:\\Games\\Game\\korvel.ini";

struct NumberCase {
    const char* text;
    std::int32_t expected;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << testing::printable(c.text); }
};

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsLeadingDecimalDigitsAndSaturates) {
    EXPECT_EQ(parse_number(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    ::testing::Values(NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"12", 12}, NumberCase{"007", 7},
                      NumberCase{" \t\n\v\f\r-5", -5}, NumberCase{"+7", 7}, NumberCase{"+-7", 0},
                      NumberCase{"--1", 0}, NumberCase{"-", 0}, NumberCase{"12abc", 12}, NumberCase{"1 2", 1},
                      NumberCase{"0x10", 0}, NumberCase{"- 5", 0}, NumberCase{"2147483647", 2147483647},
                      NumberCase{"2147483648", 2147483647}, NumberCase{"-2147483648", -2147483647 - 1},
                      NumberCase{"-2147483649", -2147483647 - 1}, NumberCase{"4294967296", 2147483647},
                      NumberCase{"99999999999999999999999999", 2147483647},
                      NumberCase{"-99999999999999999999999999", -2147483647 - 1},
                      NumberCase{"00000000000000000000000000000042", 42}));

class SettingsTest : public ::testing::Test {
protected:
    void write_settings(const std::string& text) { platform.files[kSettingsPath] = text; }

    QuickJoinSettings read() {
        QuickJoinSettings settings;
        // Filled with non-zero values first, so that a field left unset shows.
        settings.enabled = settings.automatic_points = settings.step_interval = settings.key_layout = 77;
        for (int i = 0; i < kStepCount; ++i) settings.point_x[i] = settings.point_y[i] = 77;
        read_quick_join_settings(platform, kSettingsPath, settings);
        return settings;
    }

    std::vector<std::string> keys_read() const {
        std::vector<std::string> keys;
        for (const std::string& call : platform.only({"GetPrivateProfileStringA"})) {
            const std::size_t open = call.find('(');
            const std::size_t second = call.find(", \"");
            keys.push_back(call.substr(open + 1, second - open - 1));
        }
        return keys;
    }

    FakePlatform platform;
};

void expect_all_zero(const QuickJoinSettings& settings) {
    EXPECT_EQ(settings.key_layout, kKeyLayoutJis);
    EXPECT_EQ(settings.enabled, 0);
    EXPECT_EQ(settings.automatic_points, 0);
    EXPECT_EQ(settings.step_interval, 0);
    for (int i = 0; i < kStepCount; ++i) {
        EXPECT_EQ(settings.point_x[i], 0);
        EXPECT_EQ(settings.point_y[i], 0);
    }
}

TEST_F(SettingsTest, QuickJoinOffReadsNothingFurther) {
    for (const char* file : {"", "[QUICK_JOIN]\nQUICK_JOIN=0\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=50\n",
                             "[QUICK_JOIN]\nQUICK_JOIN=yes\nSEQ_INTERVAL=50\n",
                             "[QUICK_JOIN]\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=50\n"}) {
        SCOPED_TRACE(file);
        platform = FakePlatform{};
        write_settings(file);
        expect_all_zero(read());
        EXPECT_EQ(keys_read(), std::vector<std::string>{"QUICK_JOIN, QUICK_JOIN"});
    }
}

TEST_F(SettingsTest, AutomaticPointsSkipTheSequenceSection) {
    write_settings("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=-3\nSEQ_INTERVAL=250\nSEQ_NAME=S\n[S]\nSEQ00_X=5\n");
    const QuickJoinSettings settings = read();
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.automatic_points, 1);
    EXPECT_EQ(settings.step_interval, 250);
    EXPECT_EQ(settings.point_x[0], 0);
    EXPECT_EQ(keys_read(), (std::vector<std::string>{"QUICK_JOIN, QUICK_JOIN", "QUICK_JOIN, SEQ_AUTO_CALC",
                                                     "QUICK_JOIN, SEQ_INTERVAL", "QUICK_JOIN, KEY_LAYOUT"}));
}

TEST_F(SettingsTest, ConfiguredPointsComeFromTheNamedSectionInStepOrder) {
    write_settings(
        "[QUICK_JOIN]\nQUICK_JOIN=2\nSEQ_NAME=  MY SEQ  \n"
        "[MY SEQ]\nSEQ00_X=10\nSEQ00_Y=-20\nSEQ03_X=abc\nSEQ05_Y=  42px\nSEQ07_X=800\nSEQ07_Y=600\n");
    const QuickJoinSettings settings = read();
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.automatic_points, 0);
    EXPECT_EQ(settings.step_interval, 0);
    const std::int32_t expected_x[kStepCount] = {10, 0, 0, 0, 0, 0, 0, 800};
    const std::int32_t expected_y[kStepCount] = {-20, 0, 0, 0, 0, 42, 0, 600};
    for (int i = 0; i < kStepCount; ++i) {
        EXPECT_EQ(settings.point_x[i], expected_x[i]) << i;
        EXPECT_EQ(settings.point_y[i], expected_y[i]) << i;
    }
    std::vector<std::string> expected_keys = {"QUICK_JOIN, QUICK_JOIN", "QUICK_JOIN, SEQ_AUTO_CALC",
                                              "QUICK_JOIN, SEQ_INTERVAL", "QUICK_JOIN, KEY_LAYOUT",
                                              "QUICK_JOIN, SEQ_NAME"};
    for (int i = 0; i < kStepCount; ++i) {
        expected_keys.push_back("MY SEQ, SEQ0" + std::to_string(i) + "_X");
        expected_keys.push_back("MY SEQ, SEQ0" + std::to_string(i) + "_Y");
    }
    EXPECT_EQ(keys_read(), expected_keys);
}

TEST_F(SettingsTest, QuotedSequenceNameIsTrimmedInsideItsQuotes) {
    // The profile reader keeps the blanks inside the quotes; only the launcher's own trim
    // turns the value into the name of the section that holds the points.
    write_settings("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=\" MY_SCREEN \"\n[MY_SCREEN]\nSEQ00_X=31\nSEQ07_Y=47\n");
    const QuickJoinSettings settings = read();
    EXPECT_EQ(settings.point_x[0], 31);
    EXPECT_EQ(settings.point_y[7], 47);
    const std::vector<std::string> keys = keys_read();
    ASSERT_EQ(keys.size(), 5u + 2 * kStepCount);
    EXPECT_EQ(keys[5], "MY_SCREEN, SEQ00_X");
    EXPECT_EQ(keys.back(), "MY_SCREEN, SEQ07_Y");
}

TEST_F(SettingsTest, EmptySequenceNameIsLookedUpAsANamelessSection) {
    // An "[]" header is never found; keys before the first header are, as Windows reads them.
    write_settings("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=\n[]\nSEQ00_X=9\n");
    QuickJoinSettings settings = read();
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.point_x[0], 0);
    EXPECT_EQ(keys_read()[5], ", SEQ00_X");

    write_settings("SEQ00_X=9\n[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=  \n");
    settings = read();
    EXPECT_EQ(settings.point_x[0], 9);
    EXPECT_EQ(settings.point_y[0], 0);
}

TEST_F(SettingsTest, StepIntervalIsClampedAndHugeNumbersSaturate) {
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {"-5", 0}, {"0", 0}, {"10000", 10000}, {"10001", 10000}, {"", 0}, {"2147483648", 10000},
        {"99999999999999999999", 10000}, {"-99999999999999999999", 0}, {"4294967297", 10000}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        platform = FakePlatform{};
        write_settings(std::string("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=") + text + "\n");
        EXPECT_EQ(read().step_interval, expected);
    }
}

TEST_F(SettingsTest, OnlyAutoChoosesTheGameWindowsKeyboardLayout) {
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {nullptr, kKeyLayoutJis}, {"", kKeyLayoutJis},       {"JIS", kKeyLayoutJis},    {"jis", kKeyLayoutJis},
        {"AUTO", kKeyLayoutAuto}, {"auto", kKeyLayoutAuto}, {"  Auto\t", kKeyLayoutAuto}, {"\"AUTO\"", kKeyLayoutAuto},
        {"AUTOMATIC", kKeyLayoutJis}, {"US", kKeyLayoutJis}, {"1", kKeyLayoutJis}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value ? value : "(absent)");
        platform = FakePlatform{};
        write_settings(std::string("[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n") +
                       (value ? std::string("KEY_LAYOUT=") + value + "\n" : ""));
        EXPECT_EQ(read().key_layout, expected);
    }
    // With quick join off it is not read and stays at the JIS tables.
    platform = FakePlatform{};
    write_settings("[QUICK_JOIN]\nKEY_LAYOUT=AUTO\n");
    EXPECT_EQ(read().key_layout, kKeyLayoutJis);
}

TEST_F(SettingsTest, LoginValuesAreTrimmedAndCutTo99Characters) {
    write_settings("[USER_INFO]\nUSER_NAME = \"  Rookie One \"\nUSER_PASSWORD=" + std::string(500, 'p') + "\n");
    Login login;
    read_login(platform, kSettingsPath, login);
    EXPECT_STREQ(login.user_name, "Rookie One");
    EXPECT_EQ(std::string(login.user_password), std::string(99, 'p'));
}

TEST_F(SettingsTest, MissingFileGivesEmptyLoginAndQuickJoinOff) {
    Login login;
    read_login(platform, kSettingsPath, login);
    EXPECT_STREQ(login.user_name, "");
    EXPECT_STREQ(login.user_password, "");
    expect_all_zero(read());
}

TEST_F(SettingsTest, AFailedReadCountsAsEmptyAndNoUnsetBufferIsRead) {
    write_settings("[USER_INFO]\nUSER_NAME=Rookie\nUSER_PASSWORD=pw\n[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=9\n");
    // A failing call leaves the caller's buffer filled with unset bytes and unterminated.
    platform.fail_call("GetPrivateProfileStringA", 1);
    platform.fail_call("GetPrivateProfileStringA", 5);
    Login login;
    read_login(platform, kSettingsPath, login);
    EXPECT_STREQ(login.user_name, "");
    EXPECT_STREQ(login.user_password, "pw");
    const QuickJoinSettings settings = read();
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.step_interval, 0);  // the fifth read, SEQ_INTERVAL, failed
}

}  // namespace
}  // namespace korvel
