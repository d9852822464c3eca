// What the launcher knows of the game it serves.
#pragma once

namespace korvel {

// The game's executable, looked for in the launcher folder.
constexpr const char* kGameExecutable = "BF2.exe";

// The running game's top-level window is the first whose title contains this text.
constexpr const char* kGameWindowTitleMark = "BF2 (";

}  // namespace korvel
