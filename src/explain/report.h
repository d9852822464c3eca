// The text korvel-explain prints: what the launcher was given, what it read, what it built,
// which road it took and why, and, for quick join, the window, the points and the keys.
#pragma once

#include <string>

#include "explain/explanation.h"
#include "explain/masking.h"
#include "tools_shared/messages.h"

namespace korvel::explain {

struct ReportOptions {
    // Show passwords as they are; otherwise each stands as kSecretMask.
    bool show_secrets = false;
    // Bytes above 0x7E are the system's ANSI text (Windows): written as they are, for the
    // console to show. Otherwise (Linux) they are UTF-8: valid sequences are written as they
    // are, other bytes as \xNN.
    bool ansi_text = false;
    // Also the terms for those who know Windows: style bits, window handles, thread ids and
    // the keyboard layout's handle.
    bool verbose = false;
    // The words of the report, in the player's language; English when null.
    const tools::Messages* messages = nullptr;
    // Text of the system's ANSI code page as UTF-8 (Windows: through UTF-16), for a report
    // written as UTF-8; when unset, the bytes stay as they are.
    std::string (*system_text_as_utf8)(const std::string&) = nullptr;
};

std::string report(const Explanation& explanation, const ReportOptions& options);

}  // namespace korvel::explain
