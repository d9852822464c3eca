// The real system behind the new-file calls (platform/tools/new_files.h). Windows builds only.
#pragma once

#include "platform/tools/new_files.h"

namespace korvel {

class Win32NewFiles final : public NewFiles {
public:
    std::uint32_t files_error() override;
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

private:
    // Keeps GetLastError of the call that failed; false.
    bool failed();
    std::uint32_t error_ = 0;
};

}  // namespace korvel
