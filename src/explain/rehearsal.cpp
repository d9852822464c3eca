#include "explain/rehearsal.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "game/identity.h"
#include "platform/tools/utf8.h"
#include "quickjoin/facts.h"
#include "quickjoin/typist.h"

namespace korvel::explain {

namespace {

bool is_number(const std::string& word, bool may_be_negative) {
    std::size_t at = may_be_negative && !word.empty() && word[0] == '-' ? 1 : 0;
    if (at == word.size()) return false;
    for (; at < word.size(); ++at) {
        if (word[at] < '0' || word[at] > '9') return false;
    }
    return true;
}

// The practice window's process writes each event to the pipe as it comes.
struct PracticeRun {
    PracticeDesktop* desktop = nullptr;
    std::uint64_t write_end = 0;
};

void take_note(const PracticeEvent& event, void* context) {
    const PracticeRun& run = *static_cast<const PracticeRun*>(context);
    run.desktop->write_records(run.write_end, event_line(event));
}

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

bool clicked(StepEnd end) {
    return end == StepEnd::Done || end == StepEnd::FieldCovered || end == StepEnd::TypingStopped;
}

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
        if (rehearsed.end && clicked(*rehearsed.end)) expected = 1 + keys_sent_[step];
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

std::string event_line(const PracticeEvent& event) {
    std::ostringstream line;
    switch (event.kind) {
        case PracticeEvent::Kind::Shown:
            line << "shown " << event.window;
            break;
        case PracticeEvent::Kind::Press:
            line << "press " << event.x << ' ' << event.y << ' ' << event.screen_x << ' ' << event.screen_y;
            break;
        case PracticeEvent::Kind::Character:
            line << "char " << event.code;
            break;
    }
    line << '\n';
    return line.str();
}

std::vector<PracticeEvent> events_of(const std::string& bytes) {
    std::vector<PracticeEvent> events;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find('\n', begin)) != std::string::npos; begin = end + 1) {
        std::istringstream line(bytes.substr(begin, end - begin));
        std::string kind;
        line >> kind;
        PracticeEvent event;
        if (kind == "shown") {
            event.kind = PracticeEvent::Kind::Shown;
            line >> event.window;
        } else if (kind == "press") {
            event.kind = PracticeEvent::Kind::Press;
            line >> event.x >> event.y >> event.screen_x >> event.screen_y;
        } else if (kind == "char") {
            event.kind = PracticeEvent::Kind::Character;
            line >> event.code;
        } else {
            continue;
        }
        if (!line.fail()) events.push_back(event);
    }
    return events;
}

std::string practice_arguments(const PracticeShape& shape, std::uint32_t parent_process, std::uint64_t write_end) {
    return std::string(kPracticeOption) + ' ' + std::to_string(shape.x) + ' ' + std::to_string(shape.y) + ' ' +
           std::to_string(shape.width) + ' ' + std::to_string(shape.height) + ' ' + std::to_string(shape.style) +
           ' ' + std::to_string(parent_process) + ' ' + std::to_string(write_end);
}

int practice_main(PracticeDesktop& desktop, const std::vector<std::string>& arguments) {
    // kPracticeOption X Y WIDTH HEIGHT STYLE PARENT WRITE_END
    if (arguments.size() != 8 || arguments[0] != kPracticeOption) return 2;
    for (std::size_t at = 1; at < 8; ++at) {
        if (!is_number(arguments[at], at <= 2)) return 2;
    }
    PracticeShape shape;
    shape.x = std::atoi(arguments[1].c_str());
    shape.y = std::atoi(arguments[2].c_str());
    shape.width = std::atoi(arguments[3].c_str());
    shape.height = std::atoi(arguments[4].c_str());
    shape.style = static_cast<std::uint32_t>(std::strtoul(arguments[5].c_str(), nullptr, 10));
    const auto parent = static_cast<std::uint32_t>(std::strtoul(arguments[6].c_str(), nullptr, 10));
    PracticeRun run{&desktop, std::strtoull(arguments[7].c_str(), nullptr, 10)};
    return desktop.run_practice_window(shape, kPracticeTitle, parent, take_note, &run) ? 0 : 1;
}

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

namespace {

// Whether the characters of meant all stand in arrived, in their order (others may lie between).
bool arrived_among_others(const std::u16string& arrived, const std::string& meant) {
    std::size_t found = 0;
    for (std::size_t at = 0; at < arrived.size() && found < meant.size(); ++at) {
        if (arrived[at] == static_cast<unsigned char>(meant[found])) ++found;
    }
    return found == meant.size();
}

}  // namespace

Verdict judge(const Rehearsal& rehearsal) {
    Verdict verdict;
    verdict.as_meant = rehearsal.start == Rehearsal::Start::Ran && rehearsal.planned && !rehearsal.records_ended;
    for (const RehearsedStep& step : rehearsal.steps) {
        if (!step.end) {
            verdict.as_meant = false;
            break;
        }
        StepVerdict judged;
        judged.step = step.step;
        judged.typed_slot = step.typed_slot;
        if (*step.end != StepEnd::Done) judged.stop = step.end;
        std::u16string arrived;
        for (const PracticeEvent& event : step.events) {
            if (event.kind == PracticeEvent::Kind::Press && judged.press == StepVerdict::Press::NotMade) {
                const bool at_point = event.screen_x == step.x && event.screen_y == step.y;
                judged.press = at_point ? StepVerdict::Press::AtPoint : StepVerdict::Press::Elsewhere;
                judged.x = event.x;
                judged.y = event.y;
                judged.dx = event.screen_x - step.x;
                judged.dy = event.screen_y - step.y;
            } else if (event.kind == PracticeEvent::Kind::Character && event.code != kKeyBackspace) {
                arrived += static_cast<char16_t>(event.code);
            }
        }
        if (clicked(*step.end) && judged.press == StepVerdict::Press::NotMade) judged.press = StepVerdict::Press::Missing;
        judged.typed = step.typed_slot != kNoSlot && *step.end == StepEnd::Done;
        if (judged.typed && arrived.size() > step.meant.size() && arrived_among_others(arrived, step.meant)) {
            // Every character korvel typed arrived, in order, with others between: those came
            // from elsewhere (a key held down, another program typing), and are told once.
            judged.extra = arrived.size() - step.meant.size();
        } else if (judged.typed) {
            for (std::size_t at = 0; at < step.meant.size(); ++at) {
                const char meant = step.meant[at];
                if (at >= arrived.size()) {
                    judged.wrong.push_back(StepVerdict::Wrong{meant, std::nullopt});
                } else if (arrived[at] != static_cast<unsigned char>(meant)) {
                    judged.wrong.push_back(StepVerdict::Wrong{meant, arrived[at]});
                }
            }
            if (arrived.size() > step.meant.size()) judged.extra = arrived.size() - step.meant.size();
        }
        if (judged.stop || judged.press != StepVerdict::Press::AtPoint || !judged.wrong.empty() || judged.extra > 0) {
            verdict.as_meant = false;
        }
        verdict.steps.push_back(judged);
    }
    return verdict;
}

int rehearsal_exit_code(const Verdict& verdict, Rehearsal::Start start) {
    if (start == Rehearsal::Start::QuickJoinOff) return kExitNoJoin;
    return verdict.as_meant ? kExitAsMeant : kExitNotAsMeant;
}

}  // namespace korvel::explain
