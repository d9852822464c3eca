#include "quickjoin/join_address.h"

namespace korvel {

bool split_host_port(const char* value, char (&host)[kPathSize], char (&port)[kPathSize]) {
    // The last colon ends the host; the port after it is 1 to 5 digits from 1 to 65535.
    const char* colon = nullptr;
    for (const char* at = value; *at != '\0'; ++at) {
        if (*at == ':') colon = at;
    }
    if (colon == nullptr) return false;
    long number = 0;
    int digits = 0;
    for (const char* at = colon + 1; *at != '\0'; ++at, ++digits) {
        if (*at < '0' || *at > '9' || digits == 5) return false;
        number = number * 10 + (*at - '0');
    }
    if (number < 1 || number > 65535) return false;
    // A host without a colon or a bracket, or an IPv6 address in brackets, given without them.
    const char* first = value;
    const char* last = colon;
    if (*first == '[' && last - first > 2 && last[-1] == ']') {
        ++first;
        --last;
    }
    if (first == last) return false;
    for (const char* at = first; at < last; ++at) {
        if ((*at == ':' && first == value) || *at == '[' || *at == ']') return false;
    }
    std::size_t length = 0;
    for (const char* at = first; at < last; ++at) host[length++] = *at;
    host[length] = '\0';
    copy_text(port, kPathSize, colon + 1);
    return true;
}

JoinAddressForm join_address(const OptionTable& options, char (&address)[kPathSize], char (&port)[kPathSize]) {
    if (options.value[kSlotPort][0] == '\0' && split_host_port(options.value[kSlotJoinServer], address, port)) {
        return JoinAddressForm::SplitFromJoinServer;
    }
    copy_text(address, kPathSize, options.value[kSlotJoinServer]);
    copy_text(port, kPathSize, options.value[kSlotPort]);
    return JoinAddressForm::AsSent;
}

}  // namespace korvel
