// The page's picture as bytes: a PNG (stb_image_write, from the system's libstb) and the
// base64 text of a data: URI.
#pragma once

#include <string>

#include "tools_shared/page_picture.h"

namespace korvel::tools {

// The picture as a PNG file's bytes, 8-bit RGB; empty when it cannot be encoded.
std::string png_of(const Picture& picture);

// The bytes in base64 (RFC 4648, with '=' padding, no line breaks).
std::string base64(const std::string& bytes);

}  // namespace korvel::tools
