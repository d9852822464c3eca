// What quick join types into the address and port fields for each way a browser may send the
// server: the browser's text goes through korvel's own rewrite, and the fields get the host and
// the port of +joinServer HOST:PORT only where no +port was sent and the split is safe.
#include "quickjoin/join_address.h"

#include <gtest/gtest.h>

#include <string>

#include "launch/game_command.h"

namespace korvel {
namespace {

struct AddressCase {
    const char* name;
    const char* input;  // the browser's text
    bool split;
    const char* address;  // what the address field gets
    const char* port;     // and the port field
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

class JoinAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(JoinAddressTest, TheFieldsGetWhatTheBrowserMeant) {
    const AddressCase& c = GetParam();
    GameCommand command;
    ASSERT_TRUE(rewrite(c.input, Login{}, "C:\\Games\\Game\\", command));
    char address[kPathSize];
    char port[kPathSize];
    const JoinAddressForm form = join_address(command.options, address, port);
    EXPECT_EQ(form == JoinAddressForm::SplitFromJoinServer, c.split);
    EXPECT_STREQ(address, c.address);
    EXPECT_STREQ(port, c.port);
    // The game's own command line keeps +joinServer as the browser sent it.
    if (command.options.value[kSlotJoinServer][0] != '\0') {
        const std::string sent = std::string("+joinServer ") + command.options.value[kSlotJoinServer];
        EXPECT_NE(std::string(command.command_line).find(sent), std::string::npos) << command.command_line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, JoinAddressTest,
    ::testing::Values(
        AddressCase{"Ipv4WithPort", "+restart 1 +joinServer 127.0.0.1:16567", true, "127.0.0.1", "16567"},
        AddressCase{"HostNameWithPort", "+joinServer play.example.org:29900", true, "play.example.org", "29900"},
        AddressCase{"BracketedIpv6WithPort", "+joinServer [2001:db8::1]:16567", true, "2001:db8::1", "16567"},
        AddressCase{"LeadingZerosTypedAsSent", "+joinServer 10.0.0.5:08080", true, "10.0.0.5", "08080"},
        AddressCase{"HighestPort", "+joinServer 10.0.0.5:65535", true, "10.0.0.5", "65535"},
        AddressCase{"LowestPort", "+joinServer 10.0.0.5:1", true, "10.0.0.5", "1"},
        // Every other form: the two slots as they are.
        AddressCase{"SeparatePort", "+joinServer 10.0.0.5 +port 16567", false, "10.0.0.5", "16567"},
        AddressCase{"NoPortAnywhere", "+joinServer 10.0.0.5", false, "10.0.0.5", ""},
        AddressCase{"PortGivenAsWell", "+joinServer 10.0.0.5:16567 +port 29900", false, "10.0.0.5:16567", "29900"},
        AddressCase{"BarePortCountsAsGiven", "+joinServer 10.0.0.5:16567 +port", false, "10.0.0.5:16567", "1"},
        AddressCase{"BareIpv6", "+joinServer 2001:db8::1", false, "2001:db8::1", ""},
        AddressCase{"BareIpv6EndingInDigits", "+joinServer 2001:db8::16567", false, "2001:db8::16567", ""},
        AddressCase{"SecondColon", "+joinServer a:b:16567", false, "a:b:16567", ""},
        AddressCase{"EmptyHost", "+joinServer :16567", false, ":16567", ""},
        AddressCase{"PortZero", "+joinServer 10.0.0.5:0", false, "10.0.0.5:0", ""},
        AddressCase{"PortTooHigh", "+joinServer 10.0.0.5:65536", false, "10.0.0.5:65536", ""},
        AddressCase{"SixDigits", "+joinServer 10.0.0.5:016567", false, "10.0.0.5:016567", ""},
        AddressCase{"PortNotDigits", "+joinServer 10.0.0.5:port", false, "10.0.0.5:port", ""},
        AddressCase{"TrailingColon", "+joinServer 10.0.0.5:", false, "10.0.0.5:", ""},
        AddressCase{"EmptyBrackets", "+joinServer []:16567", false, "[]:16567", ""},
        AddressCase{"BracketsWithoutPort", "+joinServer [2001:db8::1]", false, "[2001:db8::1]", ""},
        AddressCase{"NoJoinServer", "+port 16567", false, "", "16567"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
