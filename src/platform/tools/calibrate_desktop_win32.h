// The real system behind korvel-calibrate's desktop interface. Windows builds only.
#pragma once

#include "platform/tools/calibrate_desktop.h"

namespace korvel::calibrate {

class Win32Desktop final : public Desktop {
public:
    ~Win32Desktop();
    bool hook_mouse(InputVisitor visitor, void* context) override;
    bool hook_keyboard(InputVisitor visitor, void* context) override;
    void unhook() override;
    void wait_for_input(std::uint32_t milliseconds) override;
    std::uint32_t window_ex_style(WindowHandle window) override;
    bool write_profile_string(const char* section, const char* key, const char* value, const char* path) override;
    std::uint32_t file_attributes(const char* path) override;
    bool read_file(const char* path, std::string& bytes) override;
    bool write_file(const char* path, const std::string& bytes) override;
    bool delete_file(const char* path) override;
};

}  // namespace korvel::calibrate
