// The text korvel-explain prints: what the launcher was given, what it read, what it built,
// which road it took and why, and, for quick join, the window, the points and the keys.
#pragma once

#include <string>

#include "explain/explanation.h"
#include "explain/masking.h"
#include "platform/tools/code_page.h"
#include "tools_shared/messages.h"

namespace korvel::explain {

struct ReportOptions {
    // Show passwords as they are; otherwise each stands as kSecretMask.
    bool show_secrets = false;
    // Also the terms for those who know Windows: style bits, window handles, thread ids and
    // the keyboard layout's handle.
    bool verbose = false;
    // The words of the report, in the player's language; English when null.
    const tools::Messages* messages = nullptr;
    // The code page of the facts' texts (paths, korvel.ini's values, the input, window titles),
    // through which each is read whole into the report's UTF-8; this system's when null.
    const tools::CodePage* code_page = nullptr;
    // Mark the lines that must stand whole (paths, commands, the browser's input) for the
    // console's line breaker (tools::whole_line): on for the text the console shows.
    bool mark_whole_lines = false;
};

std::string report(const Explanation& explanation, const ReportOptions& options);

}  // namespace korvel::explain
