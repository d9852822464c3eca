// The report's quick-join sequence: the steps clicked, where each point comes from, what lies
// over the points, and where the join ends.
#include "explain/report_sections.h"

#include <cstdint>
#include <string>
#include <vector>

#include "quickjoin/facts.h"
#include "quickjoin/screen_watch.h"

namespace korvel::explain {

namespace {

// The step whose field gets the password.
constexpr int kPasswordStep = step_typing(kSlotPassword);
static_assert(kPasswordStep >= 0, "quick join types the password");

// The steps after whose click korvel waits the step interval once more, in words.
std::string extra_intervals() {
    std::vector<int> steps;
    for (int step = 0; step < kStepCount; ++step) {
        if (kSteps[step].intervals_after > 0) steps.push_back(step);
    }
    if (steps.empty()) return "";
    if (steps.size() == 1 && steps[0] == 0) return " and once more after the first";
    std::string words = " and once more after step";
    for (std::size_t i = 0; i < steps.size(); ++i) words += (i ? ", " : " ") + std::to_string(steps[i]);
    return words;
}

// How a step's point came about: its fraction, or the configured point and the offset.
void point_source(ReportText& r, std::size_t step) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    if (settings.automatic_points) {
        r.out << "x " << kSteps[step].fraction_x << ", y " << kSteps[step].fraction_y;
    } else if (r.facts.offset) {
        r.out << point_text(settings.point_x[step], settings.point_y[step]) << " + " << point_text(r.facts.offset->x, r.facts.offset->y);
    }
}

const WindowAtPoint* window_at_point(ReportText& r, WindowHandle window) {
    for (const WindowAtPoint& there : r.facts.windows_at_points) {
        if (there.window == window) return &there;
    }
    return nullptr;
}

// A window of another program, by its title and owner.
std::string window_words(ReportText& r, const WindowAtPoint& window) {
    const std::string handle = r.options.verbose ? " (" + hex(static_cast<unsigned>(window.window), 8) + ")" : "";
    if (window.title.empty() && !window.owner) {
        return "no program's window" + handle +
               " (the desktop, or a window without a title whose owner cannot be asked)";
    }
    const std::string kind = window.always_on_top ? "always-on-top window" : "window";
    std::string words = window.title.empty() ? (window.always_on_top ? "an " : "a ") + kind + " without a title"
                                             : "the " + kind + " " + r.quoted(window.title);
    words += handle;
    words += window.owner ? " of " + r.shown(*window.owner) : std::string(" (its owner cannot be asked)");
    return words;
}

bool point_on_game_window(ReportText& r, const PointCheck& check) {
    return !r.facts.rect || inside(*r.facts.rect, check.x, check.y);
}

// What lies at a point that does not reach the game.
std::string what_lies_at(ReportText& r, const PointCheck& check) {
    const WindowAtPoint* window = window_at_point(r, check.found);
    std::string words;
    if (!point_on_game_window(r, check)) {
        words = "OUTSIDE the game window: a press there reaches no window of the game";
        if (window) {
            words += ", but " + window_words(r, *window);
        } else if (r.facts.scenario.window) {
            words += " (a window given with --window is taken as alone on the screen)";
        }
    } else {
        words = "covered by " + (window ? window_words(r, *window) : std::string("another window"));
    }
    if (r.options.verbose) words += " (WindowFromPoint, GetAncestor GA_ROOT)";
    return words;
}

void covered_note(ReportText& r, const PointCheck& check) {
    const WindowAtPoint* window = window_at_point(r, check.found);
    r.out << "  note               at step " << check.step << " korvel raises the game window once more"
         << (r.options.verbose ? " (SetWindowPos HWND_TOP)" : "") << ", asks again after " << kRaiseAgainPause
         << " ms and, as the point still does not reach the game, ends the join there: "
         << (check.before_typing ? "nothing is typed into that field, nor clicked or typed after it"
                                 : "no click there, no key, nothing after it")
         << ", and the game is not started. ";
    if (!point_on_game_window(r, check)) {
        r.out << "Every point must lie on the game window: move the game window so that they do, or record "
                "points that lie on it (korvel-calibrate)\n";
    } else if (window && window->always_on_top) {
        r.out << "Close or move that window, or turn off its always-on-top\n";
    } else {
        r.out << "Close or move that window\n";
    }
}

// "step 3", "steps 0 to 3", "steps 0, 2 and 5".
std::string step_list(const std::vector<int>& steps) {
    if (steps.size() == 1) return "step " + std::to_string(steps[0]);
    bool run = true;
    for (std::size_t i = 1; i < steps.size(); ++i) run = run && steps[i] == steps[i - 1] + 1;
    if (run) return "steps " + std::to_string(steps.front()) + " to " + std::to_string(steps.back());
    std::string list = "steps ";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) list += i + 1 == steps.size() ? " and " : ", ";
        list += std::to_string(steps[i]);
    }
    return list;
}

// The windows of other programs that lie over points of the game window now.
void windows_over_points(ReportText& r) {
    for (const WindowAtPoint& window : r.facts.windows_at_points) {
        std::vector<int> steps;
        for (const PointCheck& check : r.facts.point_checks) {
            if (check.found != window.window || !check.reaches_game || !point_on_game_window(r, check)) continue;
            if (steps.empty() || steps.back() != check.step) steps.push_back(check.step);
        }
        if (steps.empty() || (window.title.empty() && !window.owner)) continue;
        r.out << "  note               " << window_words(r, window) << " lies over " << step_list(steps)
             << " now; korvel raises the game window above it\n";
    }
}

// --- Watching the screen (SEQ_WATCH), each line built here alone.

std::string watch_mode_words(std::int32_t mode) {
    const std::string how = "before the click of a step with a signature korvel looks at the screen around its point "
                            "every " +
                            std::to_string(kWatchPoll) +
                            " ms and clicks at the first match, waiting at most the pause above (the pauses above "
                            "are the longest); ";
    if (mode == kWatchStrict) {
        return "SEQ_WATCH=2 (strict): " + how + "a screen that does not come in that time ends the join there, with "
                                                "no click";
    }
    return "SEQ_WATCH=1: " + how + "a screen that does not come gets its click when the pause is up";
}

std::string screen_now_words(ReportText& r, int step) {
    if (r.facts.scenario.window) return "not looked at: a window given with --window has no screen";
    if (!r.facts.screen_captured) return "the screen cannot be captured here";
    if (static_cast<std::size_t>(step) >= r.facts.steps.size()) return "not looked at: the join does not reach it";
    const std::optional<bool>& matches = r.facts.screen_matches[static_cast<std::size_t>(step)];
    if (!matches) return "the screen could not be read";
    return *matches ? "the screen matches it now" : "the screen does NOT match it now";
}

void watch_lines(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    if (settings.watch == kWatchOff) return;
    r.out << "  watching           " << watch_mode_words(settings.watch) << "\n";
    for (int step = 0; step < kStepCount; ++step) {
        r.out << "  screen of step " << step << "  ";
        if (!settings.signed_step[step]) {
            r.out << "not watched (no SEQ" << (step < 10 ? "0" : "") << step
                  << "_SIG of 96 hexadecimal digits): the fixed pause\n";
            continue;
        }
        char text[kSignatureTextSize];
        signature_text(settings.signature[step], text);
        r.out << "watched, signature " << text << "; " << screen_now_words(r, step) << "\n";
    }
}

}  // namespace

void sequence_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    const bool caption = has_caption(r.facts.style);
    r.out << r.say("heading.sequence");
    // The pauses after the password's keys would tell its length.
    const std::size_t password_step = static_cast<std::size_t>(kPasswordStep);
    const bool password_typed = r.facts.steps.size() > password_step && r.facts.steps[password_step].text &&
                                !r.facts.steps[password_step].text->empty();
    const bool hide_typing = password_typed && !r.options.show_secrets;
    const std::uint32_t pause = r.facts.total_pause - (hide_typing ? r.facts.steps[password_step].typing_pause : 0);
    r.out << "  clicks             " << r.facts.steps.size() << ", about " << milliseconds_as_seconds(pause)
         << " of pauses (" << settings.step_interval << " ms before each click"
         << (settings.step_interval < static_cast<std::int32_t>(kPointerRest)
                 ? " (the pointer rests " + std::to_string(kPointerRest) + " ms on each point at the least)"
                 : std::string())
         << extra_intervals() << ")"
         << (hide_typing ? ", and " + std::to_string(kKeyPause) + " ms after each key of the password" : "")
         << "\n";
    r.out << "  points             ";
    if (settings.automatic_points) {
        r.out << "automatic: fractions of the estimated client area's width and height, from its corner\n";
    } else if (r.facts.offset) {
        r.out << "configured in [" << r.shown(r.configured_section()) << "] plus the offset "
             << point_text(r.facts.offset->x, r.facts.offset->y)
             << (caption ? " (the client area's corner)"
                         : " (none: as the window has no caption, they are screen coordinates)")
             << "\n";
    } else {
        r.out << "configured\n";
    }
    r.out << "  each point         before its click, and before typing into a field, korvel asks which window "
            "a press there reaches"
         << (r.options.verbose ? " (WindowFromPoint, GetAncestor GA_ROOT)" : "")
         << "; a window of another program there gets the game window raised once more"
         << (r.options.verbose ? " (SetWindowPos HWND_TOP)" : "") << " and the point asked again after "
         << kRaiseAgainPause << " ms: if it is still there, the join ends at that point\n";
    const PointCheck* covered = nullptr;
    if (!r.facts.point_checks.empty() && !r.facts.point_checks.back().reaches_game) covered = &r.facts.point_checks.back();
    for (std::size_t step = 0; step < r.facts.steps.size(); ++step) {
        const Step& recorded = r.facts.steps[step];
        std::string where = (recorded.clicked ? "click " : "move to ") + point_text(recorded.x, recorded.y);
        where.resize(20, ' ');
        r.out << "  step " << step << "  " << where << " ";
        point_source(r, step);
        if (r.facts.rect && !inside(*r.facts.rect, recorded.x, recorded.y)) {
            r.out << "; OUTSIDE the game window";
        }
        if (recorded.backspaces > 0) {
            r.out << "; clear the field (" << recorded.backspaces << " x Backspace)";
        }
        if (covered && covered->before_typing && static_cast<std::size_t>(covered->step) == step) {
            r.out << "; nothing typed: " << what_lies_at(r, *covered);
        } else if (recorded.text) {
            typed_text(r, step, recorded);
        }
        r.out << "\n";
    }
    if (covered && !covered->before_typing && covered->step < kStepCount) {
        std::string where = "no click " + point_text(covered->x, covered->y);
        where.resize(20, ' ');
        r.out << "  step " << covered->step << "  " << where << " ";
        point_source(r, static_cast<std::size_t>(covered->step));
        r.out << "; " << what_lies_at(r, *covered) << "\n";
    }
    if (covered) covered_note(r, *covered);
    windows_over_points(r);
    watch_lines(r);
    if (r.facts.steps.empty() && !r.facts.rect) {
        r.out << "  the window's rectangle cannot be read, so korvel computes no point and clicks nothing\n";
    } else if (r.facts.steps.size() < static_cast<std::size_t>(kStepCount)) {
        r.out << "  the sequence ends after " << plural(r.facts.steps.size(), "click", "clicks") << "\n";
    }
}

}  // namespace korvel::explain
