// What the stand-in game records about each start, and where: shared by the stand-in game,
// which writes it, and the end-to-end tests, which read it.
//
// The record file (named by the environment variable below; it lies outside the game
// folder) gains one entry per start of the stand-in game:
//
//   start\n
//   command_line <length>\n<exactly length bytes>\n
//   current_directory <length>\n<exactly length bytes>\n
//   module <length>\n<exactly length bytes>\n
//   argument <length>\n<exactly length bytes>\n   (once for each of argv[1] on, as the C
//                                                 runtime split the command line)
//   end\n
//
// Each value is counted, not terminated, so that blanks, tabs, line ends and any other byte
// in a command line come back exactly. An entry is written with a single append, whole.
#pragma once

namespace korvel::e2e {

// Path of the record file; the stand-in game records nothing when it is not set.
constexpr const char* kRecordVariable = "KORVEL_TEST_RECORD";

// What the stand-in game does: "launch" (the default) records its start and exits;
// "window" shows a game window and records the input it gets, one line per event (the
// format is described in stand_in_game.cpp).
constexpr const char* kGameModeVariable = "KORVEL_TEST_GAME_MODE";

// "1" in the shards that share seat 0 of the plain desktop (run-shard.sh sets it). There a
// window whose title carries the game's mark could be found by the korvel of any other shard
// running beside it, so neither stand-in shows one: it writes kRefusedLine to its record and
// ends with kRefusedExitCode instead. Cases that show one belong in a seat of their own.
constexpr const char* kSharedDesktopVariable = "KORVEL_E2E_SHARED_DESKTOP";
constexpr const char* kRefusedLine = "0 refused a window with the game's mark in the shared desktop\n";
constexpr int kRefusedExitCode = 5;
constexpr const char* kGameMark = "BF2 (";

// The game window of the window mode: title, style (hex), outer rectangle
// "left,top,width,height", and the left press (1-based) 40 ms into which another window
// takes the foreground.
constexpr const char* kWindowTitleVariable = "KORVEL_TEST_WINDOW_TITLE";
constexpr const char* kWindowStyleVariable = "KORVEL_TEST_WINDOW_STYLE";
constexpr const char* kWindowRectVariable = "KORVEL_TEST_WINDOW_RECT";
constexpr const char* kStealAtPressVariable = "KORVEL_TEST_STEAL_AT_PRESS";
// How the game window is shown ("maximized" or "minimized"; default: at its rectangle), how it answers a
// request to come to the front ("refuse": never comes; "close": closes instead; default: it
// comes), and the unit of the record's times ("us"; default: milliseconds).
constexpr const char* kWindowShowVariable = "KORVEL_TEST_WINDOW_SHOW";
// "on": the game window's client area is covered by a child window it draws into.
constexpr const char* kWindowChildVariable = "KORVEL_TEST_WINDOW_CHILD";
constexpr const char* kActivationVariable = "KORVEL_TEST_ACTIVATION";
constexpr const char* kTimeUnitVariable = "KORVEL_TEST_TIME_UNIT";
// "off": no low-level keyboard hook (key presses are then seen only at the game window).
constexpr const char* kKeyboardHookVariable = "KORVEL_TEST_KEYBOARD_HOOK";

// Posted to the game window (wParam: milliseconds), it makes the window's thread stop
// handling messages for that long, as a game does while it loads a map. The record shows
// "hang <ms>" when the thread stops and "answering" when it takes messages again.
constexpr unsigned kHangMessage = 0x8000 + 1;  // WM_APP + 1
// "<n>,<ms>": at the n-th left press the window's thread stops for ms milliseconds.
constexpr const char* kHangAtPressVariable = "KORVEL_TEST_HANG_AT_PRESS";
constexpr const char* kMoveAtReleaseVariable = "KORVEL_TEST_MOVE_AT_RELEASE";
// "<d0>,<d1>,...,<d7>": the game window paints eight screens, each a pattern of its own;
// screen 0 appears d0 ms after the window is up, screen n d<n> ms after the n-th left
// button release on the game window; -1: that screen never comes (nor any after it).
constexpr const char* kScreensVariable = "KORVEL_TEST_SCREENS";
// "<top>,<height>": over its screens the game window paints a password field, rows top to
// top + height of its client area across its whole width: a yellow ground (kFieldGround) with
// a password in dark red (kFieldText) as tall as the field.
constexpr const char* kFieldVariable = "KORVEL_TEST_FIELD";
constexpr unsigned long kFieldGround = 0xFFE600;  // 0xRRGGBB
constexpr unsigned long kFieldText = 0xA00000;

// The stand-in other program (stand_in_other.cpp), a window of a program that is not the
// game: its outer rectangle "left,top,width,height", "on" for an always-on-top overlay, and
// its title. It records to kRecordVariable's file, in kTimeUnitVariable's unit.
constexpr const char* kOtherRectVariable = "KORVEL_TEST_OTHER_RECT";
constexpr const char* kOtherTopmostVariable = "KORVEL_TEST_OTHER_TOPMOST";
constexpr const char* kOtherTitleVariable = "KORVEL_TEST_OTHER_TITLE";
constexpr const char* kOtherParentVariable = "KORVEL_TEST_OTHER_PARENT";
constexpr const char* kOtherFocusAtVariable = "KORVEL_TEST_OTHER_FOCUS_AT";
// "on": the other program's window paints a secret over its client area: stripes of
// kOtherSecretColour and white, 8 pixels each, with the word "secret" in them.
constexpr const char* kOtherPatternVariable = "KORVEL_TEST_OTHER_PATTERN";
constexpr unsigned long kOtherSecretColour = 0x1E3CFF;  // 0xRRGGBB
// The stand-in other program as a forger of a rehearsal's records (stand_in_other.cpp).
constexpr const char* kOtherForgeVariable = "KORVEL_TEST_OTHER_FORGE";

constexpr const char* kRecordStart = "start";
constexpr const char* kRecordEnd = "end";
constexpr const char* kFieldCommandLine = "command_line";        // GetCommandLineA
constexpr const char* kFieldCurrentDirectory = "current_directory";  // GetCurrentDirectoryA
constexpr const char* kFieldModule = "module";                  // GetModuleFileNameA(NULL)
constexpr const char* kFieldArgument = "argument";              // __argv[1] on (msvcrt)

}  // namespace korvel::e2e
