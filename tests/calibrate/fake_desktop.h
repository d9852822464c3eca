// A scripted, recording stand-in for korvel-calibrate's desktop calls, beside korvel's
// FakePlatform: its calls go into the same log ("Name(arguments)"), files are the platform's
// profile files (so what is written is what the profile reader then reads), and writing them
// follows Wine's profile writer (windows_model/profile_writer.h).
//
// What the player does is a script: each wait for input first makes the change of the scene
// its delivery asks for (the foreground moving away, the window closing), then hands its
// inputs to the hooks that are set, each logged as the hook procedure's call. When the
// script has run out, the player presses Esc.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/tools/calibrate_desktop.h"
#include "platform/fake_platform.h"

namespace korvel::testing {

class FakeDesktop final : public calibrate::Desktop {
public:
    explicit FakeDesktop(FakePlatform& platform) : platform_(platform) {}

    struct Delivery {
        std::function<void()> change;         // made first, when set
        std::vector<calibrate::Input> inputs;  // then handed to the hooks
    };

    // --- The scene -------------------------------------------------------------------
    std::set<std::string> folders;     // existing folders (letter case ignored, no separator at the end)
    std::set<std::string> unwritable;  // files that cannot be written (read-only, in use)
    // Files another program holds open (an editor, a sync tool): its access and share mode,
    // each of kRead, kWrite and kDelete. An open of the file gets through as Windows and
    // Wine let it (measured under Wine): when all it asks is shared by the holder and all the
    // holder has is shared by it. ReadFile opens for reading, WriteFile and the profile
    // writer for writing, each sharing reading and writing; DeleteFileA asks for deleting.
    static constexpr unsigned kRead = 1;
    static constexpr unsigned kWrite = 2;
    static constexpr unsigned kDelete = 4;
    struct Holder {
        unsigned access = kRead | kWrite;
        unsigned share = kRead | kWrite;
    };
    std::map<std::string, Holder> held;
    std::deque<Delivery> script;

    static calibrate::Input press(int x, int y);
    static calibrate::Input key(std::uint32_t key);

    // Makes the nth (1-based) call of the named function fail ("SetWindowsHookExA",
    // "WritePrivateProfileStringA", "ReadFile", "WriteFile", "DeleteFileA"), and every later
    // one too when from_then_on is set.
    void fail_call(const std::string& name, int nth, bool from_then_on = false);

    bool hooked_mouse() const { return mouse_.visitor != nullptr; }
    bool hooked_keyboard() const { return keyboard_.visitor != nullptr; }

    // --- Desktop ---------------------------------------------------------------------
    bool hook_mouse(calibrate::InputVisitor visitor, void* context) override;
    bool hook_keyboard(calibrate::InputVisitor visitor, void* context) override;
    void unhook() override;
    void wait_for_input(std::uint32_t milliseconds) override;
    // The platform's window's topmost flag as WS_EX_TOPMOST; 0 for a window it does not have.
    std::uint32_t window_ex_style(WindowHandle window) override;
    bool write_profile_string(const char* section, const char* key, const char* value, const char* path) override;
    std::uint32_t file_attributes(const char* path) override;
    bool read_file(const char* path, std::string& bytes) override;
    bool write_file(const char* path, const std::string& bytes) override;
    bool delete_file(const char* path) override;

private:
    struct Listener {
        calibrate::InputVisitor visitor = nullptr;
        void* context = nullptr;
    };
    bool record(const std::string& name, const std::string& arguments);
    // The platform's file at path (letter case ignored), or null.
    std::string* file(const std::string& path);
    bool folder_exists(const std::string& path) const;
    // Whether an open of path with that access and share mode gets past its holders.
    bool opens(const std::string& path, unsigned access, unsigned share) const;

    FakePlatform& platform_;
    Listener mouse_;
    Listener keyboard_;
    std::map<std::string, int> counts_;
    std::multimap<std::string, std::pair<int, bool>> faults_;
};

}  // namespace korvel::testing
