#include "quickjoin/join_address.h"

namespace korvel {

namespace {

// Whether text[first, last) is a port: 1 to 5 digits with a value from 1 to 65535.
bool is_port(const char* text, std::size_t first, std::size_t last) {
    if (last <= first || last - first > 5) return false;
    long value = 0;
    for (std::size_t at = first; at < last; ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    return value >= 1 && value <= 65535;
}

void copy_range(char (&to)[kPathSize], const char* text, std::size_t first, std::size_t last) {
    std::size_t length = 0;
    for (std::size_t at = first; at < last && length + 1 < kPathSize; ++at) to[length++] = text[at];
    to[length] = '\0';
}

}  // namespace

bool split_host_port(const char* value, char (&host)[kPathSize], char (&port)[kPathSize]) {
    std::size_t length = 0;
    while (value[length] != '\0') ++length;
    std::size_t host_first = 0;
    std::size_t host_last = 0;
    std::size_t colon = 0;
    if (length > 0 && value[0] == '[') {
        // [IPv6]:PORT: the address is what the brackets hold.
        std::size_t close = 1;
        while (close < length && value[close] != ']') ++close;
        if (close >= length || close == 1 || close + 1 >= length || value[close + 1] != ':') return false;
        for (std::size_t at = 1; at < close; ++at) {
            if (value[at] == '[') return false;
        }
        host_first = 1;
        host_last = close;
        colon = close + 1;
    } else {
        std::size_t colons = 0;
        for (std::size_t at = 0; at < length; ++at) {
            if (value[at] == ':') {
                ++colons;
                colon = at;
            }
        }
        if (colons != 1 || colon == 0) return false;
        host_first = 0;
        host_last = colon;
    }
    if (!is_port(value, colon + 1, length)) return false;
    copy_range(host, value, host_first, host_last);
    copy_range(port, value, colon + 1, length);
    return true;
}

JoinAddress join_address(const OptionTable& options) {
    JoinAddress address;
    if (options.value[kSlotPort][0] == '\0' &&
        split_host_port(options.value[kSlotJoinServer], address.address, address.port)) {
        address.form = JoinAddressForm::SplitFromJoinServer;
        return address;
    }
    copy_text(address.address, kPathSize, options.value[kSlotJoinServer]);
    copy_text(address.port, kPathSize, options.value[kSlotPort]);
    return address;
}

}  // namespace korvel
