#include "calibrate/fake_desktop.h"

#include <cstdio>

#include "common/text.h"
#include "windows_model/profile_writer.h"

namespace korvel::testing {

namespace {

std::string without_end_separator(std::string path) {
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

std::string folder_of(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

calibrate::Input FakeDesktop::press(int x, int y) {
    calibrate::Input input;
    input.kind = calibrate::Input::Kind::LeftPress;
    input.x = x;
    input.y = y;
    return input;
}

calibrate::Input FakeDesktop::key(std::uint32_t code) {
    calibrate::Input input;
    input.kind = calibrate::Input::Kind::KeyDown;
    input.key = code;
    return input;
}

void FakeDesktop::fail_call(const std::string& name, int nth, bool from_then_on) {
    faults_.insert({name, {nth, from_then_on}});
}

bool FakeDesktop::record(const std::string& name, const std::string& arguments) {
    platform_.calls.push_back(name + "(" + arguments + ")");
    const int nth = ++counts_[name];
    auto range = faults_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (nth == it->second.first || (it->second.second && nth > it->second.first)) return true;
    }
    return false;
}

std::string* FakeDesktop::file(const std::string& path) {
    for (auto& [name, content] : platform_.files) {
        if (equal_ignoring_case(name, path)) return &content;
    }
    return nullptr;
}

bool FakeDesktop::folder_exists(const std::string& path) const {
    for (const std::string& folder : folders) {
        if (equal_ignoring_case(without_end_separator(folder), without_end_separator(path))) return true;
    }
    return false;
}

bool FakeDesktop::opens(const std::string& path, unsigned access, unsigned share) const {
    for (const auto& [name, holder] : held) {
        if (!equal_ignoring_case(name, path)) continue;
        if ((access & ~holder.share) != 0 || (holder.access & ~share) != 0) return false;
    }
    return true;
}

bool FakeDesktop::hook_mouse(calibrate::InputVisitor visitor, void* context) {
    if (record("SetWindowsHookExA", "WH_MOUSE_LL") || mouse_.visitor != nullptr) return false;
    mouse_ = Listener{visitor, context};
    return true;
}

bool FakeDesktop::hook_keyboard(calibrate::InputVisitor visitor, void* context) {
    if (record("SetWindowsHookExA", "WH_KEYBOARD_LL") || keyboard_.visitor != nullptr) return false;
    keyboard_ = Listener{visitor, context};
    return true;
}

void FakeDesktop::unhook() {
    if (mouse_.visitor != nullptr) record("UnhookWindowsHookEx", "WH_MOUSE_LL");
    if (keyboard_.visitor != nullptr) record("UnhookWindowsHookEx", "WH_KEYBOARD_LL");
    mouse_ = Listener{};
    keyboard_ = Listener{};
}

void FakeDesktop::wait_for_input(std::uint32_t milliseconds) {
    record("MsgWaitForMultipleObjects", std::to_string(milliseconds));
    Delivery delivery;
    if (script.empty()) {
        delivery.inputs.push_back(key(calibrate::kKeyEscape));
    } else {
        delivery = script.front();
        script.pop_front();
    }
    if (delivery.change) delivery.change();
    for (const calibrate::Input& input : delivery.inputs) {
        const bool press = input.kind == calibrate::Input::Kind::LeftPress;
        const Listener& listener = press ? mouse_ : keyboard_;
        if (listener.visitor == nullptr) continue;
        if (press) {
            record("LowLevelMouseProc", "WM_LBUTTONDOWN, " + std::to_string(input.x) + ", " + std::to_string(input.y));
        } else {
            record("LowLevelKeyboardProc", "WM_KEYDOWN, " + hex(input.key));
        }
        listener.visitor(input, listener.context);
    }
}

std::uint32_t FakeDesktop::window_ex_style(WindowHandle window) {
    char handle[16];
    std::snprintf(handle, sizeof handle, "0x%X", static_cast<unsigned>(window));
    record("GetWindowLongA", std::string(handle) + ", GWL_EXSTYLE");
    const FakePlatform::Window* found = platform_.find_window(window);
    return found != nullptr && found->open && found->topmost ? calibrate::kTopmostExStyle : 0;
}

bool FakeDesktop::write_profile_string(const char* section, const char* key, const char* value, const char* path) {
    if (section == nullptr || key == nullptr || value == nullptr) {
        return !record("WritePrivateProfileStringA", std::string("NULL, NULL, NULL, ") + path);
    }
    if (record("WritePrivateProfileStringA",
               std::string(section) + ", " + key + ", " + value + ", " + path)) {
        return false;
    }
    for (const std::string& name : unwritable) {
        if (equal_ignoring_case(name, path)) return false;
    }
    std::string* existing = file(path);
    if (existing == nullptr && !folder_exists(folder_of(path))) return false;
    std::string content = existing != nullptr ? *existing : std::string();
    if (!windows_model::write_profile_value(content, section, key, value)) return true;
    if (!opens(path, kWrite, kRead | kWrite)) return false;
    if (existing != nullptr) {
        *existing = content;
    } else {
        platform_.files[path] = content;
    }
    return true;
}

std::uint32_t FakeDesktop::file_attributes(const char* path) {
    record("GetFileAttributesA", path);
    if (folder_exists(path)) return calibrate::kFolderAttribute;
    return file(path) != nullptr ? 0x20 : calibrate::kNoFile;  // FILE_ATTRIBUTE_ARCHIVE
}

bool FakeDesktop::read_file(const char* path, std::string& bytes) {
    if (record("ReadFile", path)) return false;
    if (!opens(path, kRead, kRead | kWrite)) return false;
    const std::string* found = file(path);
    if (found == nullptr) return false;
    bytes = *found;
    return true;
}

bool FakeDesktop::write_file(const char* path, const std::string& bytes) {
    if (record("WriteFile", path + std::string(", ") + std::to_string(bytes.size()) + " bytes")) return false;
    for (const std::string& name : unwritable) {
        if (equal_ignoring_case(name, path)) return false;
    }
    if (std::string* existing = file(path)) {
        if (!opens(path, kWrite, kRead | kWrite)) return false;
        *existing = bytes;
        return true;
    }
    if (!folder_exists(folder_of(path))) return false;
    platform_.files[path] = bytes;
    return true;
}

bool FakeDesktop::delete_file(const char* path) {
    if (record("DeleteFileA", path)) return false;
    if (!opens(path, kDelete, kRead | kWrite | kDelete)) return false;
    for (auto it = platform_.files.begin(); it != platform_.files.end(); ++it) {
        if (equal_ignoring_case(it->first, path)) {
            platform_.files.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace korvel::testing
