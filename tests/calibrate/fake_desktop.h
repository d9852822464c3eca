// A scripted, recording stand-in for korvel-calibrate's desktop calls, beside korvel's
// FakePlatform: its calls go into the same log ("Name(arguments)"), files are the platform's
// profile files (so what is written is what the profile reader then reads). Its file model
// has what replacing korvel.ini whole meets: names that are links to another file, a disk that
// fills up, other programs holding a file open, and the program stopped at a call (killed).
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

#include "platform/tools/input_hooks_and_files.h"
#include "platform/fake_platform.h"

namespace korvel::testing {

class FakeDesktop final : public Desktop {
public:
    explicit FakeDesktop(FakePlatform& platform) : platform_(platform) {}

    struct Delivery {
        std::function<void()> change;         // made first, when set
        std::vector<Input> inputs;  // then handed to the hooks
    };

    // --- The scene -------------------------------------------------------------------
    std::set<std::string> folders;     // existing folders (letter case ignored, no separator at the end)
    std::set<std::string> unwritable;  // files that cannot be written (access denied)
    std::set<std::string> read_only;   // files with FILE_ATTRIBUTE_READONLY
    std::map<std::string, std::uint32_t> attributes;  // other attribute bits of a file (0x20 when not given)
    // Other names of a file (hard or symbolic links): the name, and the name of the file it
    // stands for. The file's bytes are under that name; deleting a link removes the link only;
    // replacing the file leaves the link holding the old bytes, a file of its own.
    std::map<std::string, std::string> links;
    // Which of links are hard links (another name of the same file, counted in its
    // nNumberOfLinks); the others are symbolic links, which CREATE_NEW and a removal through
    // a handle opened with FILE_FLAG_OPEN_REPARSE_POINT meet as a file of their own.
    std::set<std::string> hard_links;
    // Which of links are symbolic links that stay links when their file is replaced (they then
    // stand for the new file); the others take the old bytes as a file of their own.
    std::set<std::string> symbolic_links;
    // What SystemFunction036 gives, byte after byte, then 0x10, 0x11, ... on.
    std::deque<unsigned char> random;
    // The bytes the disk still takes: a write past them writes what fits and fails with
    // ERROR_DISK_FULL.
    std::size_t free_space = static_cast<std::size_t>(-1);
    // Files another program holds open (an editor, a sync tool): its access and share mode,
    // each of kRead, kWrite and kDelete. An open of the file gets through as Windows and
    // Wine let it (measured under Wine): when all it asks is shared by the holder and all the
    // holder has is shared by it, else ERROR_SHARING_VIOLATION. ReadFile opens for reading
    // sharing reading and writing, WriteFile for writing sharing reading, DeleteFileA and
    // ReplaceFileW ask for deleting and share everything; MoveFileExW over a held file fails
    // with ERROR_ACCESS_DENIED (as under Wine).
    static constexpr unsigned kRead = 1;
    static constexpr unsigned kWrite = 2;
    static constexpr unsigned kDelete = 4;
    struct Holder {
        unsigned access = kRead | kWrite;
        unsigned share = kRead | kWrite;
    };
    std::map<std::string, Holder> held;
    // What replace_file answers for: ReplaceFileW where it works, or its code where it cannot
    // be used (ERROR_NOT_SUPPORTED, say).
    std::uint32_t replace_unsupported = 0;
    // Wine's rename: MoveFileExW over a file that anyone holds open fails (ERROR_ACCESS_DENIED)
    // even when the holder shares deleting, which Windows lets through.
    bool renames_refuse_open_files = false;
    // Made before the nth (1-based) call of the named function: another program at work.
    void before_call(const std::string& name, int nth, std::function<void()> action);
    // The program is stopped (killed) at its nth file call (of ReadFile, WriteFile,
    // DeleteFileA, SetFileAttributesW, ReplaceFileW, MoveFileExW): a WriteFile leaves half its
    // bytes, the others do nothing; then Stopped is thrown. 0: never.
    int stop_at_file_call = 0;
    struct Stopped {};
    int file_calls() const { return file_calls_; }
    std::deque<Delivery> script;

    static Input press(int x, int y);
    static Input key(std::uint32_t key);

    // Makes the nth (1-based) call of the named function fail ("SetWindowsHookExA",
    // "ReadFile", "WriteFile", "DeleteFileA", "ReplaceFileW", ...) with error (GetLastError),
    // and every later one too when from_then_on is set.
    static constexpr std::uint32_t kGeneralFailure = 31;  // ERROR_GEN_FAILURE
    void fail_call(const std::string& name, int nth, bool from_then_on = false,
                   std::uint32_t error = kGeneralFailure);

    bool hooked_mouse() const { return mouse_.visitor != nullptr; }
    bool hooked_keyboard() const { return keyboard_.visitor != nullptr; }

    // --- Desktop ---------------------------------------------------------------------
    bool hook_mouse(InputVisitor visitor, void* context) override;
    bool hook_keyboard(InputVisitor visitor, void* context) override;
    void unhook() override;
    void wait_for_input(std::uint32_t milliseconds) override;
    // The platform's window's topmost flag as WS_EX_TOPMOST; 0 for a window it does not have.
    std::uint32_t window_ex_style(WindowHandle window) override;
    std::uint32_t last_error() override { return error_; }
    std::uint32_t file_attributes(const char* path) override;
    bool set_file_attributes(const char* path, std::uint32_t attributes) override;
    bool read_file(const char* path, std::string& bytes) override;
    bool write_file(const char* path, const std::string& bytes) override;
    bool delete_file(const char* path) override;
    bool replace_file(const char* replaced, const char* replacement) override;
    bool move_file_replacing(const char* from, const char* to) override;
    // --- NewFiles: the same file model; a file made new is one of the platform's files ---
    std::uint32_t files_error() override { return error_; }
    bool file_facts(const char* path, FileFacts& facts) override;
    bool final_path(const char* path, std::string& final) override;
    bool read_start(const char* path, std::size_t size, std::string& bytes) override;
    bool random_bytes(unsigned char* buffer, std::size_t size) override;
    NewFileHandle create_new(const char* path, FileIdentity& made) override;
    bool write_new(NewFileHandle file, const std::string& bytes) override;
    bool close_new(NewFileHandle file) override;
    bool remove_own(const char* path, const FileIdentity& made) override;
    bool move_new(const char* from, const char* to) override;
    bool names_in_folder(const char* folder, std::vector<std::string>& names) override;
    // The files made new and still open, by their handles.
    const std::map<NewFileHandle, std::string>& open_new_files() const { return open_; }

private:
    // A stored name's identity: one number a file, kept while it is moved (letter case ignored).
    FileIdentity identity_of(const std::string& stored);
    bool is_link(const std::string& path) const;
    struct Listener {
        InputVisitor visitor = nullptr;
        void* context = nullptr;
    };
    bool record(const std::string& name, const std::string& arguments);
    // As record, for a file call: counts it, stops the program at stop_at_file_call (after
    // stopping, done when set), and sets the error of a failure made.
    bool record_file_call(const std::string& name, const std::string& arguments,
                          const std::function<void()>& stopping = nullptr);
    bool fail(std::uint32_t error);  // sets the error; false
    // The bytes as the disk's free space takes them: what fits, and ERROR_DISK_FULL past it.
    bool store(std::string& content, const std::string& bytes);
    // The name a path's bytes are under: its link's file, or itself (letter case ignored).
    std::string resolved(const std::string& path) const;
    // The platform's file at path (letter case ignored, links followed), or null.
    std::string* file(const std::string& path);
    // The platform's name for path as it is stored, or "".
    std::string stored_name(const std::string& path) const;
    // The links to the file stored under name become files of their own with its bytes.
    void part_links(const std::string& name);
    bool is(const std::set<std::string>& names, const std::string& path) const;
    bool folder_exists(const std::string& path) const;
    // Whether an open of path with that access and share mode gets past its holders.
    bool opens(const std::string& path, unsigned access, unsigned share) const;

    FakePlatform& platform_;
    Listener mouse_;
    Listener keyboard_;
    std::map<std::string, int> counts_;
    struct Fault {
        int nth;
        bool from_then_on;
        std::uint32_t error;
    };
    std::multimap<std::string, Fault> faults_;
    std::multimap<std::string, std::pair<int, std::function<void()>>> actions_;
    std::uint32_t error_ = 0;
    std::uint32_t fault_error_ = 0;  // the error of the fault record() last made
    int file_calls_ = 0;
    std::map<std::string, std::uint32_t> serials_;
    std::uint32_t next_serial_ = 1;
    std::map<NewFileHandle, std::string> open_;
    NewFileHandle next_handle_ = 0x100;
    unsigned char next_random_ = 0x10;
};

}  // namespace korvel::testing
