// The quick join, planned once: where each of the eight clicks lands, what is typed after it,
// and how long the driver waits. The driver runs the plan and nothing else; the players'
// tools are told the plan korvel made (QuickJoinObserver::plan_made) and print it. Planning
// only reads: the settings stay as they were read.
#pragma once

#include <cstdint>

#include "common/text.h"
#include "platform/platform.h"
#include "quickjoin/click_points.h"
#include "quickjoin/facts.h"
#include "quickjoin/join_address.h"
#include "quickjoin/typist.h"
#include "settings_records/quick_join_settings.h"

namespace korvel {

struct PlannedStep {
    std::int32_t x = 0;  // the screen point clicked
    std::int32_t y = 0;
    // The option slot whose field the click gives the focus, emptied and typed into after
    // the click; kNoSlot when nothing is typed. Set for every step by plan_quick_join, and
    // given no default: a default of kNoSlot (not zero) would have the compiler keep a whole
    // plan's image in korvel.exe's data to start each plan from.
    int typed_slot;
    // What is typed there: the slot's value (the password without one pair of enclosing
    // double quotes), or for the address and the port their parts of +joinServer HOST:PORT;
    // and the keys of its characters, one each.
    char text[kPathSize] = {};
    PlannedKey keys[kPathSize];
    int key_count = 0;
    // Whether the step waits for its screen's signature instead of its fixed pause, where the
    // screen can be captured.
    bool watched = false;
    // Step intervals waited after the click, besides the one before every click.
    int intervals_after = 0;
};

struct QuickJoinPlan {
    WindowRect rect;            // the game window's place and size the points are planned on
    GameWindowMeasure window;   // what the points were planned from
    bool automatic_points = false;  // computed from the fractions, or configured
    PointOffset offset;         // added to each configured point
    TypingLayout layout;        // the keys' layout
    std::uint32_t interval = 0;  // SEQ_INTERVAL: the pause before each click
    JoinAddressForm address_form = JoinAddressForm::AsSent;
    PlannedStep steps[kStepCount];
};

// Plans the join for the game window, which stands at rect once settled: reads its style,
// rectangle and metrics for the points (computed or configured, as the settings say) and
// their offset, its keyboard layout where KEY_LAYOUT=AUTO asks for it, and the layout's key
// for each character typed. False, with no plan, when the window's rectangle cannot be read.
bool plan_quick_join(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                     const OptionTable& options, const WindowRect& rect, QuickJoinPlan& plan);

// How long a planned join takes when nothing stops it: from its start (the game window
// found) to its last key, with every pause, button hold and key pause of the plan and the
// window's settling (one kSettlePause at the least), as if no step were watched (a watched
// step waits those pauses at most). Before that the window may take up to front_wait_at_most
// to come to the front. The password's keys are counted apart, so that a time told without
// them tells nothing of the password: each adds per_password_key.
struct JoinTime {
    std::uint32_t without_password_keys = 0;
    int password_keys = 0;
    std::uint32_t per_password_key = kKeyPause;
    std::uint32_t front_wait_at_most = kForegroundPolls * kForegroundPollPause;
};
JoinTime join_time(const QuickJoinPlan& plan);

}  // namespace korvel
