#include "tools_shared/page_picture.h"

#include <algorithm>

#include "quickjoin/fine_timer.h"
#include "quickjoin/screen_watch.h"

namespace korvel::tools {

namespace {

constexpr std::uint32_t kFrameColour = 0x00C8C8C8;
constexpr std::uint32_t kCaptionColour = 0x003A5A9A;
constexpr std::uint32_t kClientColour = 0x00262C34;

void fill(Picture& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          std::uint32_t colour) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, picture.width);
    bottom = std::min<std::int64_t>(bottom, picture.height);
    for (std::int64_t row = top; row < bottom; ++row) {
        for (std::int64_t column = left; column < right; ++column) {
            picture.pixels[static_cast<std::size_t>(row * picture.width + column)] = colour;
        }
    }
}

}  // namespace

std::optional<Picture> capture_rectangle(Platform& reality, const WindowRect& rect) {
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    if (width <= 0 || height <= 0 || width > kLargestPictureSide || height > kLargestPictureSide) return std::nullopt;
    const ModuleHandle module = load_system_library(reality, kCaptureLibrary);
    if (module == 0) return std::nullopt;
    const ProcedureAddress create_dc = reality.procedure_address(module, "CreateCompatibleDC");
    const ProcedureAddress create_bitmap = reality.procedure_address(module, "CreateCompatibleBitmap");
    const ProcedureAddress select = reality.procedure_address(module, "SelectObject");
    const ProcedureAddress bit_blt = reality.procedure_address(module, "BitBlt");
    const ProcedureAddress dib_bits = reality.procedure_address(module, "GetDIBits");
    const ProcedureAddress delete_object = reality.procedure_address(module, "DeleteObject");
    const ProcedureAddress delete_dc = reality.procedure_address(module, "DeleteDC");
    std::optional<Picture> picture;
    if (create_dc != 0 && create_bitmap != 0 && select != 0 && bit_blt != 0 && dib_bits != 0 && delete_object != 0 &&
        delete_dc != 0) {
        const int w = static_cast<int>(width);
        const int h = static_cast<int>(height);
        const DeviceContext screen = reality.screen_dc();
        const DeviceContext memory = screen != 0 ? reality.create_compatible_dc(create_dc, screen) : 0;
        const GdiObject bitmap = memory != 0 ? reality.create_compatible_bitmap(create_bitmap, screen, w, h) : 0;
        const GdiObject before = bitmap != 0 ? reality.select_object(select, memory, bitmap) : 0;
        if (before != 0) {
            const bool copied = reality.bit_blt(bit_blt, memory, w, h, screen, rect.left, rect.top);
            // GetDIBits reads a bitmap that is selected into no device context.
            reality.select_object(select, memory, before);
            Picture taken;
            taken.width = w;
            taken.height = h;
            taken.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            if (copied && reality.dib_bits(dib_bits, memory, bitmap, w, h, taken.pixels.data()) == h) {
                picture = std::move(taken);
            }
        }
        // The memory context first: a bitmap still selected into one cannot be deleted.
        if (memory != 0) reality.delete_dc(delete_dc, memory);
        if (bitmap != 0) reality.delete_object(delete_object, bitmap);
        if (screen != 0) reality.release_screen_dc(screen);
    }
    reality.free_library(module);
    return picture;
}

Picture drawn_window(const WindowRect& rect, bool caption, const std::optional<ClientArea>& client_area) {
    const std::int64_t width = std::max<std::int64_t>(std::int64_t{rect.right} - rect.left, 1);
    const std::int64_t height = std::max<std::int64_t>(std::int64_t{rect.bottom} - rect.top, 1);
    const std::int64_t side = std::max(width, height);
    // Drawn at scale / side of the window's size.
    const std::int64_t scale = std::min<std::int64_t>(side, kLargestPictureSide);
    const auto scaled = [&](std::int64_t length) { return length * scale / side; };
    Picture picture;
    picture.width = static_cast<int>(std::max<std::int64_t>(scaled(width), 1));
    picture.height = static_cast<int>(std::max<std::int64_t>(scaled(height), 1));
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                          kFrameColour);
    if (!client_area) return picture;
    // The game picture, in the window's coordinates (a window without a caption is taken as
    // standing at the screen's corner, so its picture is the whole window).
    const std::int64_t left = caption ? client_area->x - rect.left : 0;
    const std::int64_t top = caption ? client_area->y - rect.top : 0;
    const std::int64_t client_width = caption ? client_area->width : width;
    const std::int64_t client_height = caption ? client_area->height : height;
    if (caption) fill(picture, scaled(left), 0, scaled(left + client_width), scaled(top), kCaptionColour);
    fill(picture, scaled(left), scaled(top), scaled(left + client_width), scaled(top + client_height), kClientColour);
    return picture;
}

std::int64_t password_band_height(std::int64_t picture_height) {
    const std::int64_t proportional = (std::int64_t{kPasswordBandHeight} * std::max<std::int64_t>(picture_height, 0) + 599) / 600;
    return std::max<std::int64_t>(proportional, kPasswordBandHeight);
}

void blank_band(Picture& picture, const WindowRect& rect, std::int32_t y, std::int64_t band_height) {
    const std::int64_t top = std::int64_t{y} - rect.top - band_height / 2;
    fill(picture, 0, top, picture.width, top + band_height, kBandColour);
}

}  // namespace korvel::tools
