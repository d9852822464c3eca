// What the quick join does, as facts the driver runs from and the players' tools print from:
// a row per step (where it clicks, what it types after the click, the pause after it), its
// pauses and waits, and the rule that estimates the game window's client area.
#pragma once

#include <cstdint>

#include "game/option_table.h"
#include "platform/platform.h"
#include "settings_records/quick_join_settings.h"

namespace korvel {

// One step of the sequence.
struct StepFacts {
    // The fractions of the client area's width and height clicked with automatic points, by
    // their exact IEEE 754 single-precision bit patterns, and as written for a reader. The
    // products are truncated, and several fractions are not exact in base 2 (0.41875 as
    // stored lies just below 0.41875), so a nearby value would move some points by a pixel.
    std::uint32_t fraction_x_bits;
    std::uint32_t fraction_y_bits;
    const char* fraction_x;
    const char* fraction_y;
    // The option slot whose value is typed into the field the click gives the focus, after
    // the field is emptied; kNoSlot when nothing is typed after the click.
    int typed_slot;
    // Whether the value is typed without one pair of enclosing double quotes (a password
    // the browser passed in quotes).
    bool typed_without_quotes;
    // What the field holds, for a reader; null when nothing is typed.
    const char* field;
    // How many step intervals (SEQ_INTERVAL) the driver waits after the click, besides the
    // one before every click.
    int intervals_after;
};

constexpr StepFacts kSteps[kStepCount] = {
    {0x3E800000, 0x3CCCCCCD, "0.25", "0.025", kNoSlot, false, nullptr, 1},
    {0x3ED66666, 0x3CCCCCCD, "0.41875", "0.025", kNoSlot, false, nullptr, 0},
    {0x3E800000, 0x3CCCCCCD, "0.25", "0.025", kNoSlot, false, nullptr, 0},
    {0x3D947AE1, 0x3F16872B, "0.0725", "0.588", kNoSlot, false, nullptr, 0},
    {0x3F23D70A, 0x3EAF1AA0, "0.64", "0.342", kSlotJoinServer, false, "the server address", 0},
    {0x3F23D70A, 0x3EC00000, "0.64", "0.375", kSlotPort, false, "the port", 0},
    {0x3F23D70A, 0x3ED10CB3, "0.64", "0.4083", kSlotPassword, true, "the password", 0},
    {0x3F17AE14, 0x3EEAA64C, "0.5925", "0.4583", kNoSlot, false, nullptr, 0},
};

// The step after whose click the value of that option slot is typed; kNoSlot when none is.
constexpr int step_typing(int slot) {
    for (int step = 0; step < kStepCount; ++step) {
        if (kSteps[step].typed_slot == slot) return step;
    }
    return kNoSlot;
}

// How long each click holds the left button down, in milliseconds.
constexpr std::uint32_t kButtonHold = 100;
// The pause after each key press, Backspace included, in milliseconds.
constexpr std::uint32_t kKeyPause = 20;
// How many Backspace presses empty a field at most.
constexpr int kMaxBackspaces = 30;

// How long the game window is given to answer a message, in milliseconds: as long as
// Windows waits before it calls a window "not responding".
constexpr std::uint32_t kAnswerTimeout = 5000;
// How often, and how far apart, the driver looks whether the game window has come to the
// front once it asked for it (ten times 500 ms: 5 s).
constexpr int kForegroundPolls = 10;
constexpr std::uint32_t kForegroundPollPause = 500;

// How the driver waits for the game window to settle once it is in front: its rectangle is
// read until two reads kSettlePause apart agree, at most kSettleReads times. A restore
// (ShowWindowAsync) lands a moment later, above all for a maximised window, and a window
// manager may move a window after it is shown.
constexpr int kSettleReads = 10;
constexpr std::uint32_t kSettlePause = 30;

// How long the game window is given to rise above a window that covers a point, once it has
// been raised again.
constexpr std::uint32_t kRaiseAgainPause = 100;
// How long the pointer rests on a point before the point is asked about and pressed, at the
// least: the step's pause counts towards it. Under Wine a press sent at once after the
// pointer was first moved there can reach a window that lay above the game a moment ago
// (measured with a game window just restored from minimised: its first press went to the
// browser above it).
constexpr std::uint32_t kPointerRest = 50;

// Whether a window of that style has a caption (a title bar): its client area then lies
// within its frame and below its caption.
constexpr bool has_caption(std::uint32_t style) { return (style & kCaptionStyleBits) != 0; }

// The system's frame and caption metrics, as a window with a caption has them.
struct FrameMetrics {
    std::int64_t frame_width = 0;     // SM_CXFRAME, at each side
    std::int64_t frame_height = 0;    // SM_CYFRAME, at the top and the bottom
    std::int64_t caption_height = 0;  // SM_CYCAPTION
};

// What a window with a caption has around its client area: the frame on both sides, and the
// frame at the top and bottom with the caption.
constexpr std::int64_t frame_added_width(const FrameMetrics& metrics) { return 2 * metrics.frame_width; }
constexpr std::int64_t frame_added_height(const FrameMetrics& metrics) {
    return 2 * metrics.frame_height + metrics.caption_height;
}

}  // namespace korvel
