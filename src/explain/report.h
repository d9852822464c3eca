// The text korvel-explain prints: what the launcher was given, what it read, what it built,
// which road it took and why, and, for quick join, the window, the points and the keys.
#pragma once

#include <string>

#include "explain/explanation.h"

namespace korvel::explain {

// How the secrets of a report are hidden: each stands as this text, whatever its length.
constexpr const char* kSecretMask = "***";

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

// The launcher input with its secrets hidden. A secret is the value of +password or
// +playerPassword, and every field that follows one up to the next field korvel knows by
// name: a '+' inside a password splits it, and the parts after the '+' are the password's
// too. Each secret is replaced by the one byte placeholder, so that the launcher's rewrite of
// the masked text fills the same slots and builds the same texts, each secret standing as
// the placeholder, and is never longer than the input.
struct MaskedInput {
    std::string text;
    bool hidden = false;           // some secret was replaced
    std::size_t split_parts = 0;   // fields after a password value that are its parts
};
MaskedInput mask_input(const std::string& input, char placeholder);

// A byte that stands in none of the texts and is no blank or line end, for mask_input; 0 when
// every candidate byte is taken.
char placeholder_for(const std::string& texts);

}  // namespace korvel::explain
