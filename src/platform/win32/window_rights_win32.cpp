// A window's rights and always-on-top state on Windows. Windows builds only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>

#include "platform/tools/window_rights.h"

namespace korvel {

namespace {

// The integrity level of a process's token (its mandatory label's last sub-authority) and
// whether it is elevated; false when they cannot be read.
struct TokenRights {
    DWORD integrity = 0;
    bool elevated = false;
};

bool token_rights(HANDLE process, TokenRights& rights, DWORD& error) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        error = GetLastError();
        return false;
    }
    bool ok = false;
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size > 0) {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
        if (GetTokenInformation(token, TokenIntegrityLevel, buffer.get(), size, &size)) {
            const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.get());
            const UCHAR count = *GetSidSubAuthorityCount(label->Label.Sid);
            if (count > 0) {
                rights.integrity = *GetSidSubAuthority(label->Label.Sid, count - 1u);
                ok = true;
            }
        }
    }
    TOKEN_ELEVATION elevation = {};
    DWORD got = 0;
    if (GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &got)) {
        rights.elevated = elevation.TokenIsElevated != 0;
    }
    error = ok ? 0 : GetLastError();
    CloseHandle(token);
    return ok;
}

}  // namespace

Rights window_process_rights(WindowHandle window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process_id);
    if (process_id == 0) return Rights::Unknown;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED ? Rights::Higher : Rights::Unknown;
    TokenRights game;
    DWORD error = 0;
    const bool read = token_rights(process, game, error);
    CloseHandle(process);
    // Windows lets a program read the token of a process of the same user and level.
    if (!read) return error == ERROR_ACCESS_DENIED ? Rights::Higher : Rights::Unknown;
    TokenRights own;
    if (!token_rights(GetCurrentProcess(), own, error)) return Rights::Unknown;
    return game.integrity > own.integrity || (game.elevated && !own.elevated) ? Rights::Higher : Rights::Same;
}

bool window_always_on_top(WindowHandle window) {
    return (GetWindowLongA(reinterpret_cast<HWND>(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

}  // namespace korvel
