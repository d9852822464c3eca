// Quoting under Wine: the real korvel.exe started by a browser's exact command line, and the
// stand-in game recording its arguments as the C runtime split its command line. Balanced
// quoting and escaped quotes reach the game with every option in arguments of its own; an
// option of the browser's whose quoting would stay open starts nothing, and a stored login
// value that would is left out while the game still starts.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/printable.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::printable;
using Arguments = std::vector<std::string>;

const std::string kLogin = "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=acct-secret\r\n";
const Arguments kJoinThenLogin = {"+restart", "1", "+joinServer", "10.0.0.5", "+port", "16567"};

Arguments joined(Arguments first, const Arguments& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

struct QuotingCase {
    std::string name;
    std::string input;  // the browser's options after the launcher's quoted path
    // The game's argv from argv[1] on; none: no game may start.
    std::optional<Arguments> arguments;
    std::string ini = kLogin;
};

void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.name; }

QuotingCase starts(std::string name, std::string password_option, Arguments password_arguments) {
    return {std::move(name), "+joinServer 10.0.0.5 +port 16567 " + password_option,
            joined(joined(kJoinThenLogin, password_arguments),
                   {"+playerName", "Rookie", "+playerPassword", "acct-secret"})};
}

QuotingCase starts_nothing(std::string name, std::string input) {
    return {std::move(name), std::move(input), std::nullopt};
}

std::vector<QuotingCase> quoting_cases() {
    std::vector<QuotingCase> cases = {
        starts("BalancedPassword", "+password \"p w!\"", {"+password", "p w!"}),
        starts("PlainPassword", "+password p-w", {"+password", "p-w"}),
        starts("EscapedQuote", "+password a\\\"b", {"+password", "a\"b"}),
        starts("ThreeBackslashesAndAQuote", "+password a\\\\\\\"b", {"+password", "a\\\"b"}),
        starts("TwoBackslashesOpenAndAQuoteCloses", "+password a\\\\\"b c\"", {"+password", "a\\b c"}),
        starts("BackslashesNotBeforeAQuote", "+password C:\\dir\\\\", {"+password", "C:\\dir\\\\"}),
        starts("BackslashesAfterAPair", "+password \"a b\"\\\\", {"+password", "a b\\\\"}),
        starts("QuotedPieceInsideAValue", "+password x\"y z\"w", {"+password", "xy zw"}),
        {"BalancedOptionPassedThrough", "+mod \"x y\" +menu 1 +joinServer 10.0.0.5",
         Arguments{"+mod", "x y", "+menu", "1", "+joinServer", "10.0.0.5", "+playerName", "Rookie", "+playerPassword",
                   "acct-secret"}},
        // Quoting that would stay open: the stored login would become part of the value.
        starts_nothing("LoneQuoteInPassword", "+joinServer 10.0.0.5 +port 16567 +password a\"b"),
        starts_nothing("OpenQuoteBeforeAJoin", "+joinServer 10.0.0.5 +password \"x +joinServer 6.6.6.6 +port 1"),
        starts_nothing("TwoBackslashesBeforeALoneQuote", "+joinServer 10.0.0.5 +password a\\\\\"b"),
        starts_nothing("OpenServer", "+joinServer \"10.0.0.5 +port 16567"),
        starts_nothing("OpenPlayerName", "+joinServer 10.0.0.5 +playerName \"Bob"),
        starts_nothing("OpenOptionPassedThrough", "+mod \"x +joinServer 10.0.0.5"),
        // Stored values whose quoting would stay open are not sent; the launch goes on.
        {"OpenStoredPassword", "+joinServer 10.0.0.5 +port 16567",
         joined(kJoinThenLogin, {"+playerName", "Rookie"}),
         "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=acct\"secret\r\n"},
        {"OpenStoredName", "+joinServer 10.0.0.5 +port 16567",
         Arguments{"+joinServer", "10.0.0.5", "+port", "16567", "+playerPassword", "acct-secret"},
         "[USER_INFO]\r\nUSER_NAME=Roo\\\\\"kie\r\nUSER_PASSWORD=acct-secret\r\n"},
    };
    return cases;
}

class QuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(QuotingTest, EveryOptionReachesTheGameInItsOwnArgumentsOrNothingStarts) {
    const QuotingCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", c.ini));

    const std::string command_line = "\"" + scene.game_folder() + "korvel.exe\" " + c.input;
    const ProcessRun run = scene.launch(command_line, scene.browser_folder());
    ASSERT_TRUE(run.created) << run.create_error;
    EXPECT_TRUE(run.all_ended);
    EXPECT_EQ(run.exit_code, 0u);
    bool record_ok = false;
    const std::vector<GameStart> started = scene.game_starts(record_ok);
    EXPECT_TRUE(record_ok);
    if (!c.arguments) {
        EXPECT_EQ(run.processes, 1) << "only the launcher";
        EXPECT_TRUE(started.empty()) << printable(started.front().command_line, 300);
        return;
    }
    EXPECT_EQ(run.processes, 2) << "the launcher and the game";
    ASSERT_EQ(started.size(), 1u);
    std::string got;
    std::string want;
    for (const std::string& argument : started[0].arguments) got += "[" + printable(argument, 200) + "]\n";
    for (const std::string& argument : *c.arguments) want += "[" + printable(argument, 200) + "]\n";
    EXPECT_EQ(got, want) << "from " << printable(started[0].command_line, 400);
}

INSTANTIATE_TEST_SUITE_P(Quoting, QuotingTest, ::testing::ValuesIn(quoting_cases()),
                         [](const ::testing::TestParamInfo<QuotingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::e2e
