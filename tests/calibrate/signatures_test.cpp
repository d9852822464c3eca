// The judging of the recorded screen signatures on plain presses: which steps keep theirs and
// why each other one is refused, with the quick join's own step table deciding where the
// screen must change.
#include "calibrate/signatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calibrate/messages.h"

namespace korvel::calibrate {
namespace {

// A screen of its own for each step, not of one colour, and no two steps' alike.
ScreenSignature screen_of_step(int step) {
    ScreenSignature signature;
    for (int i = 0; i < kSignatureBytes; ++i) {
        signature.value[i] = static_cast<std::uint8_t>((i * 5 + step * 40) & 0xFF);
    }
    return signature;
}

// The presses as letters, one a step: d a screen of the step's own, p a patch of one colour,
// s the same screen as the press before, n a screen within the tolerance of the one before,
// - none captured (what its signature holds is the step's own screen, never to be looked at).
std::vector<RecordedPress> presses_of(const std::string& letters) {
    std::vector<RecordedPress> presses;
    for (const char letter : letters) {
        RecordedPress press;
        const int step = static_cast<int>(presses.size());
        press.captured = letter != '-';
        if (letter == 'd' || letter == '-') press.signature = screen_of_step(step);
        if (letter == 'p') std::fill(std::begin(press.signature.value), std::end(press.signature.value), 0x80);
        if (letter == 's') press.signature = presses.back().signature;
        if (letter == 'n') {
            press.signature = presses.back().signature;
            for (std::uint8_t& value : press.signature.value) {
                value = static_cast<std::uint8_t>(std::min(255, value + 20));
            }
        }
        presses.push_back(press);
    }
    return presses;
}

// The verdicts as letters: K kept, N not captured, O of one colour, S the same as before.
std::string letters_of(const SignatureJudgement& judgement) {
    std::string letters;
    for (const SignatureVerdict verdict : judgement.steps) {
        switch (verdict) {
            case SignatureVerdict::Kept: letters += 'K'; break;
            case SignatureVerdict::NotCaptured: letters += 'N'; break;
            case SignatureVerdict::OneColour: letters += 'O'; break;
            case SignatureVerdict::SameAsBefore: letters += 'S'; break;
        }
    }
    return letters;
}

struct JudgingCase {
    const char* name;
    const char* presses;
    const char* verdicts;
    bool none_captured;
    bool all_one_colour;
};

class JudgingTest : public ::testing::TestWithParam<JudgingCase> {};

TEST_P(JudgingTest, KeepsWhatKorvelCouldTellItsScreenBy) {
    const JudgingCase& c = GetParam();
    const SignatureJudgement judgement = judge_signatures(presses_of(c.presses));
    EXPECT_EQ(letters_of(judgement), c.verdicts);
    EXPECT_EQ(judgement.none_captured, c.none_captured);
    EXPECT_EQ(judgement.all_one_colour, c.all_one_colour);
    const std::string verdicts = c.verdicts;
    EXPECT_EQ(judgement.kept_count(), std::count(verdicts.begin(), verdicts.end(), 'K'));
    for (int step = 0; step < kStepCount; ++step) EXPECT_EQ(judgement.kept()[step], verdicts[step] == 'K') << step;
}

// Steps 0 to 3 type nothing, so the click after each opens another screen; steps 4 to 6 type
// into a field of the screen that stays.
INSTANTIATE_TEST_SUITE_P(
    Presses, JudgingTest,
    ::testing::Values(JudgingCase{"EveryScreenItsOwn", "dddddddd", "KKKKKKKK", false, false},
                      JudgingCase{"NoneCaptured", "--------", "NNNNNNNN", true, false},
                      JudgingCase{"EveryCapturedPatchOfOneColour", "pppp----", "OOOONNNN", false, true},
                      JudgingCase{"OnePatchOfOneColourAmongOthers", "dddpdddd", "KKKOKKKK", false, false},
                      JudgingCase{"OneColourAndOneReadableArePerStep", "pd------", "OKNNNNNN", false, false},
                      JudgingCase{"SameAfterAClickThatOpensAnotherScreen", "dsdddddd", "KSKKKKKK", false, false},
                      JudgingCase{"WithinTheToleranceIsTheSame", "dnnddddd", "KSSKKKKK", false, false},
                      JudgingCase{"SameAfterTypingIsKept", "ddddssss", "KKKKSKKK", false, false},
                      JudgingCase{"NothingToCompareWithBeforeAnUncapturedStep", "d-sddddd", "KNKKKKKK", false, false}),
    [](const ::testing::TestParamInfo<JudgingCase>& info) { return info.param.name; });

// When nothing is kept for the whole recording, one note says why, not one a step.
TEST(SignatureNotes, AWholeRefusalIsOneNoteAndAKeptStepHasNone) {
    const tools::Messages& say = tools::english();
    EXPECT_EQ(signature_notes(judge_signatures(presses_of("pppppppp")), say), say(calibrate::Message::signatures_unreadable));
    EXPECT_EQ(signature_notes(judge_signatures(presses_of("--------")), say), say(calibrate::Message::signatures_not_captured));
    EXPECT_EQ(signature_notes(judge_signatures(presses_of("dddddddd")), say), "");
    EXPECT_EQ(signature_notes(judge_signatures(presses_of("dsdpdddd")), say),
              say(calibrate::Message::signature_same_as_before, {"1", "0"}) + say(calibrate::Message::signature_one_colour, {"3"}));
}

}  // namespace
}  // namespace korvel::calibrate
