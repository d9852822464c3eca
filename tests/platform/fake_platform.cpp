#include "platform/fake_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace korvel::testing {

namespace {

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// White space as the profile reader sees it: C white space, and ^Z.
bool is_profile_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

std::string trim_profile_space(const std::string& text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && is_profile_space(text[start])) ++start;
    while (end > start && is_profile_space(text[end - 1])) --end;
    return text.substr(start, end - start);
}

// Text as far as its first zero byte, as the reader's C strings end there.
std::string up_to_zero(const std::string& text) { return text.substr(0, text.find('\0')); }

// A character in the ANSI code page 1252, as WideCharToMultiByte gives it; '?' for those it
// lacks (Windows picks a look-alike letter for some of those, e.g. 'A' for U+0100; the fake
// does not).
char to_code_page_1252(std::uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D) return static_cast<char>(code);
    static const std::map<std::uint32_t, unsigned char> specials = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    auto found = specials.find(code);
    return found == specials.end() ? '?' : static_cast<char>(found->second);
}

// A character beyond U+FFFF is two UTF-16 units, and each of them becomes a '?'.
void append_code_point(std::string& text, std::uint32_t code) {
    if (code > 0xFFFF) {
        text += "??";
    } else {
        text += to_code_page_1252(code);
    }
}

// UTF-8 to code page 1252. A byte that cannot start a character, and a sequence cut short,
// each become one '?'.
std::string from_utf8(const std::string& bytes) {
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int following = 0;
        std::uint32_t code = 0;
        unsigned char low = 0x80;  // the range allowed for the second byte
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            code = lead & 0x0Fu;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            code = lead & 0x07u;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        } else {
            text += '?';
            ++i;
            continue;
        }
        ++i;
        bool complete = true;
        for (int n = 0; n < following; ++n, low = 0x80, high = 0xBF) {
            const unsigned char next = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
            if (i >= bytes.size() || next < low || next > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (next & 0x3Fu);
            ++i;
        }
        if (complete) {
            append_code_point(text, code);
        } else {
            text += '?';
        }
    }
    return text;
}

// UTF-16 to code page 1252, unit by unit; an odd last byte (which Windows may read together
// with whatever follows it in memory) is left out.
std::string from_utf16(const std::string& bytes, bool big_endian) {
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t first = static_cast<unsigned char>(bytes[i]);
        const std::uint32_t second = static_cast<unsigned char>(bytes[i + 1]);
        const std::uint32_t unit = big_endian ? (first << 8 | second) : (second << 8 | first);
        text += (unit >= 0xD800 && unit <= 0xDFFF) ? '?' : to_code_page_1252(unit);
    }
    return text;
}

// A profile file as the reader sees it, in the ANSI code page (1252): a file that begins with
// a UTF-8 or UTF-16 byte order mark is converted; any other is taken byte for byte.
std::string profile_text(const std::string& file) {
    if (file.compare(0, 3, "\xEF\xBB\xBF") == 0) return from_utf8(file.substr(3));
    if (file.compare(0, 2, "\xFF\xFE") == 0) return from_utf16(file.substr(2), false);
    if (file.compare(0, 2, "\xFE\xFF") == 0) return from_utf16(file.substr(2), true);
    return file;
}

// Where the Windows profile reader looks for a file given by name alone.
std::string profile_file_path(const std::string& path) {
    if (path.find('\\') == std::string::npos && path.find('/') == std::string::npos) {
        return "C:\\windows\\" + path;
    }
    return path;
}

// Runs the hooks of the call being made when it returns.
class HookGuard {
public:
    HookGuard(std::function<void()> done) : done_(std::move(done)) {}
    ~HookGuard() { done_(); }

private:
    std::function<void()> done_;
};

}  // namespace

bool lookup_profile(const std::string& file, const std::string& section, const std::string& key,
                    std::string& value) {
    const std::string text = profile_text(file);
    const std::string wanted_section = trim_profile_space(up_to_zero(section));
    const std::string wanted_key = trim_profile_space(up_to_zero(key));
    // Lines before the first section header form a section without a name. Only the first
    // section of a name is searched, so a later "[]" (or "[ ]") is never found.
    bool in_section = wanted_section.empty();
    bool section_seen = in_section;
    std::size_t line_start = 0;
    while (line_start < text.size()) {
        // A line ends at a line feed or a carriage return, whichever comes first.
        std::size_t line_end = text.find_first_of("\r\n", line_start);
        if (line_end == std::string::npos) line_end = text.size();
        const std::string line = trim_profile_space(text.substr(line_start, line_end - line_start));
        line_start = line_end + 1;
        if (line.empty()) continue;

        if (line[0] == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string::npos) {
                // The name is what stands between '[' and the last ']', trimmed.
                if (section_seen) return false;
                const std::string name = trim_profile_space(up_to_zero(line.substr(1, close - 1)));
                in_section = equal_ignoring_case(name, wanted_section);
                section_seen = in_section;
                continue;
            }
            // Without a closing bracket the line is an ordinary one of the current section.
        }
        if (!in_section) continue;
        const std::size_t equals = line.find('=');
        std::string name = equals == std::string::npos ? line : line.substr(0, equals);
        while (!name.empty() && is_profile_space(name.back())) name.pop_back();
        if (!equal_ignoring_case(up_to_zero(name), wanted_key)) continue;
        // The first line of the key decides; one without '=' has no value, and the reader
        // answers with the default.
        if (equals == std::string::npos) return false;
        value = up_to_zero(trim_profile_space(line.substr(equals + 1)));
        return true;
    }
    return false;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<std::string> FakePlatform::only(const std::vector<std::string>& names) const {
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
        const std::string name = call.substr(0, call.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end()) kept.push_back(call);
    }
    return kept;
}

int FakePlatform::count(const std::string& name) const {
    auto found = counts_.find(name);
    return found == counts_.end() ? 0 : found->second;
}

void FakePlatform::after_call(const std::string& name, int nth, std::function<void()> action) {
    hooks_.insert({name, Hook{nth, std::move(action)}});
}

void FakePlatform::fail_call(const std::string& name, int nth, bool from_then_on) {
    faults_.insert({name, Fault{nth, from_then_on}});
}

FakePlatform::Window* FakePlatform::find_window(WindowHandle window) {
    for (Window& candidate : windows) {
        if (candidate.handle == window) return &candidate;
    }
    return nullptr;
}

void FakePlatform::close_window(WindowHandle window) {
    if (Window* found = find_window(window)) found->open = false;
    if (foreground == window) foreground = kNoWindow;
}

std::uint32_t FakePlatform::us_scan_code(std::uint32_t key) {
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

std::int16_t FakePlatform::us_key_for_character(char character) {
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

bool FakePlatform::record(const std::string& name, const std::string& arguments) {
    calls.push_back(name + "(" + arguments + ")");
    const int nth = ++counts_[name];
    auto range = faults_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (nth == it->second.nth || (it->second.from_then_on && nth > it->second.nth)) return true;
    }
    return false;
}

void FakePlatform::run_hooks(const std::string& name) {
    const int nth = counts_[name];
    auto range = hooks_.equal_range(name);
    std::vector<std::function<void()>> due;
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.nth == nth) due.push_back(it->second.action);
    }
    for (auto& action : due) action();
}

#define KORVEL_FAKE_CALL(name, arguments)            \
    const bool failing = record(name, arguments);    \
    HookGuard hook_guard([this] { run_hooks(name); }); \
    (void)failing

const char* FakePlatform::process_command_line() {
    KORVEL_FAKE_CALL("GetCommandLineA", "");
    return failing ? "" : command_line.c_str();
}

ModuleHandle FakePlatform::own_module() {
    KORVEL_FAKE_CALL("GetModuleHandleA", "NULL");
    return failing ? 0 : module;
}

std::uint32_t FakePlatform::module_file_name(ModuleHandle handle, char* buffer, std::uint32_t size) {
    KORVEL_FAKE_CALL("GetModuleFileNameA", hex(static_cast<unsigned>(handle)) + ", " + std::to_string(size));
    if (failing || handle != module || size == 0) return 0;
    // Like Windows XP: a path that does not fit fills the buffer and is not terminated.
    if (module_path.size() >= size) {
        std::memcpy(buffer, module_path.data(), size);
        return size;
    }
    std::memcpy(buffer, module_path.c_str(), module_path.size() + 1);
    return static_cast<std::uint32_t>(module_path.size());
}

std::uint32_t FakePlatform::profile_string(const char* section, const char* key, const char* default_value,
                                           char* buffer, std::uint32_t size, const char* path) {
    KORVEL_FAKE_CALL("GetPrivateProfileStringA", std::string(section) + ", " + key + ", \"" + default_value +
                                                     "\", " + std::to_string(size) + ", " + path);
    if (failing || size == 0) return 0;  // the buffer is left as it was
    // The default loses its trailing blanks (not tabs), all but its first character.
    std::string value = default_value;
    while (value.size() > 1 && value.back() == ' ') value.pop_back();
    const std::string wanted = profile_file_path(path);
    for (const auto& [file_path, content] : files) {
        std::string found;
        if (equal_ignoring_case(profile_file_path(file_path), wanted) && lookup_profile(content, section, key, found)) {
            value = found;
            break;
        }
    }
    // One pair of enclosing quotes (double or single) comes off, as the reader copies the
    // value; a value cut by the buffer keeps its opening quote off and loses its end.
    std::size_t start = 0;
    bool quoted = false;
    if (!value.empty() && (value[0] == '"' || value[0] == '\'') && value.size() > 1 && value.back() == value[0]) {
        quoted = true;
        start = 1;
    }
    std::string copied = value.substr(start, size - 1);
    if (quoted && size >= value.size() - start && !copied.empty()) copied.pop_back();
    std::memcpy(buffer, copied.c_str(), copied.size() + 1);
    return static_cast<std::uint32_t>(copied.size());
}

bool FakePlatform::create_process(char* line) {
    KORVEL_FAKE_CALL("CreateProcessA", line);
    if (failing) return false;
    started.push_back(line);
    return true;
}

bool FakePlatform::enum_windows(WindowVisitor visitor, void* context) {
    KORVEL_FAKE_CALL("EnumWindows", "");
    if (failing) return false;
    // A copy, so that a window opened or closed by a hook does not upset the walk.
    const std::vector<Window> listed = windows;
    for (const Window& window : listed) {
        if (!window.open) continue;
        if (!visitor(window.handle, context)) break;
    }
    return true;
}

int FakePlatform::window_text(WindowHandle window, char* buffer, int size) {
    KORVEL_FAKE_CALL("GetWindowTextA", hex(static_cast<unsigned>(window)) + ", " + std::to_string(size));
    Window* found = find_window(window);
    if (failing || found == nullptr || !found->open || size <= 0) return 0;  // buffer left as it was
    const std::size_t length = std::min(found->title.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->title.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

bool FakePlatform::restore_window(WindowHandle window) {
    KORVEL_FAKE_CALL("ShowWindow", hex(static_cast<unsigned>(window)) + ", SW_RESTORE");
    Window* found = find_window(window);
    return !failing && found != nullptr && found->open;
}

bool FakePlatform::set_foreground_window(WindowHandle window) {
    KORVEL_FAKE_CALL("SetForegroundWindow", hex(static_cast<unsigned>(window)));
    Window* found = find_window(window);
    if (failing || found == nullptr || !found->open || !grant_foreground) return false;
    foreground = window;
    return true;
}

WindowHandle FakePlatform::foreground_window() {
    KORVEL_FAKE_CALL("GetForegroundWindow", "");
    return failing ? kNoWindow : foreground;
}

std::uint32_t FakePlatform::window_style(WindowHandle window) {
    KORVEL_FAKE_CALL("GetWindowLongA", hex(static_cast<unsigned>(window)) + ", GWL_STYLE");
    Window* found = find_window(window);
    return (failing || found == nullptr || !found->open) ? 0 : found->style;
}

bool FakePlatform::window_rect(WindowHandle window, WindowRect& rect) {
    KORVEL_FAKE_CALL("GetWindowRect", hex(static_cast<unsigned>(window)));
    Window* found = find_window(window);
    if (failing || found == nullptr || !found->open) return false;  // rect left as it was
    rect = found->rect;
    return true;
}

int FakePlatform::system_metric(SystemMetric metric) {
    const int index = static_cast<int>(metric);
    KORVEL_FAKE_CALL("GetSystemMetrics", std::to_string(index));
    auto found = metrics.find(index);
    return (failing || found == metrics.end()) ? 0 : found->second;
}

bool FakePlatform::set_cursor_pos(int x, int y) {
    KORVEL_FAKE_CALL("SetCursorPos", std::to_string(x) + ", " + std::to_string(y));
    if (failing) return false;
    cursor_x = x;
    cursor_y = y;
    return true;
}

void FakePlatform::mouse_event(MouseButton button) {
    KORVEL_FAKE_CALL("mouse_event", button == MouseButton::LeftDown ? "LEFTDOWN" : "LEFTUP");
}

void FakePlatform::keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) {
    KORVEL_FAKE_CALL("keybd_event", hex(key) + ", " + hex(scan_code) + (flags == kKeyReleased ? ", KEYUP" : ", 0"));
}

std::uint32_t FakePlatform::map_virtual_key(std::uint32_t key) {
    KORVEL_FAKE_CALL("MapVirtualKeyA", hex(key));
    return failing ? 0 : us_scan_code(key);
}

std::int16_t FakePlatform::key_state(int key) {
    KORVEL_FAKE_CALL("GetKeyState", hex(static_cast<unsigned>(key)));
    auto found = key_states.find(key);
    return (failing || found == key_states.end()) ? 0 : found->second;
}

std::uint32_t FakePlatform::window_thread(WindowHandle window) {
    KORVEL_FAKE_CALL("GetWindowThreadProcessId", hex(static_cast<unsigned>(window)));
    Window* found = find_window(window);
    if (failing || found == nullptr || !found->open) return 0;
    auto listed = window_threads.find(window);
    return listed == window_threads.end() ? static_cast<std::uint32_t>(0x1000 + window) : listed->second;
}

KeyboardLayout FakePlatform::keyboard_layout(std::uint32_t thread) {
    KORVEL_FAKE_CALL("GetKeyboardLayout", hex(thread));
    if (failing) return 0;
    auto listed = thread_layouts.find(thread);
    return listed == thread_layouts.end() ? kUsLayout : listed->second;
}

std::int16_t FakePlatform::key_for_character(char character, KeyboardLayout layout) {
    KORVEL_FAKE_CALL("VkKeyScanExA", hex(static_cast<unsigned char>(character)) + ", " +
                                         hex(static_cast<unsigned>(layout)));
    if (failing) return -1;
    auto listed = layout_keys.find(layout);
    if (listed != layout_keys.end()) {
        auto key = listed->second.find(character);
        return key == listed->second.end() ? -1 : key->second;
    }
    return layout == kUsLayout ? us_key_for_character(character) : -1;
}

void FakePlatform::sleep(std::uint32_t milliseconds) {
    KORVEL_FAKE_CALL("Sleep", std::to_string(milliseconds));
}

bool FakePlatform::begin_timer_period(std::uint32_t milliseconds) {
    KORVEL_FAKE_CALL("timeBeginPeriod", std::to_string(milliseconds));
    return !failing;
}

void FakePlatform::end_timer_period(std::uint32_t milliseconds) {
    KORVEL_FAKE_CALL("timeEndPeriod", std::to_string(milliseconds));
}

}  // namespace korvel::testing
