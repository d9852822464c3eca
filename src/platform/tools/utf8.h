// Reading UTF-8, the tools' own text and the Linux system's: one rule for both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvel::tools {

// The length of the UTF-8 sequence that begins at text[at...] and its code point; 0 when no
// valid one begins there (shortest form, no surrogates, at most U+10FFFF). A plain ASCII byte
// is a sequence of 1.
std::size_t utf8_at(const std::string& text, std::size_t at, std::uint32_t& code);

// The code point (at most U+10FFFF) written at the end of text as UTF-8.
void append_utf8(std::string& text, std::uint32_t code);

// UTF-8 as UTF-16; a byte that begins no valid sequence becomes U+FFFD, or with
// bytes_as_surrogates the lone surrogate U+DC00 + the byte (which keeps the byte).
std::u16string utf16_of(const std::string& utf8, bool bytes_as_surrogates = false);

}  // namespace korvel::tools
