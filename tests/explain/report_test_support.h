// What the report tests share: the game folder and the settings their runs use,
// korvel-explain's explanation of a run over a fake Windows, and the report's lines read back
// (the lines, their quoted values taken out, English words left in a Japanese line).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "explain/explanation.h"
#include "platform/fake_platform.h"

namespace korvel::explain {

// The game folder of the runs on the fake, a browser's join, and settings that turn quick join
// on with computed points.
inline const std::string kFolder = "C:\\Games\\Game\\";
inline const std::string kJoin = "+joinServer 10.0.0.5 +port 16567";
inline const std::string kAutomatic = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=300\n";

// The explanation of the scenario on a fake Windows: the files that exist are those named,
// their text is the fake's files, and a window is always on top when the fake's is.
Explanation explain_on_fake(testing::FakePlatform& reality, const Scenario& scenario,
                            const std::set<std::string>& files);

// The line with its quoted values taken out: a "..." value (a title, a path; \" inside it
// does not end it) and a '...' character, each left as one blank. A value may be any text.
std::string without_quoted_values(const std::string& line);

// The first two lower-case ASCII words in a row outside the line's quoted values, or empty.
// Japanese names korvel alone ("korvel は"), never two such words together. A word is a token
// between blanks of lower-case letters, perhaps with an apostrophe, in brackets or followed by
// punctuation; setting and option names, numbers, paths and file names are no such words.
std::string english_words(const std::string& line);

// The screen of the watching cases: a red of 0x33, green and blue rising four steps a pixel to
// the right and down, so that no patch of it is of one colour.
std::uint32_t patterned_screen(int x, int y);
// The signature text of the patch of patterned_screen around the screen point (x, y), as
// korvel reduces it.
std::string patterned_signature(int x, int y);

}  // namespace korvel::explain
