// The file calls with which both tools write a file whole under a name they pick and then put
// it in its place, without following or removing anything the run did not make: a name is
// created only when there is nothing there (no file, no link, no dangling link), a file is
// removed only after its identity shows it is the one this run created. Each method stands
// for the Win32 calls named beside it (win32/new_files_win32.cpp); the Linux build has its
// POSIX side (posix/new_files_posix.cpp), and the tests a recording fake. Paths are the
// program's ANSI code-page bytes, converted whole for the wide calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel {

// What the system tells of the file a name stands for (links followed).
struct FileFacts {
    FileIdentity identity;
    std::uint32_t links = 1;  // nNumberOfLinks: the file's names (hard links)
    bool folder = false;
};

// A file this run created, open for writing; kNoNewFile when none.
using NewFileHandle = std::uintptr_t;
constexpr NewFileHandle kNoNewFile = 0;

// GetLastError's answers the new-file calls tell apart.
constexpr std::uint32_t kErrorPathNotFound = 3;    // ERROR_PATH_NOT_FOUND
constexpr std::uint32_t kErrorFileExists = 80;     // ERROR_FILE_EXISTS (CREATE_NEW over a name that is there)
constexpr std::uint32_t kErrorAlreadyExists = 183;  // ERROR_ALREADY_EXISTS
constexpr std::uint32_t kErrorFilenameTooLong = 206;  // ERROR_FILENAME_EXCED_RANGE

// The longest path the tools give the ANSI calls, terminator excluded (MAX_PATH - 1).
constexpr std::size_t kLongestPath = 259;

class NewFiles {
public:
    // GetLastError after the last call below that failed.
    virtual std::uint32_t files_error() = 0;

    // CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
    // FILE_FLAG_BACKUP_SEMANTICS) (a symbolic link followed), GetFileInformationByHandle,
    // CloseHandle: the file's identity, its number of names and whether it is a folder.
    virtual bool file_facts(const char* path, FileFacts& facts) = 0;

    // The same open, then GetFinalPathNameByHandleW(FILE_NAME_NORMALIZED | VOLUME_NAME_DOS)
    // without its "\\?\" (under Wine "Z:\..." for the Unix side) and WideCharToMultiByte to
    // the ANSI code page: the name of the file path stands for once every link is followed.
    // False when it cannot be had or the code page cannot hold it.
    virtual bool final_path(const char* path, std::string& final) = 0;

    // CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
    // ReadFile of at most size bytes, CloseHandle: the file's first bytes.
    virtual bool read_start(const char* path, std::size_t size, std::string& bytes) = 0;

    // RtlGenRandom (ADVAPI32's SystemFunction036): size random bytes.
    virtual bool random_bytes(unsigned char* buffer, std::size_t size) = 0;

    // CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW,
    // FILE_ATTRIBUTE_NORMAL), then GetFileInformationByHandle for made: a file of the run's own,
    // or kNoNewFile when anything is at path (ERROR_FILE_EXISTS, also for a link or a dangling
    // link) or it cannot be created.
    virtual NewFileHandle create_new(const char* path, FileIdentity& made) = 0;
    // WriteFile of all of bytes, FlushFileBuffers; false when not all were written.
    virtual bool write_new(NewFileHandle file, const std::string& bytes) = 0;
    // CloseHandle.
    virtual bool close_new(NewFileHandle file) = 0;

    // CreateFileW(path, DELETE, all sharing, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT),
    // GetFileInformationByHandle, and only when the file there is made (the run's own):
    // SetFileInformationByHandle(FileDispositionInfo, DeleteFile TRUE), CloseHandle. A link or
    // another file put at that name since is left alone (false).
    virtual bool remove_own(const char* path, const FileIdentity& made) = 0;

    // FindFirstFileW(folder + "\\*"), FindNextFileW, FindClose: the names in the folder (each
    // converted to the ANSI code page by WideCharToMultiByte; one the code page cannot hold is
    // left out), "." and ".." not among them.
    virtual bool names_in_folder(const char* folder, std::vector<std::string>& names) = 0;

    // MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): from takes
    // the place and name of to in one step (a link at to is replaced, not followed).
    virtual bool move_new(const char* from, const char* to) = 0;

protected:
    ~NewFiles() = default;
};

// The system's new-file calls.
NewFiles& system_new_files();

}  // namespace korvel
