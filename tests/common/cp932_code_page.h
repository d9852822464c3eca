// A code page for the tests that reads a few characters as code page 932 does: enough for
// the texts the tests hold (a folder "ゲーム フォルダ", USER_NAME "ゲーマー太郎", SEQ_NAME
// "画面ソ"), among them the double-byte characters whose second byte is in the ASCII range.
// The end-to-end suite holds the same table against MultiByteToWideChar(932) under Wine.
#pragma once

#include <cstddef>
#include <string>

#include "platform/tools/code_page.h"

namespace korvel::testing {

// Each character of the table: its bytes in code page 932 and its code point.
struct Cp932Character {
    const char* bytes;
    char16_t code;
};
inline constexpr Cp932Character kCp932Characters[] = {
    {"\x83\x51", u'ゲ'},  // second byte 'Q'
    {"\x81\x5B", u'ー'},  // '['
    {"\x83\x80", u'ム'},
    {"\x83\x74", u'フ'},  // 't'
    {"\x83\x48", u'ォ'},  // 'H'
    {"\x83\x8B", u'ル'},
    {"\x83\x5F", u'ダ'},  // '_'
    {"\x83\x7D", u'マ'},  // '}'
    {"\x91\xBE", u'太'},
    {"\x98\x59", u'郎'},  // 'Y'
    {"\x89\xE6", u'画'},
    {"\x96\xCA", u'面'},
    {"\x83\x5C", u'ソ'},  // '\'
    {"\xB1", u'ｱ'},       // a half-width katakana: one byte
};
// What the code page makes of a first byte without its second (at the end of a text).
constexpr char16_t kCp932LoneLeadByte = u'・';

class Cp932CodePage final : public tools::CodePage {
public:
    // MultiByteToWideChar(932) for the table's characters and ASCII; a double-byte character
    // outside the table becomes U+FFFD.
    std::u16string wide_of(const std::string& text) const override {
        std::u16string wide;
        for (std::size_t at = 0; at < text.size();) {
            const unsigned char byte = static_cast<unsigned char>(text[at]);
            const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
            const std::size_t length = lead ? 2 : 1;
            if (at + length > text.size()) {
                wide += kCp932LoneLeadByte;
                break;
            }
            char16_t code = byte < 0x80 ? static_cast<char16_t>(byte) : u'\uFFFD';
            for (const Cp932Character& character : kCp932Characters) {
                if (text.compare(at, length, character.bytes) == 0) code = character.code;
            }
            wide += code;
            at += length;
        }
        return wide;
    }
};

}  // namespace korvel::testing
