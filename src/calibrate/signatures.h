// Which of the recorded screen signatures korvel-calibrate keeps, and why it refuses the others:
// a signature is kept only where korvel could tell its screen by it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calibrate/recorded_press.h"
#include "platform/platform.h"
#include "settings_records/quick_join_settings.h"
#include "tools_shared/messages.h"

namespace korvel::calibrate {

// What becomes of one step's signature.
enum class SignatureVerdict {
    Kept,
    NotCaptured,   // its screen could not be captured
    OneColour,     // its patch is of one colour: a plain screen matches it too, korvel would not watch it
    SameAsBefore,  // it looks like the step before's, though the click between opens another screen
};

struct SignatureJudgement {
    bool none_captured = false;   // no press's screen could be captured: nothing is kept
    bool all_one_colour = false;  // every captured patch is of one colour (a capture that cannot read): nothing is kept
    std::array<SignatureVerdict, kStepCount> steps{};
    std::array<bool, kStepCount> kept() const;
    int kept_count() const;
};

// Judges the signatures of the presses, one a step in order: none is kept when none was
// captured or every captured patch is of one colour; otherwise each step's is kept unless its
// patch is of one colour, or its screen looks like the one before it where the click between
// opens another screen (the step before types nothing).
SignatureJudgement judge_signatures(const std::vector<RecordedPress>& presses);

// The notes on what was refused, in the words of say, in the order of the steps.
std::string signature_notes(const SignatureJudgement& judgement, const tools::Messages& say);

// The steps whose signature is not kept but whose section in the settings file holds an older
// one: it would be of other points.
std::array<bool, kStepCount> older_signatures(Platform& platform, const std::string& settings_path,
                                              const std::string& section, const std::array<bool, kStepCount>& kept);

}  // namespace korvel::calibrate
