/*
 * Carries the practice window's start and its events between two processes as plain text.
 * practice_arguments builds the option and numbers that practice_main checks and parses in the
 * started process; the window's run is given take_note, which writes an event to the pipe as one
 * line made by event_line. events_of turns those bytes back into events for the rehearsal. In both
 * formats a number is known only by its position, so a writer and its reader must change together.
 */
#include "rehearse/practice_protocol.h"

#include <cstdlib>
#include <sstream>

namespace korvel::rehearse {

namespace {

bool is_number(const std::string& word, bool may_be_negative) {
    std::size_t at = may_be_negative && !word.empty() && word[0] == '-' ? 1 : 0;
    // Refuses an empty word and a lone minus sign, where no digit is left to check.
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
    // A tail without its newline yields no event yet; the rehearsal passes all bytes read so far
    // each time, so the record is taken once its rest has come.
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
        // A missing or malformed number sets fail, so "press 5 6 7", one number short, is dropped;
        // reaching the line's end after the last number does not.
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
        // Only X and Y may be negative, as for a monitor left of or above the primary one.
        if (!is_number(arguments[at], at <= 2)) return 2;
    }
    PracticeShape shape;
    shape.x = std::atoi(arguments[1].c_str());
    shape.y = std::atoi(arguments[2].c_str());
    shape.width = std::atoi(arguments[3].c_str());
    shape.height = std::atoi(arguments[4].c_str());
    shape.style = static_cast<std::uint32_t>(std::strtoul(arguments[5].c_str(), nullptr, 10));
    const auto parent = static_cast<std::uint32_t>(std::strtoul(arguments[6].c_str(), nullptr, 10));
    // take_note gets this by address, so it must stay alive until run_practice_window returns.
    PracticeRun run{&desktop, std::strtoull(arguments[7].c_str(), nullptr, 10)};
    return desktop.run_practice_window(shape, kPracticeTitle, parent, take_note, &run) ? 0 : 1;
}

}  // namespace korvel::rehearse
