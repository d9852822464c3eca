// The new-file calls on Linux (platform/tools/new_files.h): open with O_CREAT | O_EXCL (which
// fails on any link, dangling or not), rename, and a name removed only while it still is the
// file this run created (lstat against the identity taken at creation).
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/tools/input_hooks_and_files.h"
#include "platform/tools/new_files.h"

namespace korvel {

namespace {

// errno as the Windows error code the callers tell apart.
std::uint32_t windows_error(int error) {
    switch (error) {
        case ENOENT: return kErrorFileNotFound;
        case ENOTDIR: return kErrorPathNotFound;
        case EEXIST: return kErrorFileExists;
        case EACCES:
        case EPERM:
        case EROFS: return kErrorAccessDenied;
        case ENOSPC: return kErrorDiskFull;
        case ENAMETOOLONG: return kErrorFilenameTooLong;
        default: return 31;  // ERROR_GEN_FAILURE
    }
}

FileIdentity identity_of(const struct stat& status) {
    FileIdentity identity;
    identity.volume = static_cast<std::uint32_t>(status.st_dev);
    identity.index_high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(status.st_ino) >> 32);
    identity.index_low = static_cast<std::uint32_t>(status.st_ino);
    return identity;
}

class PosixNewFiles final : public NewFiles {
public:
    std::uint32_t files_error() override { return error_; }

    bool file_facts(const char* path, FileFacts& facts) override {
        struct stat status;
        if (stat(path, &status) != 0) return failed();
        facts.identity = identity_of(status);
        facts.links = static_cast<std::uint32_t>(status.st_nlink);
        facts.folder = S_ISDIR(status.st_mode);
        return true;
    }

    bool final_path(const char* path, std::string& final) override {
        std::unique_ptr<char, decltype(&std::free)> full(realpath(path, nullptr), &std::free);
        if (!full) return failed();
        final = full.get();
        return true;
    }

    bool read_start(const char* path, std::size_t size, std::string& bytes) override {
        const int file = open(path, O_RDONLY | O_CLOEXEC);
        if (file < 0) return failed();
        bytes.assign(size, '\0');
        std::size_t got = 0;
        while (got < size) {
            const ssize_t part = read(file, &bytes[got], size - got);
            if (part < 0) {
                failed();
                close(file);
                return false;
            }
            if (part == 0) break;
            got += static_cast<std::size_t>(part);
        }
        bytes.resize(got);
        close(file);
        return true;
    }

    bool random_bytes(unsigned char* buffer, std::size_t size) override {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t part = getrandom(buffer + got, size - got, 0);
            if (part <= 0) return failed();
            got += static_cast<std::size_t>(part);
        }
        return true;
    }

    NewFileHandle create_new(const char* path, FileIdentity& made) override {
        const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (file < 0) {
            failed();
            return kNoNewFile;
        }
        struct stat status;
        if (fstat(file, &status) != 0) {
            failed();
            close(file);
            return kNoNewFile;
        }
        made = identity_of(status);
        return static_cast<NewFileHandle>(file) + 1;
    }

    bool write_new(NewFileHandle handle, const std::string& bytes) override {
        const int file = static_cast<int>(handle - 1);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t part = write(file, bytes.data() + done, bytes.size() - done);
            if (part <= 0) return failed();
            done += static_cast<std::size_t>(part);
        }
        return fsync(file) == 0 || failed();
    }

    bool close_new(NewFileHandle handle) override { return close(static_cast<int>(handle - 1)) == 0 || failed(); }

    bool remove_own(const char* path, const FileIdentity& made) override {
        struct stat status;
        if (lstat(path, &status) != 0) return failed();
        if (!S_ISREG(status.st_mode) || !(identity_of(status) == made)) {
            error_ = kErrorFileExists;  // another file, or a link, has the name now
            return false;
        }
        return unlink(path) == 0 || failed();
    }

    bool move_new(const char* from, const char* to) override { return std::rename(from, to) == 0 || failed(); }

    bool names_in_folder(const char* folder, std::vector<std::string>& names) override {
        std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(*folder == '\0' ? "." : folder), &closedir);
        if (!directory) return failed();
        names.clear();
        while (const dirent* entry = readdir(directory.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        return true;
    }

private:
    bool failed() {
        error_ = windows_error(errno);
        return false;
    }
    std::uint32_t error_ = 0;
};

}  // namespace

NewFiles& system_new_files() {
    static PosixNewFiles files;
    return files;
}

}  // namespace korvel
