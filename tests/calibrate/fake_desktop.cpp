#include "calibrate/fake_desktop.h"

#include <cctype>
#include <cstdio>

#include "common/text.h"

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

Input FakeDesktop::press(int x, int y) {
    Input input;
    input.kind = Input::Kind::LeftPress;
    input.x = x;
    input.y = y;
    return input;
}

Input FakeDesktop::key(std::uint32_t code) {
    Input input;
    input.kind = Input::Kind::KeyDown;
    input.key = code;
    return input;
}

void FakeDesktop::fail_call(const std::string& name, int nth, bool from_then_on, std::uint32_t error) {
    faults_.insert({name, {nth, from_then_on, error}});
}

void FakeDesktop::before_call(const std::string& name, int nth, std::function<void()> action) {
    actions_.insert({name, {nth, std::move(action)}});
}

bool FakeDesktop::record(const std::string& name, const std::string& arguments) {
    platform_.calls.push_back(name + "(" + arguments + ")");
    const int nth = ++counts_[name];
    auto actions = actions_.equal_range(name);
    for (auto it = actions.first; it != actions.second; ++it) {
        if (it->second.first == nth) it->second.second();
    }
    auto range = faults_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (nth == it->second.nth || (it->second.from_then_on && nth > it->second.nth)) {
            fault_error_ = it->second.error;
            return true;
        }
    }
    return false;
}

bool FakeDesktop::record_file_call(const std::string& name, const std::string& arguments,
                                   const std::function<void()>& stopping) {
    const bool failing = record(name, arguments);
    if (++file_calls_ == stop_at_file_call) {
        if (stopping) stopping();
        throw Stopped{};
    }
    if (failing) fail(fault_error_);
    return failing;
}

bool FakeDesktop::fail(std::uint32_t error) {
    error_ = error;
    return false;
}

std::string FakeDesktop::resolved(const std::string& path) const {
    for (const auto& [name, target] : links) {
        if (equal_ignoring_case(name, path)) return target;
    }
    return path;
}

std::string FakeDesktop::stored_name(const std::string& path) const {
    const std::string name = resolved(path);
    for (const auto& [stored, content] : platform_.files) {
        if (equal_ignoring_case(stored, name)) return stored;
    }
    return std::string();
}

std::string* FakeDesktop::file(const std::string& path) {
    const std::string name = stored_name(path);
    return name.empty() ? nullptr : &platform_.files[name];
}

void FakeDesktop::part_links(const std::string& name) {
    for (auto it = links.begin(); it != links.end();) {
        if (!equal_ignoring_case(it->second, name) || is(symbolic_links, it->first)) {
            ++it;
            continue;
        }
        platform_.files[it->first] = platform_.files[name];
        it = links.erase(it);
    }
}

bool FakeDesktop::is(const std::set<std::string>& names, const std::string& path) const {
    for (const std::string& name : names) {
        if (equal_ignoring_case(name, path)) return true;
    }
    return false;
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

bool FakeDesktop::hook_mouse(InputVisitor visitor, void* context) {
    if (record("SetWindowsHookExA", "WH_MOUSE_LL") || mouse_.visitor != nullptr) return false;
    mouse_ = Listener{visitor, context};
    return true;
}

bool FakeDesktop::hook_keyboard(InputVisitor visitor, void* context) {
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
        delivery.inputs.push_back(key(kKeyEscape));
    } else {
        delivery = script.front();
        script.pop_front();
    }
    if (delivery.change) delivery.change();
    for (const Input& input : delivery.inputs) {
        const bool press = input.kind == Input::Kind::LeftPress;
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
    return found != nullptr && found->open && found->topmost ? kTopmostExStyle : 0;
}

std::uint32_t FakeDesktop::file_attributes(const char* path) {
    record("GetFileAttributesA", path);
    if (folder_exists(path)) return kFolderAttribute;
    const std::string name = stored_name(path);
    if (name.empty()) {
        fail(kErrorFileNotFound);
        return kNoFile;
    }
    std::uint32_t bits = 0x20;  // FILE_ATTRIBUTE_ARCHIVE
    for (const auto& [named, given] : attributes) {
        if (equal_ignoring_case(named, name)) bits = given;
    }
    return bits | (is(read_only, name) ? kReadOnlyAttribute : 0);
}

bool FakeDesktop::set_file_attributes(const char* path, std::uint32_t bits) {
    if (record_file_call("SetFileAttributesW", path + std::string(", ") + hex(bits))) return false;
    const std::string name = stored_name(path);
    if (name.empty()) return fail(kErrorFileNotFound);
    attributes[name] = bits & ~kReadOnlyAttribute;
    if ((bits & kReadOnlyAttribute) != 0) read_only.insert(name);
    return true;
}

bool FakeDesktop::read_file(const char* path, std::string& bytes) {
    if (record_file_call("ReadFile", path)) return false;
    if (!opens(resolved(path), kRead, kRead | kWrite)) return fail(kErrorSharingViolation);
    const std::string* found = file(path);
    if (found == nullptr) return fail(kErrorFileNotFound);
    bytes = *found;
    return true;
}

bool FakeDesktop::write_file(const char* path, const std::string& bytes) {
    const std::string arguments = path + std::string(", ") + std::to_string(bytes.size()) + " bytes";
    std::string* existing = file(path);
    const bool may_write = !is(unwritable, resolved(path)) && !is(read_only, resolved(path)) &&
                           opens(resolved(path), kWrite, kRead) &&
                           (existing != nullptr || folder_exists(folder_of(path)));
    // Stopped halfway through WriteFile: the file is there, with half its bytes.
    const auto half = [&] {
        if (may_write) *(existing != nullptr ? existing : &platform_.files[path]) = bytes.substr(0, bytes.size() / 2);
    };
    if (record_file_call("WriteFile", arguments, half)) return false;
    if (is(unwritable, resolved(path)) || is(read_only, resolved(path))) return fail(kErrorAccessDenied);
    if (!opens(resolved(path), kWrite, kRead)) return fail(kErrorSharingViolation);
    if (existing == nullptr && !folder_exists(folder_of(path))) return fail(3);  // ERROR_PATH_NOT_FOUND
    return store(existing != nullptr ? *existing : platform_.files[path], bytes);
}

bool FakeDesktop::store(std::string& content, const std::string& bytes) {
    if (bytes.size() > free_space) {
        content = bytes.substr(0, free_space);
        free_space = 0;
        return fail(kErrorDiskFull);
    }
    free_space -= bytes.size();
    content = bytes;
    return true;
}

bool FakeDesktop::delete_file(const char* path) {
    if (record_file_call("DeleteFileA", path)) return false;
    for (auto it = links.begin(); it != links.end(); ++it) {
        if (equal_ignoring_case(it->first, path)) {
            links.erase(it);
            return true;
        }
    }
    if (!opens(path, kDelete, kRead | kWrite | kDelete)) return fail(kErrorSharingViolation);
    if (is(read_only, path)) return fail(kErrorAccessDenied);
    const std::string name = stored_name(path);
    if (name.empty()) return fail(kErrorFileNotFound);
    part_links(name);
    platform_.files.erase(name);
    return true;
}

FileIdentity FakeDesktop::identity_of(const std::string& stored) {
    std::string key = stored;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = serials_.find(key);
    if (found == serials_.end()) found = serials_.insert({key, next_serial_++}).first;
    return FileIdentity{0x43000000, 0, found->second};
}

bool FakeDesktop::is_link(const std::string& path) const {
    for (const auto& [name, target] : links) {
        if (equal_ignoring_case(name, path)) return true;
    }
    return false;
}

bool FakeDesktop::file_facts(const char* path, FileFacts& facts) {
    if (record("GetFileInformationByHandle", path)) return fail(fault_error_);
    facts = FileFacts{};
    if (folder_exists(path)) {
        facts.folder = true;
        facts.identity = identity_of(without_end_separator(path) + "\\");
        return true;
    }
    const std::string name = stored_name(path);
    if (name.empty()) {
        const std::string folder = folder_of(path);
        return fail(folder.empty() || folder_exists(folder) ? kErrorFileNotFound : kErrorPathNotFound);
    }
    facts.identity = identity_of(name);
    for (const auto& [link, target] : links) {
        if (equal_ignoring_case(target, name) && is(hard_links, link)) ++facts.links;
    }
    return true;
}

bool FakeDesktop::final_path(const char* path, std::string& final) {
    if (record("GetFinalPathNameByHandleW", path)) return fail(fault_error_);
    if (folder_exists(path)) {
        final = without_end_separator(path);
        return true;
    }
    const std::string name = stored_name(path);
    if (name.empty()) return fail(kErrorFileNotFound);
    final = name;
    return true;
}

bool FakeDesktop::read_start(const char* path, std::size_t size, std::string& bytes) {
    if (record_file_call("ReadFile", path + std::string(", ") + std::to_string(size) + " bytes")) return false;
    if (!opens(resolved(path), kRead, kRead | kWrite)) return fail(kErrorSharingViolation);
    const std::string* found = file(path);
    if (found == nullptr) return fail(kErrorFileNotFound);
    bytes = found->substr(0, size);
    return true;
}

bool FakeDesktop::random_bytes(unsigned char* buffer, std::size_t size) {
    if (record("SystemFunction036", std::to_string(size))) return fail(fault_error_);
    for (std::size_t i = 0; i < size; ++i) {
        if (random.empty()) {
            buffer[i] = next_random_++;
        } else {
            buffer[i] = random.front();
            random.pop_front();
        }
    }
    return true;
}

NewFileHandle FakeDesktop::create_new(const char* path, FileIdentity& made) {
    if (record_file_call("CreateFileW", path + std::string(", CREATE_NEW"))) return kNoNewFile;
    // O_CREAT | O_EXCL under Wine: any name that is there, a link or a dangling link too.
    if (!stored_name(path).empty() || is_link(path) || folder_exists(path)) {
        fail(kErrorFileExists);
        return kNoNewFile;
    }
    if (!folder_exists(folder_of(path))) {
        fail(kErrorPathNotFound);
        return kNoNewFile;
    }
    if (is(unwritable, folder_of(path)) || is(unwritable, path)) {
        fail(kErrorAccessDenied);
        return kNoNewFile;
    }
    platform_.files[path] = std::string();
    made = identity_of(path);
    const NewFileHandle handle = next_handle_++;
    open_[handle] = path;
    return handle;
}

bool FakeDesktop::write_new(NewFileHandle handle, const std::string& bytes) {
    const auto found = open_.find(handle);
    const std::string path = found == open_.end() ? std::string() : found->second;
    const auto half = [&] {
        if (!path.empty()) platform_.files[path] = bytes.substr(0, bytes.size() / 2);
    };
    if (record_file_call("WriteFile", path + ", " + std::to_string(bytes.size()) + " bytes", half)) return false;
    if (path.empty()) return fail(6);  // ERROR_INVALID_HANDLE
    return store(platform_.files[path], bytes);
}

bool FakeDesktop::close_new(NewFileHandle handle) {
    const auto found = open_.find(handle);
    const bool known = found != open_.end();
    if (known) open_.erase(found);
    if (record("CloseHandle", known ? "new file" : "unknown")) return fail(fault_error_);
    return known || fail(6);
}

bool FakeDesktop::remove_own(const char* path, const FileIdentity& made) {
    if (record_file_call("SetFileInformationByHandle", path + std::string(", FileDispositionInfo"))) return false;
    if (is_link(path)) return fail(kErrorFileExists);  // the link itself, not the run's file
    const std::string name = stored_name(path);
    if (name.empty()) return fail(kErrorFileNotFound);
    if (!(identity_of(name) == made)) return fail(kErrorFileExists);
    if (!opens(name, kDelete, kRead | kWrite | kDelete)) return fail(kErrorSharingViolation);
    platform_.files.erase(name);
    return true;
}

bool FakeDesktop::move_new(const char* from, const char* to) { return move_file_replacing(from, to); }

bool FakeDesktop::names_in_folder(const char* folder, std::vector<std::string>& names) {
    if (record("FindFirstFileW", folder)) return fail(fault_error_);
    if (!folder_exists(folder)) return fail(kErrorPathNotFound);
    names.clear();
    const std::string wanted = without_end_separator(folder);
    const auto take = [&](const std::string& path) {
        if (equal_ignoring_case(folder_of(path), wanted)) names.push_back(path.substr(wanted.size() + 1));
    };
    for (const auto& [path, bytes] : platform_.files) take(path);
    for (const auto& [path, target] : links) take(path);
    return true;
}

bool FakeDesktop::replace_file(const char* replaced, const char* replacement) {
    if (record_file_call("ReplaceFileW", replaced + std::string(", ") + replacement)) {
        // Without a backup name, ERROR_UNABLE_TO_MOVE_REPLACEMENT leaves the replaced file gone (as
        // the ReplaceFileW documentation says; no way to bring it about under Wine is known).
        if (error_ == kErrorUnableToMoveReplacement && !stored_name(replaced).empty()) {
            const std::string gone = stored_name(replaced);
            part_links(gone);
            platform_.files.erase(gone);
        }
        return false;
    }
    if (replace_unsupported != 0) return fail(replace_unsupported);
    const std::string target = stored_name(replaced);
    const std::string source = stored_name(replacement);
    if (target.empty() || source.empty()) return fail(kErrorFileNotFound);
    if (!opens(target, kDelete, kRead | kWrite | kDelete)) return fail(kErrorSharingViolation);
    if (is(read_only, target) || is(unwritable, target)) return fail(kErrorAccessDenied);
    part_links(target);
    const std::string bytes = platform_.files[source];
    platform_.files.erase(source);
    platform_.files[target] = bytes;
    return true;
}

bool FakeDesktop::move_file_replacing(const char* from, const char* to) {
    if (record_file_call("MoveFileExW", from + std::string(", ") + to)) return false;
    const std::string source = stored_name(from);
    if (source.empty()) return fail(kErrorFileNotFound);
    std::string target = stored_name(to);
    if (!target.empty()) {
        if (!opens(target, kDelete, kRead | kWrite | kDelete)) return fail(kErrorAccessDenied);
        if (renames_refuse_open_files && held.count(target) != 0) return fail(kErrorAccessDenied);
        if (is(unwritable, target)) return fail(kErrorAccessDenied);
        part_links(target);
    } else {
        if (!folder_exists(folder_of(to))) return fail(3);  // ERROR_PATH_NOT_FOUND
        target = to;
    }
    const std::string bytes = platform_.files[source];
    const FileIdentity moved = identity_of(source);
    platform_.files.erase(source);
    platform_.files[target] = bytes;
    std::string key = target;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    serials_[key] = moved.index_low;
    attributes[target] = 0x20;  // the moved file's own (a new file's)
    return true;
}

}  // namespace korvel::testing
