// What quick join types into the address and port fields of the game's join screen. A browser
// sends the server either as +joinServer HOST +port PORT, or as +joinServer HOST:PORT with no
// +port at all; the join screen has a field for each, so the second form is split, where that
// is safe, into the host for the address field and the port for the port field. The game's own
// command line keeps what the browser sent either way.
#pragma once

#include "common/text.h"
#include "game/option_table.h"

namespace korvel {

// Where the text of the address and port fields comes from.
enum class JoinAddressForm {
    AsSent,                // +joinServer and +port as the browser sent them
    SplitFromJoinServer,   // both from +joinServer HOST:PORT, which had no +port beside it
};

// Splits value, a +joinServer value, as HOST:PORT: true, with host and port filled, when the
// host is not empty and holds no colon (or is an IPv6 address in brackets, given without
// them: [2001:db8::1]:16567 gives 2001:db8::1), and the port is 1 to 5 digits with a value from
// 1 to 65535 (typed as written, leading zeros and all). False, with nothing filled, for
// anything else: a bare IPv6 address, a second colon, an empty host, port 0 or 65536, a port
// that is not digits, no port after the colon.
bool split_host_port(const char* value, char (&host)[kPathSize], char (&port)[kPathSize]);

// The address and the port quick join types, into address and port: split from +joinServer
// when the options hold no +port at all (a bare +port takes the value "1" and counts as given)
// and the value splits; otherwise the two slots as they are. Returns which it was.
JoinAddressForm join_address(const OptionTable& options, char (&address)[kPathSize], char (&port)[kPathSize]);

}  // namespace korvel
