/*
 * Reduces a 16 by 16 pixel patch around a screen point to 48 mean colour bytes and compares such
 * signatures within a tolerance. ScreenCapture supplies the pixels: open acquires the GDI
 * functions and handles, read blits the patch into the bitmap and passes its pixels to
 * signature_of, and close releases everything and resets the object. read fails until open has
 * succeeded, and it can be repeated on the same handles until close.
 */
#include "quickjoin/screen_watch.h"

#include <algorithm>
#include <cstdint>

#include "quickjoin/fine_timer.h"

namespace korvel {

namespace {

constexpr int kCellSize = kPatchSize / kSignatureGrid;

// The patch's top or left edge for a point: half a patch before it, held to the 32-bit range
// (a point at the range's low end has no room before it).
std::int32_t patch_edge(std::int32_t point) {
    // Widened first, since subtracting 8 from a point near INT32_MIN would overflow 32 bits. Point
    // 100 gives edge 92. The subtraction only lowers the value, so the upper end needs no test.
    const std::int64_t edge = std::int64_t{point} - kPatchSize / 2;
    return edge < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(edge);
}

}  // namespace

ScreenSignature signature_of(const std::uint32_t (&pixels)[kPatchSize * kPatchSize]) {
    ScreenSignature signature;
    for (int row = 0; row < kSignatureGrid; ++row) {
        for (int column = 0; column < kSignatureGrid; ++column) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (int y = row * kCellSize; y < (row + 1) * kCellSize; ++y) {
                for (int x = column * kCellSize; x < (column + 1) * kCellSize; ++x) {
                    const std::uint32_t pixel = pixels[y * kPatchSize + x];
                    sum[0] += (pixel >> 16) & 0xFF;
                    sum[1] += (pixel >> 8) & 0xFF;
                    sum[2] += pixel & 0xFF;
                }
            }
            const int cell = row * kSignatureGrid + column;
            for (int channel = 0; channel < 3; ++channel) {
                // Cells run row by row with red, green, blue in each: row 1, column 2 is cell 6,
                // bytes 18 to 20. A sum is at most 16 * 255 = 4080, so the mean, rounded down,
                // fits a byte.
                signature.value[cell * 3 + channel] = static_cast<std::uint8_t>(sum[channel] / (kCellSize * kCellSize));
            }
        }
    }
    return signature;
}

bool signatures_match(const ScreenSignature& seen, const ScreenSignature& recorded) {
    for (int i = 0; i < kSignatureBytes; ++i) {
        const int difference = int{seen.value[i]} - int{recorded.value[i]};
        if (difference > kSignatureTolerance || difference < -kSignatureTolerance) return false;
    }
    return true;
}

bool signature_is_plain(const ScreenSignature& signature) {
    for (int channel = 0; channel < 3; ++channel) {
        int lowest = 255;
        int highest = 0;
        // Steps of 3 stay within one channel. Reds from 10 to 34 still count as plain; 10 to 35 do
        // not.
        for (int i = channel; i < kSignatureBytes; i += 3) {
            lowest = std::min<int>(lowest, signature.value[i]);
            highest = std::max<int>(highest, signature.value[i]);
        }
        if (highest - lowest > kSignatureTolerance) return false;
    }
    return true;
}

bool step_is_watched(const QuickJoinSettings& settings, int step) {
    return settings.signed_step[step] && !signature_is_plain(settings.signature[step]);
}

bool ScreenCapture::open(Platform& platform) {
    const ModuleHandle module = load_system_library(platform, kCaptureLibrary);
    if (module == 0) return false;
    // Stored before the lookups because close does nothing while module_ is 0.
    module_ = module;
    create_dc_ = platform.procedure_address(module, "CreateCompatibleDC");
    create_bitmap_ = platform.procedure_address(module, "CreateCompatibleBitmap");
    select_ = platform.procedure_address(module, "SelectObject");
    bit_blt_ = platform.procedure_address(module, "BitBlt");
    dib_bits_ = platform.procedure_address(module, "GetDIBits");
    delete_object_ = platform.procedure_address(module, "DeleteObject");
    delete_dc_ = platform.procedure_address(module, "DeleteDC");
    if (create_dc_ == 0 || create_bitmap_ == 0 || select_ == 0 || bit_blt_ == 0 || dib_bits_ == 0 ||
        delete_object_ == 0 || delete_dc_ == 0) {
        close(platform);
        return false;
    }
    screen_ = platform.screen_dc();
    if (screen_ != 0) memory_ = platform.create_compatible_dc(create_dc_, screen_);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours. A failure at any of the three steps leaves
    // bitmap_ 0, so one test covers them.
    if (memory_ != 0) bitmap_ = platform.create_compatible_bitmap(create_bitmap_, screen_, kPatchSize, kPatchSize);
    if (bitmap_ == 0) {
        close(platform);
        return false;
    }
    return true;
}

bool ScreenCapture::read(Platform& platform, std::int32_t x, std::int32_t y, ScreenSignature& signature) {
    if (bitmap_ == 0) return false;
    const GdiObject before = platform.select_object(select_, memory_, bitmap_);
    if (before == 0) return false;
    const bool copied = platform.bit_blt(bit_blt_, memory_, kPatchSize, kPatchSize, screen_, patch_edge(x),
                                         patch_edge(y));
    // GetDIBits reads a bitmap that is selected into no device context.
    platform.select_object(select_, memory_, before);
    // Tested only after the old bitmap is back, so a failed copy leaves the contexts ready for
    // another read.
    if (!copied) return false;
    std::uint32_t pixels[kPatchSize * kPatchSize] = {};
    // GetDIBits returns the number of rows copied; anything but all 16 is a failure, and signature
    // keeps its former value.
    if (platform.dib_bits(dib_bits_, memory_, bitmap_, kPatchSize, kPatchSize, pixels) != kPatchSize) return false;
    signature = signature_of(pixels);
    return true;
}

void ScreenCapture::close(Platform& platform) {
    if (module_ == 0) return;
    // The memory context goes first: a bitmap still selected into one (when putting the old
    // one back failed) cannot be deleted.
    if (memory_ != 0) platform.delete_dc(delete_dc_, memory_);
    if (bitmap_ != 0) platform.delete_object(delete_object_, bitmap_);
    if (screen_ != 0) platform.release_screen_dc(screen_);
    // Freed last, as the deletions above call functions inside this library.
    platform.free_library(module_);
    *this = ScreenCapture{};
}

}  // namespace korvel
