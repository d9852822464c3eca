// What this machine does, as the rehearsal finds it: the facts and the block a player can
// paste into a question.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/tools/key_text.h"
#include "platform/tools/practice_window.h"
#include "platform/tools/window_rights.h"
#include "rehearse/rehearsal.h"
#include "settings/settings.h"
#include "tools_shared/jis_check.h"
#include "tools_shared/messages.h"

namespace korvel::rehearse {

// What this machine does, for a block a player can paste into a question: nothing in it
// depends on a secret.
struct MachineFacts {
    bool version_read = false;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::string wine;         // Wine's version; empty on Windows
    std::uint32_t dpi = 0;    // of the practice window's (the game window's) monitor; 0: unknown
    KeyboardLayout layout = 0;  // the practice window's
    std::vector<tools::MistypedCharacter> jis_mistyped;  // what the JIS tables mistype on it
    bool follow_layout = false;  // KEY_LAYOUT=AUTO: korvel types by the layout, not the JIS tables
    int practice_ime = -1;
    std::optional<int> game_ime;  // none: no game window
    // The rights of the game window's process against korvel-explain's (a program with fewer
    // rights gets its clicks and keys dropped); none: no game window.
    std::optional<Rights> game_rights;
    // Whether the game window is maximised (korvel restores it before it plans the points, and
    // the practice window never is); none: no game window.
    std::optional<bool> game_maximised;
    std::int16_t caps_lock = 0;   // GetKeyState(VK_CAPITAL)
    bool ran = false;              // the rehearsal ran: the raise's lines tell something
    bool in_front_after = false;   // the practice window was the foreground window afterwards
    int points_reached = 0;        // of the step points, those where it lay afterwards
    int points = 0;
    // The system's profile writer on a scratch file: whether it kept the other lines as they
    // were; none when it could not be tried.
    std::optional<bool> profile_keeps_lines;
};

// The scratch file the profile writer is tried on (shaped as korvel.ini), the value it writes
// there (kStepIntervalKey in kQuickJoinSection), and the file as a writer that keeps the other
// lines leaves it.
inline const std::string kProfileScratch = std::string("; korvel-explain's scratch copy\r\n\r\n[") +
                                           kQuickJoinSection + "]\r\n" + kQuickJoinKey + " = 1\r\n" +
                                           kStepIntervalKey + "=500 ; the pause\r\n";
inline const std::string kProfileScratchKept = std::string("; korvel-explain's scratch copy\r\n\r\n[") +
                                               kQuickJoinSection + "]\r\n" + kQuickJoinKey + " = 1\r\n" +
                                               kStepIntervalKey + "=600\r\n";

MachineFacts machine_facts(Platform& platform, PracticeDesktop& desktop, const Rehearsal& rehearsal,
                           WindowHandle game_window, const KeyTextCall& key_text);

std::string machine_text(const MachineFacts& facts, const tools::Messages& say);

}  // namespace korvel::rehearse
