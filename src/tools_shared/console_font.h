// Japanese text in a console window: whether the console's font draws Japanese, and where it
// does not, a face that does chosen for a console of the tool's own, or else an English first
// line that says how to read the rest (--lang en, the font to install).
//
// Wine makes a new console window with the first fixed-pitch face of the Western character set
// it finds (on Debian, DejaVu Sans Mono, saved then as HKCU\Console FaceName), which has no
// Japanese: each Japanese character is drawn as a box. Only a console the tool has to itself
// (GetConsoleProcessList gives 1) gets another font, which the tool puts back at the end; a
// console shared with the player's command prompt keeps the player's font, and gets the line.
// Output that is not a console window the player sees (a file, a pipe, a Linux terminal under
// Wine, whose window is never shown, a console without a window) is left to what shows it.
#pragma once

#include <cstddef>

#include "platform/tools/console.h"
#include "tools_shared/messages.h"

namespace korvel::tools {

// The faces tried, in order, for a console of the tool's own: Debian's fonts-noto-cjk,
// fonts-ipafont-gothic and fonts-vlgothic as Wine knows them from fontconfig, then Windows'
// own Japanese console font.
constexpr const char16_t* kJapaneseFaces[] = {u"Noto Sans Mono CJK JP", u"IPAGothic", u"VL Gothic", u"MS Gothic"};
constexpr std::size_t kJapaneseFaceCount = sizeof kJapaneseFaces / sizeof kJapaneseFaces[0];

// The characters a face must draw to count as drawing Japanese: katakana, hiragana, the long
// vowel mark, kanji and the full stop of the tools' messages ("ゲームを起動する。").
constexpr const char16_t* kJapaneseSample = u"\u30B2\u30FC\u30E0\u3092\u8D77\u52D5\u3059\u308B\u3002";

// What a tool's console does with its Japanese text.
enum class JapaneseConsole {
    NotAsked,    // English text, or no console window the player sees: nothing to do
    Drawn,       // the console's font draws Japanese
    FontChosen,  // a console of its own, given a face that draws Japanese
    Unreadable,  // neither: the English first line was written
};

// Decided once, before the tool writes anything: chooses a face where it may and writes the
// English first line where it cannot; at the end puts the console's font back.
class JapaneseText {
public:
    JapaneseText(ConsoleSystem& system, Language language);
    ~JapaneseText();
    JapaneseText(const JapaneseText&) = delete;
    JapaneseText& operator=(const JapaneseText&) = delete;

    JapaneseConsole state() const { return state_; }

private:
    JapaneseConsole decide(Language language);

    ConsoleSystem& system_;
    ConsoleSystem::Stream stream_ = ConsoleSystem::Stream::Output;
    ConsoleSystem::Font before_;  // the font the console had, put back when state_ is FontChosen
    JapaneseConsole state_ = JapaneseConsole::NotAsked;
};

}  // namespace korvel::tools
