// The new-file calls on Windows (platform/tools/new_files.h).
#include <windows.h>

#include <ntsecapi.h>

#include <string>

#include "platform/tools/new_files.h"
#include "platform/win32/new_files_win32.h"

namespace korvel {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The program's ANSI path for the wide calls, converted whole; "" when it is no ANSI text.
std::wstring wide(const char* path) {
    const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (size <= 0) return std::wstring();
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, &text[0], size);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

FileIdentity identity_of(const BY_HANDLE_FILE_INFORMATION& information) {
    FileIdentity identity;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index_high = information.nFileIndexHigh;
    identity.index_low = information.nFileIndexLow;
    return identity;
}

}  // namespace

std::uint32_t Win32NewFiles::files_error() { return error_; }

bool Win32NewFiles::failed() {
    error_ = GetLastError();
    return false;
}

bool Win32NewFiles::file_facts(const char* path, FileFacts& facts) {
    HANDLE file = CreateFileW(wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    BY_HANDLE_FILE_INFORMATION information;
    const bool ok = GetFileInformationByHandle(file, &information) != FALSE || failed();
    CloseHandle(file);
    if (!ok) return false;
    facts.identity = identity_of(information);
    facts.links = information.nNumberOfLinks;
    facts.folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

bool Win32NewFiles::final_path(const char* path, std::string& final) {
    HANDLE file = CreateFileW(wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    wchar_t name[MAX_PATH + 8];
    const DWORD length = GetFinalPathNameByHandleW(file, name, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    const bool got = (length > 0 && length < MAX_PATH + 8) || failed();
    CloseHandle(file);
    if (!got) return false;
    std::wstring text(name, length);
    if (text.compare(0, 4, L"\\\\?\\") == 0) text.erase(0, 4);
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy) {
        error_ = ERROR_NO_UNICODE_TRANSLATION;
        return false;
    }
    final.assign(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &final[0], size, nullptr, nullptr);
    final.resize(static_cast<std::size_t>(size - 1));
    return true;
}

bool Win32NewFiles::read_start(const char* path, std::size_t size, std::string& bytes) {
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    bytes.assign(size, '\0');
    DWORD got = 0;
    const bool ok = ReadFile(file, &bytes[0], static_cast<DWORD>(size), &got, nullptr) != FALSE || failed();
    CloseHandle(file);
    bytes.resize(ok ? got : 0);
    return ok;
}

bool Win32NewFiles::random_bytes(unsigned char* buffer, std::size_t size) {
    if (RtlGenRandom(buffer, static_cast<ULONG>(size)) != FALSE) return true;
    error_ = ERROR_GEN_FAILURE;
    return false;
}

NewFileHandle Win32NewFiles::create_new(const char* path, FileIdentity& made) {
    const std::wstring name = wide(path);
    if (name.empty()) {
        error_ = ERROR_NO_UNICODE_TRANSLATION;
        return kNoNewFile;
    }
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failed();
        return kNoNewFile;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(file, &information) == FALSE) {
        failed();
        // Created and not known: it is the run's own and goes through its own handle.
        FILE_DISPOSITION_INFO disposition = {TRUE};
        SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
        CloseHandle(file);
        return kNoNewFile;
    }
    made = identity_of(information);
    return reinterpret_cast<NewFileHandle>(file);
}

bool Win32NewFiles::write_new(NewFileHandle file, const std::string& bytes) {
    HANDLE handle = reinterpret_cast<HANDLE>(file);
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == FALSE) return failed();
    if (written != bytes.size()) {
        error_ = ERROR_DISK_FULL;  // a short write without an error: the disk filled up
        return false;
    }
    return FlushFileBuffers(handle) != FALSE || failed();
}

bool Win32NewFiles::close_new(NewFileHandle file) {
    return CloseHandle(reinterpret_cast<HANDLE>(file)) != FALSE || failed();
}

bool Win32NewFiles::remove_own(const char* path, const FileIdentity& made) {
    HANDLE file = CreateFileW(wide(path).c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    BY_HANDLE_FILE_INFORMATION information;
    bool ok = GetFileInformationByHandle(file, &information) != FALSE || failed();
    if (ok && !(identity_of(information) == made)) {
        error_ = ERROR_FILE_EXISTS;  // another file has the name now
        ok = false;
    }
    if (ok) {
        FILE_DISPOSITION_INFO disposition = {TRUE};
        ok = SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE || failed();
    }
    CloseHandle(file);
    return ok;
}

bool Win32NewFiles::move_new(const char* from, const char* to) {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
               FALSE ||
           failed();
}

bool Win32NewFiles::names_in_folder(const char* folder, std::vector<std::string>& names) {
    std::wstring pattern = wide(folder);
    if (pattern.empty()) pattern = L".";
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return failed();
    names.clear();
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        BOOL lossy = FALSE;
        char text[MAX_PATH * 2 + 1];
        const int size = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, text, sizeof text, nullptr, &lossy);
        if (size > 0 && !lossy) names.emplace_back(text);
    } while (FindNextFileW(search, &found) != FALSE);
    FindClose(search);
    return true;
}

NewFiles& system_new_files() {
    static Win32NewFiles files;
    return files;
}

}  // namespace korvel
