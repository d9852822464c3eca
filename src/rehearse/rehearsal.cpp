#include "rehearse/rehearsal.h"

#include <algorithm>
#include <cstdlib>

#include "game/identity.h"
#include "platform/tools/utf8.h"
#include "quickjoin/facts.h"
#include "rehearse/practice_protocol.h"
#include "tools_shared/jis_check.h"

namespace korvel::rehearse {

namespace {

// The records of the practice window's process, as the pipe brings them: every byte read so
// far, and whether the pipe still gives more.
class Records {
public:
    explicit Records(PracticeDesktop& desktop) : desktop_(desktop) {}

    // Reads whatever the pipe holds now, without waiting; false once the pipe has ended (the
    // practice window's process is gone) or could not be read, after which nothing more is read.
    bool drain() {
        while (!ended_) {
            std::uint32_t available = 0;
            if (!desktop_.records_available(available)) {
                ended_ = true;
            } else if (available == 0) {
                return true;
            } else if (!desktop_.read_records(std::min(available, kPracticeReadChunk), bytes_)) {
                ended_ = true;
            }
        }
        return false;
    }

    std::vector<PracticeEvent> events() const { return events_of(bytes_); }
    bool ended() const { return ended_; }

private:
    PracticeDesktop& desktop_;
    std::string bytes_;
    bool ended_ = false;
};

// The driver's steps as they come, and the practice window's events of each.
class Rehearser final : public QuickJoinObserver {
public:
    Rehearser(Platform& platform, Rehearsal& rehearsal, Records& records)
        : platform_(platform), rehearsal_(rehearsal), records_(records) {}

    void plan_made(const QuickJoinPlan& plan) override {
        records_.drain();
        rehearsal_.planned = true;
        rehearsal_.follow_layout = plan.layout.follow_layout;
        for (int step = 0; step < kStepCount; ++step) {
            const PlannedStep& planned = plan.steps[step];
            RehearsedStep rehearsed;
            rehearsed.step = step;
            rehearsed.x = planned.x;
            rehearsed.y = planned.y;
            rehearsed.typed_slot = planned.typed_slot;
            for (int key = 0; key < planned.key_count; ++key) {
                if (planned.keys[key].key != 0) rehearsed.meant += planned.keys[key].character;
            }
            rehearsal_.steps.push_back(rehearsed);
        }
    }

    void step_begins(int step) override {
        if (step > 0) collect(step - 1);
    }

    void step_ended(const StepReport& report) override {
        if (report.step < static_cast<int>(rehearsal_.steps.size())) rehearsal_.steps[report.step].end = report.end;
        last_ = report.step;
        records_.drain();
    }

    // Each key korvel sent: the practice window gets a character for it.
    void key_sent(const KeyReport& key) override {
        if (key.key != 0 && key.step >= 0 && key.step < kStepCount) ++keys_sent_[key.step];
    }

    // The events of the last step the driver reached.
    void finish() {
        if (last_ >= 0) collect(last_);
    }

private:
    // Takes the events that came since the last step's as the step's own, once as many as the
    // step sent have come (its press and a character for each key korvel told of), or once no
    // more have come for kPracticeQuiet.
    void collect(int step) {
        RehearsedStep& rehearsed = rehearsal_.steps[step];
        std::size_t expected = 0;
        if (rehearsed.end && step_clicked(*rehearsed.end)) expected = 1 + keys_sent_[step];
        records_.drain();
        std::vector<PracticeEvent> events = records_.events();
        std::uint32_t quiet = 0;
        while (events.size() < taken_ + expected && quiet < kPracticeQuiet && !records_.ended()) {
            platform_.sleep(kPracticePoll);
            records_.drain();
            const std::vector<PracticeEvent> again = records_.events();
            quiet = again.size() == events.size() ? quiet + kPracticePoll : 0;
            events = again;
        }
        for (std::size_t at = taken_; at < events.size(); ++at) {
            if (events[at].kind != PracticeEvent::Kind::Shown) rehearsed.events.push_back(events[at]);
        }
        taken_ = events.size();
    }

    Platform& platform_;
    Rehearsal& rehearsal_;
    Records& records_;
    std::size_t taken_ = 0;
    int last_ = -1;
    std::size_t keys_sent_[kStepCount] = {};
};

// Waits for the practice window's process to tell its window (its first record); kNoWindow
// when it does not within kPracticeShowWait, or its pipe ends first.
WindowHandle shown_window(Platform& platform, PracticeDesktop& desktop, Records& records) {
    for (std::uint32_t waited = 0; waited < kPracticeShowWait; waited += kPracticePoll) {
        const bool open = records.drain();
        for (const PracticeEvent& event : records.events()) {
            if (event.kind == PracticeEvent::Kind::Shown) return event.window;
        }
        if (!open || desktop.wait_for_own_process(0)) return kNoWindow;
        platform.sleep(kPracticePoll);
    }
    return kNoWindow;
}

// Why a window the practice window's process told of is not taken for the practice window.
Rehearsal::Refusal refusal_of(Platform& platform, WindowHandle window, std::uint32_t practice_process) {
    char title[512];
    const int length = platform.window_text(window, title, sizeof title);
    const std::string text = length > 0 && length < static_cast<int>(sizeof title) ? std::string(title, length) : "";
    if (text.find(kGameWindowTitleMark) != std::string::npos) return Rehearsal::Refusal::GameWindow;
    std::uint32_t owner = 0;
    if (platform.window_thread(window, &owner) == 0 || owner != practice_process) {
        return Rehearsal::Refusal::OtherProcess;
    }
    if (tools::utf16_of(text) != kPracticeTitle) return Rehearsal::Refusal::OtherTitle;
    return Rehearsal::Refusal::None;
}

}  // namespace

std::string probe_text(Platform& platform, const TypingLayout& layout) {
    std::string probe;
    for (const PlannedKey& planned : tools::printable_keys(platform, layout)) probe += planned.character;
    return probe;
}

Rehearsal rehearse(Platform& platform, PracticeDesktop& desktop, const QuickJoinSettings& settings,
                   OptionTable options, const PracticeShape& shape) {
    Rehearsal rehearsal;
    rehearsal.shape = shape;
    if (!settings.enabled) {
        rehearsal.start = Rehearsal::Start::QuickJoinOff;
        return rehearsal;
    }
    // The records' pipe: the practice window's process alone holds its write end, once this
    // process's copy is closed; a practice window whose process is gone ends the pipe.
    std::uint64_t write_end = 0;
    Records records(desktop);
    if (desktop.create_records_pipe(kPracticePipeBuffer, write_end) && desktop.keep_read_end_from_children()) {
        rehearsal.practice_process = desktop.start_own_process(practice_arguments(shape, desktop.process_id(), write_end));
        if (rehearsal.practice_process != 0 && desktop.close_records_write_end()) {
            const WindowHandle told = shown_window(platform, desktop, records);
            if (told != kNoWindow) {
                rehearsal.refusal = refusal_of(platform, told, rehearsal.practice_process);
                if (rehearsal.refusal == Rehearsal::Refusal::None) {
                    rehearsal.window = told;
                } else {
                    rehearsal.start = Rehearsal::Start::NotOwnWindow;
                    rehearsal.refused_window = told;
                }
            }
        }
    }
    if (rehearsal.window != kNoWindow) {
        rehearsal.start = Rehearsal::Start::Ran;
        // The password never reaches the driver: the probe takes its place in both slots.
        const std::string probe = probe_text(platform, typing_layout(platform, rehearsal.window, settings));
        rehearsal.probe_length = probe.size();
        fill_slot(options, kSlotPassword, probe.c_str());
        fill_slot(options, kSlotPlayerPassword, probe.c_str());
        Rehearser rehearser(platform, rehearsal, records);
        drive_quick_join(platform, rehearsal.window, settings, options, &rehearser);
        rehearser.finish();
        rehearsal.records_ended = records.ended();
        rehearsal.foreground_after = platform.foreground_window();
        for (const RehearsedStep& step : rehearsal.steps) {
            rehearsal.at_points_after.push_back(platform.root_window(platform.window_from_point(step.x, step.y)));
        }
        rehearsal.layout = window_keyboard_layout(platform, rehearsal.window);
        rehearsal.ime = desktop.ime_open_status(rehearsal.window);
        rehearsal.dpi = desktop.monitor_dpi(rehearsal.window);
        desktop.close_window(rehearsal.window);
        desktop.wait_for_own_process(kPracticeShowWait);
    }
    // Only now is the process's handle let go: until here its id names no other process.
    desktop.end_own_process();
    desktop.close_records_pipe();
    return rehearsal;
}

}  // namespace korvel::rehearse
