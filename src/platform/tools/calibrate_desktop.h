// korvel-calibrate's calls beyond the launcher's own platform: watching the player's presses
// and keys, writing korvel.ini, and the few file questions it asks. Each method stands for
// the Win32 call named beside it, so that the recorder runs against the real system
// (calibrate_desktop_win32.cpp, Windows builds only) or against a recording fake in tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace korvel::calibrate {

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

// The extended style bit of an always-on-top window (WS_EX_TOPMOST).
constexpr std::uint32_t kTopmostExStyle = 0x00000008;

class Desktop {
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

    // WritePrivateProfileStringA(section, key, value, path).
    virtual bool write_profile_string(const char* section, const char* key, const char* value,
                                      const char* path) = 0;

    // GetFileAttributesA: the attribute bits, kNoFile when there is nothing at path.
    virtual std::uint32_t file_attributes(const char* path) = 0;

    // The whole file (CreateFileA with GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
    // OPEN_EXISTING; ReadFile); false when it cannot be read.
    virtual bool read_file(const char* path, std::string& bytes) = 0;
    // The file replaced by bytes (CreateFileA with GENERIC_WRITE, FILE_SHARE_READ |
    // FILE_SHARE_WRITE, CREATE_ALWAYS; WriteFile); false when it cannot be written whole. The
    // share mode is the one the system's profile writer opens with: where another program
    // holds the file open sharing reading and writing (an editor, a sync or backup tool), the
    // writer gets through, and so must whatever puts the file right after it.
    virtual bool write_file(const char* path, const std::string& bytes) = 0;
    // DeleteFileA (fails while another program holds the file without FILE_SHARE_DELETE).
    virtual bool delete_file(const char* path) = 0;

protected:
    ~Desktop() = default;
};

}  // namespace korvel::calibrate
