#include "quickjoin/fine_timer.h"

#include "common/text.h"

namespace korvel {

namespace {

// A path that names its drive or share: nothing in it is looked up in the current folder.
bool is_full_path(const char* path) {
    const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && path[2] == '\\';
    const bool share = path[0] == '\\' && path[1] == '\\';
    return drive || share;
}

}  // namespace

ModuleHandle load_system_library(Platform& platform, const char* file_name) {
    const ModuleHandle module = platform.load_library(file_name, kLoadLibrarySearchSystem32);
    if (module != 0) return module;
    // Only a Windows that does not know the flag gets the full path; any other failure would
    // be the same from there.
    if (platform.last_error() != kErrorInvalidParameter) return 0;

    char path[kPathSize];
    const std::uint32_t length = platform.system_directory(path, kPathSize);
    if (length == 0 || length >= kPathSize) return 0;  // failed, or it would not fit
    path[length] = '\0';
    if (!is_full_path(path)) return 0;
    if (path[length - 1] != '\\' && !append_text(path, kPathSize, "\\")) return 0;
    if (!append_text(path, kPathSize, file_name)) return 0;
    return platform.load_library(path, kLoadWithAlteredSearchPath);
}

bool FineTimer::begin(Platform& platform, std::uint32_t milliseconds) {
    const ModuleHandle module = load_system_library(platform, kTimerLibrary);
    if (module == 0) return false;
    const ProcedureAddress begin_period = platform.procedure_address(module, "timeBeginPeriod");
    const ProcedureAddress end_period = platform.procedure_address(module, "timeEndPeriod");
    if (begin_period == 0 || end_period == 0 ||
        platform.time_begin_period(begin_period, milliseconds) != kTimerNoError) {
        platform.free_library(module);
        return false;
    }
    module_ = module;
    end_period_ = end_period;
    milliseconds_ = milliseconds;
    return true;
}

void FineTimer::end(Platform& platform) {
    if (module_ == 0) return;
    platform.time_end_period(end_period_, milliseconds_);
    platform.free_library(module_);
    module_ = 0;
    end_period_ = 0;
}

}  // namespace korvel
