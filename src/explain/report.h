// The text korvel-explain prints: what the launcher was given, what it read, what it built,
// which road it took and why, and, for quick join, the window, the points and the keys.
#pragma once

#include <string>

#include "explain/explanation.h"

namespace korvel::explain {

struct ReportOptions {
    // Show passwords as they are; otherwise each of their characters is shown as '*'.
    bool show_secrets = false;
};

std::string report(const Explanation& explanation, const ReportOptions& options);

// The launcher input with every character of the values of +password and +playerPassword
// replaced by '*': the same length and the same fields, so that the launcher's rewrite of it
// fills the same slots and builds the same texts, masked.
std::string mask_input(const std::string& input);

// The screen-point fractions of the automatic click points, as the report names them.
struct FractionLabel {
    const char* x;
    const char* y;
};
extern const FractionLabel kFractionLabels[kStepCount];

}  // namespace korvel::explain
