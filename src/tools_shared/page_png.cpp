#include "tools_shared/page_png.h"

#include <cstdint>
#include <vector>

// The one place stb_image_write's code is compiled; it writes to memory only.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include "tools_shared/stb_headers.h"

namespace korvel::tools {

namespace {

void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string png_of(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return {};
    }
    std::vector<unsigned char> rgb(picture.pixels.size() * 3);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3] = static_cast<unsigned char>((picture.pixels[i] >> 16) & 0xFF);
        rgb[i * 3 + 1] = static_cast<unsigned char>((picture.pixels[i] >> 8) & 0xFF);
        rgb[i * 3 + 2] = static_cast<unsigned char>(picture.pixels[i] & 0xFF);
    }
    std::string bytes;
    if (stbi_write_png_to_func(&append, &bytes, picture.width, picture.height, 3, rgb.data(), picture.width * 3) == 0) {
        return {};
    }
    return bytes;
}

std::string base64(const std::string& bytes) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
        text += kDigits[(group >> 18) & 0x3F];
        text += kDigits[(group >> 12) & 0x3F];
        text += left > 1 ? kDigits[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? kDigits[group & 0x3F] : '=';
    }
    return text;
}

}  // namespace korvel::tools
