#include "game/game_file.h"

#include "game/identity.h"

namespace korvel {

bool game_path_of(const char* launcher_folder, char* buffer, std::size_t size) {
    if (!copy_text(buffer, size, launcher_folder)) return false;
    if (!append_text(buffer, size, kGameExecutable)) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

// The handle is closed on every road it was opened on.
bool read_file_identity(Platform& platform, const char* path, FileIdentity& identity) {
    const FileHandle file = platform.open_file_for_identity(path);
    if (file == kNoFileHandle) return false;
    const bool read = platform.file_identity(file, identity);
    platform.close_handle(file);
    return read;
}

namespace {

bool starts_with(const char16_t* text, const char16_t* prefix) {
    for (; *prefix != u'\0'; ++text, ++prefix) {
        if (*text != *prefix) return false;
    }
    return true;
}

std::size_t length_of(const char16_t* text) {
    std::size_t length = 0;
    while (text[length] != u'\0') ++length;
    return length;
}

void copy_wide(char16_t* to, const char16_t* from) {
    while ((*to++ = *from++) != u'\0') {
    }
}

// A length the path calls gave back that is a whole path in the buffer.
bool fits(std::uint32_t length) { return length > 0 && length < kPathSize; }

}  // namespace

bool ansi_to_whole_wide(Platform& platform, const char* text, char16_t* wide) {
    const int units = platform.ansi_to_wide(text, wide, static_cast<int>(kPathSize));
    if (units <= 0 || units > static_cast<int>(kPathSize)) return false;
    wide[units - 1] = u'\0';
    return true;
}

bool has_game_file_name(Platform& platform, const char* path) {
    char16_t wide[kPathSize];
    if (!ansi_to_whole_wide(platform, path, wide)) return false;
    std::size_t name = 0;
    std::size_t end = 0;
    for (; wide[end] != u'\0'; ++end) {
        if (wide[end] == u'\\' || wide[end] == u'/') name = end + 1;
    }
    return end - name >= kGameExecutableLength &&
           platform.same_text_ignoring_case(wide + end - kGameExecutableLength, kGameExecutableWide);
}

bool comparable_path(Platform& platform, const char* path, char16_t* wide) {
    char16_t converted[kPathSize];
    if (!ansi_to_whole_wide(platform, path, converted)) return false;
    // "\\?\C:\..." is "C:\..." and "\\?\UNC\server\..." is "\\server\...", taken as written.
    char16_t* plain = converted;
    if (starts_with(converted, u"\\\\?\\UNC\\")) {
        plain = converted + 6;
        plain[0] = u'\\';
    } else if (starts_with(converted, u"\\\\?\\")) {
        plain = converted + 4;
    }
    // No file name holds '?': here it stands for a character the ANSI code page has not got,
    // and so for any of them.
    for (const char16_t* c = plain; *c != u'\0'; ++c) {
        if (*c == u'?') return false;
    }
    char16_t full[kPathSize];
    if (!fits(platform.full_path_name(plain, full, static_cast<std::uint32_t>(kPathSize)))) return false;
    // A file that is gone has no long name to look up; its full path is all there is.
    if (!fits(platform.long_path_name(full, wide, static_cast<std::uint32_t>(kPathSize)))) copy_wide(wide, full);
    return length_of(wide) > 0;
}

GameFile::GameFile(Platform& platform, const char* path) : platform_(platform), path_(path) {
    identity_read_ = read_file_identity(platform_, path_, identity_);
}

bool GameFile::is_this_file(const char* image) {
    FileIdentity image_identity;
    const bool image_read = read_file_identity(platform_, image, image_identity);
    if (identity_read_ && image_read) return image_identity == identity_;
    if (wide_state_ == WidePath::NotMade) {
        wide_state_ = comparable_path(platform_, path_, wide_path_) ? WidePath::Made : WidePath::Unusable;
    }
    if (wide_state_ == WidePath::Unusable) return false;
    char16_t wide_image[kPathSize];
    return comparable_path(platform_, image, wide_image) && platform_.same_text_ignoring_case(wide_image, wide_path_);
}

}  // namespace korvel
