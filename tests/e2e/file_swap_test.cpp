// The file rules the recording fake desktop imitates for korvel-calibrate's swap of korvel.ini
// (tests/calibrate/fake_desktop.h), asked of the real calls under Wine: ReplaceFileW and
// MoveFileExW against a file another program holds open with each share mode, or that is not
// there; what a read of a file held without sharing gets; which attributes ReplaceFileW keeps;
// and what a hard link is to GetFileInformationByHandle and to the swap.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "scene.h"

namespace korvel::e2e {
namespace {

std::wstring wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

class FileSwap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_file(file, "old"));
        ASSERT_TRUE(write_file(replacement, "new"));
    }
    Scene scene;
    const std::string file = scene.root() + "korvel.ini";
    const std::string replacement = scene.root() + "korvel.ini.korvel-new";
};

// Held open by another program: ReplaceFileW gets through only when the holder shares
// deletion (ERROR_SHARING_VIOLATION otherwise), MoveFileExW over the held file never does
// under Wine (ERROR_ACCESS_DENIED), not even then. Whatever fails leaves both files as they were.
TEST_F(FileSwap, AHeldFileIsReplacedOnlyWhenItsHolderSharesDeletion) {
    struct HolderCase {
        DWORD share;
        DWORD replace_error;  // 0: replaced
    };
    const HolderCase holders[] = {
        {FILE_SHARE_READ, ERROR_SHARING_VIOLATION},
        {FILE_SHARE_READ | FILE_SHARE_WRITE, ERROR_SHARING_VIOLATION},
        {FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0},
    };
    for (const HolderCase& holder : holders) {
        ASSERT_TRUE(write_file(file, "old"));
        ASSERT_TRUE(write_file(replacement, "new"));
        HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, holder.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        if (holder.replace_error == 0) {
            EXPECT_FALSE(MoveFileExW(wide(replacement).c_str(), wide(file).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "if Wine lets it through now, "
                                                                                  "the fake may too";
            EXPECT_EQ(read_file(file), "old");
            EXPECT_TRUE(ReplaceFileW(wide(file).c_str(), wide(replacement).c_str(), nullptr, 0, nullptr, nullptr));
            EXPECT_EQ(read_file(file), "new");
            CloseHandle(held);
            continue;
        }
        EXPECT_FALSE(ReplaceFileW(wide(file).c_str(), wide(replacement).c_str(), nullptr, 0, nullptr, nullptr));
        EXPECT_EQ(GetLastError(), holder.replace_error) << holder.share;
        EXPECT_FALSE(MoveFileExW(wide(replacement).c_str(), wide(file).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << holder.share;
        // Neither can delete it; a read sharing reading and writing gets through.
        EXPECT_FALSE(DeleteFileA(file.c_str()));
        EXPECT_EQ(read_file(file), "old");
        EXPECT_EQ(read_file(replacement), "new");
        CloseHandle(held);
    }
}

// korvel-calibrate knows Wine by the function its ntdll has (and that of Windows has not): under
// Wine it swaps with MoveFileExW, as Wine's ReplaceFileW deletes the old file before it moves the
// new one in.
TEST_F(FileSwap, WinesNtdllHasWineGetVersion) {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    ASSERT_NE(ntdll, nullptr);
    EXPECT_NE(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")), nullptr);
}

// Held without any sharing, the file cannot even be opened to be read: ERROR_SHARING_VIOLATION.
TEST_F(FileSwap, AFileHeldWithoutSharingCannotBeRead) {
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HANDLE read = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    EXPECT_EQ(read, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (read != INVALID_HANDLE_VALUE) CloseHandle(read);
    CloseHandle(held);
}

// A file that is not there: ReplaceFileW fails with ERROR_FILE_NOT_FOUND, MoveFileExW moves
// the new file to the name.
TEST_F(FileSwap, NoFileToReplaceTheNewFileIsMoved) {
    ASSERT_TRUE(DeleteFileA(file.c_str()));
    EXPECT_FALSE(ReplaceFileW(wide(file).c_str(), wide(replacement).c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(MoveFileExW(wide(replacement).c_str(), wide(file).c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(read_file(file), "new");
    bool there = true;
    read_file(replacement, &there);
    EXPECT_FALSE(there);
}

// Under Wine ReplaceFileW does not keep the replaced file's hidden bit (Windows does): the
// attributes are set again after the swap. A read-only file is not replaced (ERROR_ACCESS_DENIED).
TEST_F(FileSwap, AttributesAfterReplaceFileW) {
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(ReplaceFileW(wide(file).c_str(), wide(replacement).c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "if Wine keeps it now, the fake may too";
    ASSERT_TRUE(SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesA(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_TRUE(write_file(replacement, "newer"));
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ReplaceFileW(wide(file).c_str(), wide(replacement).c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(read_file(file), "new");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Wine's ReplaceFileW takes full paths only: relative ones fail with ERROR_DIRECTORY (the
// backend makes every path full before the call).
TEST_F(FileSwap, ReplaceFileWTakesFullPaths) {
    char before[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, before), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(scene.root().c_str()));
    const BOOL replaced = ReplaceFileW(L"korvel.ini", L"korvel.ini.korvel-new", nullptr, 0, nullptr, nullptr);
    const DWORD error = GetLastError();
    SetCurrentDirectoryA(before);
    EXPECT_FALSE(replaced) << "if Wine takes relative paths now, full ones still do";
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_EQ(read_file(file), "old");
}

// A hard link is the same file to GetFileInformationByHandle (volume serial number and file
// index), another file is not; after ReplaceFileW the link keeps the old bytes, a file of its
// own; deleting a link leaves the file.
TEST_F(FileSwap, AHardLinkIsTheSameFileUntilTheSwap) {
    const std::string link = file + ".bak";
    ASSERT_TRUE(CreateHardLinkA(link.c_str(), file.c_str(), nullptr));
    auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& information) {
        HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        const bool ok = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information);
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION a, b, c;
    ASSERT_TRUE(identity(file, a));
    ASSERT_TRUE(identity(link, b));
    ASSERT_TRUE(identity(replacement, c));
    EXPECT_TRUE(a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                a.nFileIndexLow == b.nFileIndexLow);
    EXPECT_FALSE(a.nFileIndexHigh == c.nFileIndexHigh && a.nFileIndexLow == c.nFileIndexLow);

    ASSERT_TRUE(ReplaceFileW(wide(file).c_str(), wide(replacement).c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(read_file(file), "new");
    EXPECT_EQ(read_file(link), "old");

    ASSERT_TRUE(CreateHardLinkA((file + ".link").c_str(), file.c_str(), nullptr));
    ASSERT_TRUE(DeleteFileA((file + ".link").c_str()));
    EXPECT_EQ(read_file(file), "new");
}

}  // namespace
}  // namespace korvel::e2e
