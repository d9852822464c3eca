/*
 * Models a US keyboard: from virtual key to scan code, from character to key and Shift, and from
 * key back to character. The way back has no table of its own but searches us_key_for_character,
 * so a change to the character table changes both directions.
 */
#include "platform/model/us_keyboard.h"

#include <map>

namespace korvel::windows_model {

// Letters and digits have their upper-case ASCII code as virtual key, so 'A' gives 0x1E while 'a'
// (0x61) has no entry and gives 0.
std::uint32_t us_scan_code(std::uint32_t key) {
    static const std::map<std::uint32_t, std::uint32_t> codes = {
        {0x08, 0x0E}, {0x10, 0x2A}, {0x14, 0x3A},
        {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06},
        {'6', 0x07}, {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B},
        {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
        {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19},
        {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22},
        {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26},
        {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32},
        {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35},
        {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28}, {0xE2, 0x56},
    };
    auto found = codes.find(key);
    return found == codes.end() ? 0 : found->second;
}

// The low byte of the result is the virtual key, and 0x100 is added when Shift is needed: 'a'
// gives 0x41, 'A' 0x141 and '!' 0x131. A character without a key gives -1.
std::int16_t us_key_for_character(char character) {
    constexpr std::int16_t kShift = 0x100;
    if (character >= '0' && character <= '9') return character;
    if (character >= 'a' && character <= 'z') return static_cast<std::int16_t>(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z') return static_cast<std::int16_t>(kShift | character);
    static const std::map<char, std::int16_t> keys = {
        {' ', 0x20}, {'-', 0xBD}, {'=', 0xBB}, {'[', 0xDB}, {']', 0xDD}, {'\\', 0xDC}, {';', 0xBA},
        {'\'', 0xDE}, {',', 0xBC}, {'.', 0xBE}, {'/', 0xBF}, {'`', 0xC0},
        {'!', kShift | '1'}, {'@', kShift | '2'}, {'#', kShift | '3'}, {'$', kShift | '4'},
        {'%', kShift | '5'}, {'^', kShift | '6'}, {'&', kShift | '7'}, {'*', kShift | '8'},
        {'(', kShift | '9'}, {')', kShift | '0'}, {'_', kShift | 0xBD}, {'+', kShift | 0xBB},
        {'{', kShift | 0xDB}, {'}', kShift | 0xDD}, {'|', kShift | 0xDC}, {':', kShift | 0xBA},
        {'"', kShift | 0xDE}, {'<', kShift | 0xBC}, {'>', kShift | 0xBE}, {'?', kShift | 0xBF},
        {'~', kShift | 0xC0}, {'\t', 0x09}, {'\r', 0x0D}, {'\x1b', 0x1B}, {'\b', 0x08},
    };
    auto found = keys.find(character);
    return found == keys.end() ? -1 : found->second;
}

char us_key_text(std::uint32_t key, bool shift) {
    // The key beside the left Shift (VK_OEM_102, scan code 0x56) gives < and > as Wine has it,
    // a second key for each: VkKeyScanExA names the other.
    constexpr std::uint32_t kKeyOem102 = 0xE2;
    if (key == kKeyOem102) return shift ? '>' : '<';
    // A larger key would run into the Shift bit: 0x141 without Shift would be taken for 'A'.
    if (key > 0xFF) return 0;
    const std::int16_t wanted = static_cast<std::int16_t>((shift ? 0x100 : 0) | key);
    // Starts at 1 because 0 is the answer for no text. No two characters share a key and Shift
    // state in us_key_for_character, so the first match is the only one.
    for (int character = 1; character < 0x7F; ++character) {
        if (us_key_for_character(static_cast<char>(character)) == wanted) return static_cast<char>(character);
    }
    return 0;
}

}  // namespace korvel::windows_model
