// A scratch folder of a test's own under /tmp, removed with everything in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace korvel::explain {

class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/korvel-explain-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~ScratchFolder() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes a file into the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = path_ + "/" + name;
        if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        return file;
    }

private:
    std::string path_;
};

}  // namespace korvel::explain
