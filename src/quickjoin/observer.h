// What the quick join tells of itself as it goes, for the tools that explain a run: the plan,
// each step, each question about a click point, each wait for the game window's answer and
// each key sent. The tools print these events and the plan; they never work out from the
// calls korvel made what it must have asked. The launcher passes no observer: every event is
// a no-op there.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace korvel {

struct QuickJoinPlan;

// How a step of the sequence ended.
enum class StepEnd {
    Done,          // clicked, and the field typed into where the step types one
    NotInFront,    // the game window was not in front at its start: nothing more is sent
    NotAnswering,  // the game window did not answer before the click: nothing more is sent
    PointCovered,  // a window of another program lies over the point: no click, nothing more
    FieldCovered,  // clicked, but a window of another program came over the point before typing
    TypingStopped, // clicked, but the game lost the front or the keyboard focus while the field was
                   // emptied or typed: the rest of the field and of the join is not sent
    ScreenNotSeen, // strict watching (SEQ_WATCH=2): the step's screen never came; no click, nothing more
    WindowMoved,   // the game window moved or changed size since the points were planned, or can
                   // no longer be measured: no click, nothing more
};

// Whether a step that ended so made its click.
constexpr bool step_clicked(StepEnd end) {
    return end == StepEnd::Done || end == StepEnd::FieldCovered || end == StepEnd::TypingStopped;
}

// What the driver did at one step. typed is the text for the field after the click (valid
// only during the call): typed when the step ended Done, not typed when it ended
// FieldCovered; null when the step types nothing or its click was not made.
struct StepReport {
    int step = 0;
    std::int32_t x = 0;  // the screen point of the step
    std::int32_t y = 0;
    StepEnd end = StepEnd::Done;
    const char* typed = nullptr;
};

// The step of an event that comes before the first step: the waits for the game window's
// answer while it is brought to the front.
constexpr int kBeforeFirstStep = -1;

// One question about a click point: which window a press at (x, y) reaches, asked before the
// step's click or, after it, before typing into the field the click gave the focus.
struct PointCheckReport {
    int step = 0;
    bool before_typing = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The window korvel was told of at its first look there (the top-level window, or a child
    // window of another program inside the game window); kNoWindow when none was named.
    WindowHandle first_seen = kNoWindow;
    // The answer in the end, once the game window was raised again where another window lay
    // there: false ends the join at this point.
    bool reaches_game = false;
};

// One wait for the game window's answer (kAnswerTimeout at most): before the first step
// (kBeforeFirstStep, while the window is brought to the front) or before a step's click.
struct AnswerReport {
    int step = kBeforeFirstStep;
    bool answered = false;
};

// The index of a key report that is a Backspace emptying the field, not a character's key.
constexpr int kClearingKey = -1;

// One key of a step sent, or one character passed over: the key pressed and released, with
// Shift held around it or not, the scan code sent with its press, and the pause after it. For
// a character (index into the step's planned keys) whose key is 0 nothing was sent and no
// pause taken. The key of the password's characters is the password's own.
struct KeyReport {
    int step = 0;
    int character = kClearingKey;
    std::uint8_t key = 0;
    std::uint8_t scan_code = 0;
    bool shift = false;
    std::uint32_t pause = 0;
};

// Told what the quick join did, as it does it; the launcher itself passes none.
class QuickJoinObserver {
public:
    // Once the window is in front and settled, before the first step: the plan the driver runs.
    virtual void plan_made(const QuickJoinPlan&) {}
    // Before anything of the step is asked or sent.
    virtual void step_begins(int) {}
    // When the step is over, however it ended; no step follows one that did not end Done.
    virtual void step_ended(const StepReport&) {}
    // Each question about a click point, once it is answered.
    virtual void point_checked(const PointCheckReport&) {}
    // Each wait for the game window's answer, once it is over.
    virtual void answer_waited(const AnswerReport&) {}
    // Each key sent (and each character passed over), once it is.
    virtual void key_sent(const KeyReport&) {}

protected:
    ~QuickJoinObserver() = default;
};

}  // namespace korvel
