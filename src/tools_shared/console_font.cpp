#include "tools_shared/console_font.h"

#include "tools_shared/console_text.h"

namespace korvel::tools {

JapaneseText::JapaneseText(ConsoleSystem& system, Language language) : system_(system) {
    state_ = decide(language);
    if (state_ == JapaneseConsole::Unreadable) {
        write_text(system_, stream_, text_of(Message::console_no_japanese, Language::English));
    }
}

JapaneseText::~JapaneseText() {
    if (state_ == JapaneseConsole::FontChosen) system_.set_console_font(stream_, before_);
}

JapaneseConsole JapaneseText::decide(Language language) {
    if (language != Language::Japanese) return JapaneseConsole::NotAsked;
    if (system_.output_is_console()) {
        stream_ = ConsoleSystem::Stream::Output;
    } else if (system_.error_is_console()) {
        stream_ = ConsoleSystem::Stream::Error;
    } else {
        return JapaneseConsole::NotAsked;
    }
    // A console without a window, or one whose window is never shown (a Linux terminal under
    // Wine, which draws the text with its own font), is not drawn by the console.
    const std::uintptr_t window = system_.console_window();
    if (window == 0 || !system_.window_visible(window)) return JapaneseConsole::NotAsked;
    // A font that cannot be read is one nobody can vouch for.
    if (!system_.console_font(stream_, before_)) return JapaneseConsole::Unreadable;
    if (system_.font_draws(before_.face, kJapaneseSample)) return JapaneseConsole::Drawn;
    // Shared with another program (the player's command prompt): the player's font stays.
    if (system_.console_process_count() != 1) return JapaneseConsole::Unreadable;
    for (const char16_t* face : kJapaneseFaces) {
        if (!system_.font_draws(face, kJapaneseSample)) continue;
        ConsoleSystem::Font chosen = before_;
        chosen.face = face;
        chosen.width = 0;  // the face's own width for the height
        if (!system_.set_console_font(stream_, chosen)) continue;
        // A console may take another face than the one asked for (Windows takes only the faces
        // registered for consoles): only the face asked for is known to draw Japanese.
        ConsoleSystem::Font now;
        if (system_.console_font(stream_, now) && now.face == chosen.face) return JapaneseConsole::FontChosen;
        system_.set_console_font(stream_, before_);
    }
    return JapaneseConsole::Unreadable;
}

}  // namespace korvel::tools
