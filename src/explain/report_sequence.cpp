// The report's quick-join sequence: the steps clicked, where each point comes from, what lies
// over the points, and where the join ends.
#include "explain/report_sections.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "quickjoin/facts.h"
#include "quickjoin/screen_watch.h"
#include "tools_shared/console_text.h"
#include "tools_shared/page_frame.h"

namespace korvel::explain {

namespace {

// The step whose field gets the password.
constexpr int kPasswordStep = step_typing(kSlotPassword);
// sequence_section casts this step to std::size_t. A negative one would become larger than the
// number of recorded steps, the password would count as not typed, and the typing pause that tells
// its length would stay in the printed time.
static_assert(kPasswordStep >= 0, "quick join types the password");

// The numbers joined by the report's list separator: "0, 3".
std::string number_list(ReportText& r, const std::vector<int>& numbers) {
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) list += r.say(Message::list_comma);
        list += std::to_string(numbers[i]);
    }
    return list;
}

// The pause before each click, and the steps after whose click korvel waits it once more.
std::string intervals(ReportText& r, std::int32_t interval) {
    // Collects the steps with an extra wait, then picks one of three wordings: none, step 0 alone,
    // or a list. A single step other than 0, say {3}, takes the list wording with "3" as its list.
    std::vector<int> steps;
    for (int step = 0; step < kStepCount; ++step) {
        if (kSteps[step].intervals_after > 0) steps.push_back(step);
    }
    const std::string pause = std::to_string(interval);
    if (steps.empty()) return r.say(Message::sequence_intervals, {pause});
    if (steps.size() == 1 && steps[0] == 0) return r.say(Message::sequence_intervals_once_more_first, {pause});
    return r.say(Message::sequence_intervals_once_more_after, {pause, number_list(r, steps)});
}

// How a step's point came about: its fraction, or the configured point and the offset.
void point_source(ReportText& r, std::size_t step) {
    // Writes straight to the stream, so it has to follow step_start on the same line. Configured
    // points need the plan for their offset; without a plan nothing is written and the line goes
    // on with no source.
    const QuickJoinSettings& settings = *r.facts.quick_join;
    if (settings.automatic_points) {
        r.out << "x " << kSteps[step].fraction_x << ", y " << kSteps[step].fraction_y;
    } else if (r.facts.plan) {
        const PointOffset& offset = r.facts.plan->offset;
        r.out << point_text(settings.point_x[step], settings.point_y[step]) << " + " << point_text(offset.x, offset.y);
    }
}

// The start of a step's line: the step and what happens at its point, the point's source
// beginning in one column: 20 console columns, or wider when the words for a point not
// clicked (with a point of three digits each) need more in the report's language.
std::string step_start(ReportText& r, std::size_t step, Message what, std::int32_t x, std::int32_t y) {
    std::string where = r.say(what, {point_text(x, y)});
    const std::size_t column =
        std::max<std::size_t>(20, tools::display_width(r.say(Message::sequence_no_click, {"(000, 000)"})));
    // Widths are counted in console columns, not bytes, because a wide character takes two columns
    // and several bytes. With a column of 20, a text 16 columns wide gets 4 blanks. A wider text
    // gets none, and the comparison also keeps the unsigned subtraction from wrapping round to a
    // huge count.
    const std::size_t width = tools::display_width(where);
    if (width < column) where += std::string(column - width, ' ');
    return "  " + r.say(Message::sequence_step, {std::to_string(step)}) + "  " + where + " ";
}

// Finds the recorded window with this handle, or null when the handle was not recorded, which
// callers answer with a wording that names no window. The pointer leads into the facts and is not
// owned by the caller.
const WindowAtPoint* window_at_point(ReportText& r, WindowHandle window) {
    for (const WindowAtPoint& there : r.facts.windows_at_points) {
        if (there.window == window) return &there;
    }
    return nullptr;
}

// A window of another program, by its title and owner; with --verbose its handle too.
std::string window_words(ReportText& r, const WindowAtPoint& window) {
    const bool verbose = r.options.verbose;
    const std::string handle = hex(static_cast<unsigned>(window.window), 8);
    // The handle is passed to the plain wordings as well as the verbose ones, so both take their
    // arguments in the same positions. Keep that order when adding a wording: handle then owner
    // for an untitled window, title, handle and owner for a titled one.
    if (window.title.empty() && !window.owner) return r.say(verbose ? Message::who_nobody_verbose : Message::who_nobody, {handle});
    const std::string owner = window.owner ? r.system_shown(*window.owner) : std::string();
    if (window.title.empty()) {
        // A window without a title whose owner cannot be asked is no program's (above).
        const Message who = window.always_on_top ? (verbose ? Message::who_untitled_top_verbose : Message::who_untitled_top)
                                                 : (verbose ? Message::who_untitled_verbose : Message::who_untitled);
        return r.say(who, {handle, owner});
    }
    Message who = Message::who_titled;
    // A titled window is described by two questions, whether it stays on top and whether its owner
    // is known, each answer in a plain and a verbose form. With an unknown owner the owner
    // argument is an empty string, so those cases need the unasked wordings.
    if (window.always_on_top) {
        who = window.owner ? (verbose ? Message::who_titled_top_verbose : Message::who_titled_top)
                           : (verbose ? Message::who_titled_top_unasked_verbose : Message::who_titled_top_unasked);
    } else {
        who = window.owner ? (verbose ? Message::who_titled_verbose : Message::who_titled)
                           : (verbose ? Message::who_titled_unasked_verbose : Message::who_titled_unasked);
    }
    return r.say(who, {r.system_quoted(window.title), handle, owner});
}

// Without a measured window there is no rectangle to be outside of, so the point counts as on the
// game window and callers speak of it as covered.
bool point_on_game_window(ReportText& r, const PointCheck& check) {
    return !r.measured() || inside(r.measured()->rect, check.x, check.y);
}

// What lies at a point that does not reach the game.
std::string what_lies_at(ReportText& r, const PointCheck& check) {
    const WindowAtPoint* window = window_at_point(r, check.found);
    // With --verbose, the calls that ask it.
    const bool verbose = r.options.verbose;
    // Being outside the rectangle is decided first, because there a press misses the game whatever
    // window lies at the point. Within that case a recorded window is named if there is one, and a
    // window given in the scenario has a wording of its own.
    if (!point_on_game_window(r, check)) {
        if (window) return r.say(verbose ? Message::sequence_outside_press_but_verbose : Message::sequence_outside_press_but,
                                 {window_words(r, *window)});
        if (r.facts.scenario.window) {
            return r.say(verbose ? Message::sequence_outside_press_alone_verbose : Message::sequence_outside_press_alone);
        }
        return r.say(verbose ? Message::sequence_outside_press_verbose : Message::sequence_outside_press);
    }
    if (window) return r.say(verbose ? Message::sequence_covered_by_verbose : Message::sequence_covered_by, {window_words(r, *window)});
    return r.say(verbose ? Message::sequence_covered_by_another_verbose : Message::sequence_covered_by_another);
}

// Builds the note from two separate choices. The remedy goes by place first: a point outside the
// game window gets the outside remedy even when an always-on-top window lies there. The note
// itself goes by moment, whether the check came before typing into the field or before the click.
void covered_note(ReportText& r, const PointCheck& check) {
    const WindowAtPoint* window = window_at_point(r, check.found);
    const Message remedy = !point_on_game_window(r, check)     ? Message::sequence_remedy_outside
                         : window && window->always_on_top ? Message::sequence_remedy_top
                                                           : Message::sequence_remedy;
    const bool verbose = r.options.verbose;
    const Message note = check.before_typing ? (verbose ? Message::sequence_covered_field_verbose : Message::sequence_covered_field)
                                             : (verbose ? Message::sequence_covered_click_verbose : Message::sequence_covered_click);
    r.labelled(Message::label_note, tools::sentences(r.say(note, {std::to_string(check.step), std::to_string(kRaiseAgainPause)}),
                                                     r.say(remedy)));
}

// "... lies over step 3", "... steps 0 to 3", "... steps 0, 2 and 5": the window and the steps.
std::string lies_over(ReportText& r, const std::string& window, const std::vector<int>& steps) {
    // The steps must not be empty, since the first and last are read unchecked;
    // windows_over_points skips that case. Each step is compared with the one before it: 0, 1, 2,
    // 3 stays a run, while in 0, 2, 5 the 2 is not 0 + 1, so the list form gets "0, 2" and then 5.
    // Two neighbours such as 3 and 4 also count as a run.
    if (steps.size() == 1) return r.say(Message::sequence_lies_over_step, {window, std::to_string(steps[0])});
    bool run = true;
    for (std::size_t i = 1; i < steps.size(); ++i) run = run && steps[i] == steps[i - 1] + 1;
    if (run) {
        return r.say(Message::sequence_lies_over_steps_run,
                     {window, std::to_string(steps.front()), std::to_string(steps.back())});
    }
    const std::vector<int> all_but_last(steps.begin(), steps.end() - 1);
    return r.say(Message::sequence_lies_over_steps_list, {window, number_list(r, all_but_last), std::to_string(steps.back())});
}

// The windows of other programs that lie over points of the game window now.
void windows_over_points(ReportText& r) {
    for (const WindowAtPoint& window : r.facts.windows_at_points) {
        std::vector<int> steps;
        for (const PointCheck& check : r.facts.point_checks) {
            // Keeps the checks that found this window and still reach the game at a point inside
            // it. A check that does not reach the game belongs to covered_note, which explains the
            // stop.
            if (check.found != window.window || !check.reaches_game || !point_on_game_window(r, check)) continue;
            // One step can be checked more than once, so checks of steps 1, 1, 2 become 1, 2. Only
            // the last entry is compared, which relies on checks of the same step standing
            // together. A repeated step would also break the run test in lies_over, as 1 is not 1
            // + 1.
            if (steps.empty() || steps.back() != check.step) steps.push_back(check.step);
        }
        // A window with neither title nor owner could only be described as nobody's, which gives
        // the user nothing to act on, so it gets no note.
        if (steps.empty() || (window.title.empty() && !window.owner)) continue;
        r.labelled(Message::label_note, lies_over(r, window_words(r, window), steps));
    }
}

// --- Watching the screen (SEQ_WATCH), each line built here alone.

std::string watch_mode_words(ReportText& r, std::int32_t mode) {
    // Any mode but strict gets the ordinary wording; watch_lines has already returned for the off
    // mode.
    return r.say(mode == kWatchStrict ? Message::watch_mode_strict : Message::watch_mode, {std::to_string(kWatchPoll)});
}

// A watched step's line, by what the screen around its point shows now.
Message watched_step_words(ReportText& r, int step) {
    // The order of the tests matters: a given window comes first, then a failed capture, and the
    // test for a step not reached guards the index that follows.
    if (r.facts.scenario.window) return Message::watch_signed_given;
    if (!r.facts.screen_captured) return Message::watch_signed_no_capture;
    if (static_cast<std::size_t>(step) >= r.facts.steps.size()) return Message::watch_signed_not_reached;
    // The bound above is taken from the steps, so screen_matches needs an entry for each recorded
    // step. The entry has three states: no value means the point could not be read, and only a
    // present value says whether the screen matches.
    const std::optional<bool>& matches = r.facts.screen_matches[static_cast<std::size_t>(step)];
    if (!matches) return Message::watch_signed_unread;
    return *matches ? Message::watch_signed_matches : Message::watch_signed_differs;
}

void watch_lines(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    if (settings.watch == kWatchOff) return;
    r.out << r.label(Message::label_watching) << watch_mode_words(r, settings.watch) << "\n";
    for (int step = 0; step < kStepCount; ++step) {
        // These labels have always ended a column before the value column of the others.
        r.out << "  " << tools::padded_to_column(r.say(Message::watch_screen_of_step, {std::to_string(step)}), kValueColumn - 3);
        // Two digits with a leading zero: step 7 gives "07", step 12 gives "12".
        const std::string number = (step < 10 ? "0" : "") + std::to_string(step);
        if (!settings.signed_step[step]) {
            r.out << r.say(Message::watch_unsigned, {number}) << "\n";
            continue;
        }
        // A step that is signed yet not watched gets the one-colour wording, so this test must
        // come after the one for unsigned steps, which would otherwise end up here too.
        if (!step_is_watched(settings, step)) {
            r.out << r.say(Message::watch_one_colour, {number}) << "\n";
            continue;
        }
        // The signature is turned to text for whichever wording is chosen, including those for a
        // screen that was not captured or a step not reached, so the user can still see what was
        // stored.
        char text[kSignatureTextSize];
        signature_text(settings.signature[step], text);
        r.out << r.say(watched_step_words(r, step), {text}) << "\n";
    }
}

}  // namespace

// Writes the lines that hold for the whole sequence first, then one line for each recorded step,
// then the notes and the watching, and last where the join ended. The quick-join settings must be
// present. The plan may be missing, so its uses are guarded, and a run that stopped early is told
// from its recorded steps.
void sequence_section(ReportText& r) {
    const QuickJoinSettings& settings = *r.facts.quick_join;
    const bool caption = r.measured() && has_caption(r.measured()->style);
    r.heading(r.say(Message::heading_sequence));
    // The pauses after the password's keys would tell its length.
    const std::size_t password_step = static_cast<std::size_t>(kPasswordStep);
    // The step must have been recorded and its text must be non-empty. An empty password causes no
    // key pauses, so there is nothing to hide.
    const bool password_typed = r.facts.steps.size() > password_step && r.facts.steps[password_step].text &&
                                !r.facts.steps[password_step].text->empty();
    // When this is set, the typing pause is taken out of the total: 9000 ms with 400 ms of
    // password typing is reported from 8600 ms.
    const bool hide_typing = password_typed && !r.options.show_secrets;
    // The plan's time (the time the run took when the join stopped early).
    std::uint32_t time = r.facts.total_pause - (hide_typing ? r.facts.steps[password_step].typing_pause : 0);
    std::uint32_t front_wait = 0;
    // Only a run that recorded every step takes its time from the plan. With secrets shown the
    // password's keys are added back: 6000 ms plus 8 keys at 50 ms makes 6400 ms, while hidden it
    // stays at 6000. A run that stopped early keeps the time from above and a front wait of 0,
    // which leaves out the front-wait sentence.
    if (r.facts.plan && r.facts.steps.size() == static_cast<std::size_t>(kStepCount)) {
        const JoinTime planned = join_time(*r.facts.plan);
        time = planned.without_password_keys;
        if (!hide_typing) time += static_cast<std::uint32_t>(planned.password_keys) * planned.per_password_key;
        front_wait = planned.front_wait_at_most;
    }
    // The clicks' sentences, each whole, one after the other.
    std::string clicks = r.say(Message::sequence_clicks, {std::to_string(r.facts.steps.size()), r.seconds(time)});
    clicks = tools::sentences(clicks, intervals(r, settings.step_interval));
    // The constant is cast to the signed type of the interval, so the comparison is signed and a
    // negative interval would not turn into a huge number. The sentence appears only when the
    // interval is shorter than the pointer's rest.
    if (settings.step_interval < static_cast<std::int32_t>(kPointerRest)) {
        clicks = tools::sentences(clicks, r.say(Message::sequence_pointer_rest, {std::to_string(kPointerRest)}));
    }
    // The pause for one key is stated in place of the omitted total, which tells the reader that
    // the time is incomplete without telling by how much.
    if (hide_typing) clicks = tools::sentences(clicks, r.say(Message::sequence_password_keys, {std::to_string(kKeyPause)}));
    if (front_wait > 0) clicks = tools::sentences(clicks, r.say(Message::sequence_front_wait, {r.seconds(front_wait, true)}));
    r.labelled(Message::label_clicks, clicks);
    if (settings.automatic_points) {
        r.labelled(Message::label_points, r.say(Message::sequence_points_automatic));
    } else if (r.facts.plan) {
        const PointOffset& offset = r.facts.plan->offset;
        r.labelled(Message::label_points,
                   r.say(caption ? Message::sequence_points_offset_corner : Message::sequence_points_offset_none,
                         {r.system_shown(r.configured_section()), point_text(offset.x, offset.y)}));
    } else {
        r.labelled(Message::label_points, r.say(Message::sequence_points_configured));
    }
    // The two typed texts come from the plan, while the third value is the join server as the
    // command holds it, so the reader can see what was split. The command is dereferenced
    // unchecked here, so a plan with this address form must come with one.
    if (r.facts.plan && r.facts.plan->address_form == JoinAddressForm::SplitFromJoinServer) {
        const QuickJoinPlan& plan = *r.facts.plan;
        r.out << r.label(Message::label_address_port)
              << r.say(Message::sequence_address_split,
                       {r.system_shown(plan.steps[step_typing(kSlotJoinServer)].text),
                        r.system_shown(plan.steps[step_typing(kSlotPort)].text),
                        r.system_shown(r.facts.command->options.value[kSlotJoinServer])})
              << "\n";
    }
    // With --verbose, the calls each check makes.
    const bool verbose = r.options.verbose;
    r.labelled(Message::label_each_point, r.say(verbose ? Message::sequence_each_point_verbose : Message::sequence_each_point,
                                                {std::to_string(kRaiseAgainPause)}));
    r.labelled(Message::label_window_moved, r.say(verbose ? Message::sequence_window_moved_verbose : Message::sequence_window_moved));
    r.labelled(Message::label_keyboard_focus,
               r.say(verbose ? Message::sequence_keyboard_focus_verbose : Message::sequence_keyboard_focus));
    const PointCheck* covered = nullptr;
    // Only the last check is consulted, as the one at which the join can have ended. The pointer
    // stays null when there were no checks or the last one reached the game.
    if (!r.facts.point_checks.empty() && !r.facts.point_checks.back().reaches_game) covered = &r.facts.point_checks.back();
    for (std::size_t step = 0; step < r.facts.steps.size(); ++step) {
        const Step& recorded = r.facts.steps[step];
        r.out << step_start(r, step, recorded.clicked ? Message::sequence_click : Message::sequence_move, recorded.x, recorded.y);
        point_source(r, step);
        // Needs the measured rectangle; without one nothing is said about the point's place.
        if (r.measured() && !inside(r.measured()->rect, recorded.x, recorded.y)) {
            r.step_part(r.say(Message::sequence_outside));
        }
        if (recorded.backspaces > 0) {
            r.step_part(r.say(Message::sequence_clear, {std::to_string(recorded.backspaces)}));
        }
        // The click of this step was made, but the check before typing failed. What lies there
        // takes the place of the typed text, so the line does not claim keys that were not sent.
        if (covered && covered->before_typing && static_cast<std::size_t>(covered->step) == step) {
            r.step_part(r.say(Message::sequence_nothing_typed, {what_lies_at(r, *covered)}));
        } else if (recorded.text) {
            typed_text(r, step, recorded);
        }
        r.out << "\n";
    }
    // A point covered before its click has no recorded step, so the loop above has not shown it
    // and it gets a line here, with the coordinates of the check. The bound keeps point_source
    // from indexing past the step tables.
    if (covered && !covered->before_typing && covered->step < kStepCount) {
        r.out << step_start(r, static_cast<std::size_t>(covered->step), Message::sequence_no_click, covered->x, covered->y);
        point_source(r, static_cast<std::size_t>(covered->step));
        r.step_part(what_lies_at(r, *covered));
        r.out << "\n";
    }
    if (covered) covered_note(r, *covered);
    windows_over_points(r);
    if (r.facts.focus_elsewhere) {
        r.labelled(Message::label_note, r.say(Message::sequence_focus_elsewhere, {window_words(r, *r.facts.focus_elsewhere)}));
    }
    watch_lines(r);
    // Having no steps and no measurement is told apart from stopping partway: the first says the
    // rectangle is missing, the second gives the count of recorded steps. A full sequence gets no
    // closing line.
    if (r.facts.steps.empty() && !r.measured()) {
        r.indented(r.say(Message::sequence_no_rectangle));
    } else if (r.facts.steps.size() < static_cast<std::size_t>(kStepCount)) {
        r.indented(r.say(Message::sequence_ends, {std::to_string(r.facts.steps.size())}));
    }
}

}  // namespace korvel::explain
