// The input hooks and file calls beyond the launcher's own platform that korvel-calibrate
// records and writes with: watching the player's presses and keys, and the file calls that
// replace korvel.ini whole. Each method stands for the Win32 call named beside it, so that the
// recorder runs against the real system (win32/input_hooks_and_files_win32.cpp, Windows builds
// only) or against a recording fake in tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/tools/new_files.h"

namespace korvel {

// What a low-level hook saw: a left-button press at a screen point, or a key going down.
struct Input {
    enum class Kind { LeftPress, KeyDown };
    Kind kind = Kind::LeftPress;
    std::int32_t x = 0;  // screen coordinates of a press
    std::int32_t y = 0;
    std::uint32_t key = 0;  // virtual-key code of a key
};

// Told of each input inside the hook; it must only take note and return at once.
using InputVisitor = void (*)(const Input& input, void* context);

// Virtual-key codes the recorder answers to.
constexpr std::uint32_t kKeyEscape = 0x1B;  // VK_ESCAPE
constexpr std::uint32_t kKeyF8 = 0x77;      // VK_F8

// GetFileAttributesA's answer for a path that does not exist, and its folder bit.
constexpr std::uint32_t kNoFile = 0xFFFFFFFF;          // INVALID_FILE_ATTRIBUTES
constexpr std::uint32_t kFolderAttribute = 0x00000010;  // FILE_ATTRIBUTE_DIRECTORY

// GetFileAttributesA's read-only bit.
constexpr std::uint32_t kReadOnlyAttribute = 0x00000001;  // FILE_ATTRIBUTE_READONLY

// Error codes of GetLastError that the writing of korvel.ini tells apart.
constexpr std::uint32_t kErrorFileNotFound = 2;          // ERROR_FILE_NOT_FOUND
constexpr std::uint32_t kErrorAccessDenied = 5;          // ERROR_ACCESS_DENIED
constexpr std::uint32_t kErrorSharingViolation = 32;     // ERROR_SHARING_VIOLATION
constexpr std::uint32_t kErrorLockViolation = 33;        // ERROR_LOCK_VIOLATION
constexpr std::uint32_t kErrorHandleDiskFull = 39;       // ERROR_HANDLE_DISK_FULL
constexpr std::uint32_t kErrorNotSupported = 50;         // ERROR_NOT_SUPPORTED
constexpr std::uint32_t kErrorDiskFull = 112;            // ERROR_DISK_FULL
constexpr std::uint32_t kErrorInvalidFunction = 1;       // ERROR_INVALID_FUNCTION
constexpr std::uint32_t kErrorUnableToRemoveReplaced = 1175;  // ERROR_UNABLE_TO_REMOVE_REPLACED
// ReplaceFileW without a backup name: the replaced file is gone, the replacement keeps its name.
constexpr std::uint32_t kErrorUnableToMoveReplacement = 1176;  // ERROR_UNABLE_TO_MOVE_REPLACEMENT

// The extended style bit of an always-on-top window (WS_EX_TOPMOST).
constexpr std::uint32_t kTopmostExStyle = 0x00000008;

// With the new-file calls of both tools (new_files.h), on which korvel.ini's new file, its copy
// and the page are written.
class Desktop : public NewFiles {
public:
    // SetWindowsHookExA(WH_MOUSE_LL): the hook tells visitor of every left-button press and
    // then passes it on (CallNextHookEx); it never holds one back. False when it cannot be set.
    virtual bool hook_mouse(InputVisitor visitor, void* context) = 0;
    // SetWindowsHookExA(WH_KEYBOARD_LL): the same for every key going down.
    virtual bool hook_keyboard(InputVisitor visitor, void* context) = 0;
    // UnhookWindowsHookEx of each hook set.
    virtual void unhook() = 0;

    // MsgWaitForMultipleObjects(0, NULL, FALSE, milliseconds, QS_ALLINPUT), then
    // PeekMessageA/DispatchMessageA until the queue is empty: the hooks run in here.
    virtual void wait_for_input(std::uint32_t milliseconds) = 0;

    // GetWindowLongA(window, GWL_EXSTYLE): the window's extended style bits.
    virtual std::uint32_t window_ex_style(WindowHandle window) = 0;

    // GetLastError: the error code of the last file call below that failed.
    virtual std::uint32_t last_error() = 0;

    // GetFileAttributesA: the attribute bits, kNoFile when there is nothing at path.
    virtual std::uint32_t file_attributes(const char* path) = 0;
    // SetFileAttributesW (path converted as for replace_file).
    virtual bool set_file_attributes(const char* path, std::uint32_t attributes) = 0;

    // The whole file (CreateFileA with GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
    // OPEN_EXISTING; ReadFile); false when it cannot be read.
    virtual bool read_file(const char* path, std::string& bytes) = 0;
    // The file replaced by bytes and flushed to the disk (CreateFileA with GENERIC_WRITE,
    // FILE_SHARE_READ, CREATE_ALWAYS; WriteFile; FlushFileBuffers; CloseHandle); false when
    // it cannot be written whole (what was written of it may be there).
    virtual bool write_file(const char* path, const std::string& bytes) = 0;
    // DeleteFileA (fails while another program holds the file without FILE_SHARE_DELETE). It
    // removes a name: another name (a hard link) of the same file keeps it.
    virtual bool delete_file(const char* path) = 0;

    // ReplaceFileW(replaced, replacement, NULL, 0, NULL, NULL) (paths converted whole from the
    // ANSI code page and made full, GetFullPathNameW): replacement takes the place and name of
    // replaced, which must exist, in one step. Fails while another program holds replaced open
    // without FILE_SHARE_DELETE.
    virtual bool replace_file(const char* replaced, const char* replacement) = 0;
    // MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) (paths
    // converted the same way): the road where replace_file cannot be used (to not there).
    virtual bool move_file_replacing(const char* from, const char* to) = 0;

protected:
    ~Desktop() = default;
};

}  // namespace korvel
