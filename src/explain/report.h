// The text korvel-explain prints: what the launcher was given, what it read, what it built,
// which road it took and why, and, for quick join, the window, the points and the keys.
#pragma once

#include <string>

#include "explain/explanation.h"
#include "explain/masking.h"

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
};

std::string report(const Explanation& explanation, const ReportOptions& options);

}  // namespace korvel::explain
