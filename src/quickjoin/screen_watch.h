// Watching the game's screen: a small patch of it around a click point, reduced to a
// signature that survives noise, and captured through the system's GDI.
//
// The patch is kPatchSize x kPatchSize pixels with the point at (kPatchSize / 2, kPatchSize / 2);
// its signature (settings.h) is the mean colour of each cell of a kSignatureGrid x
// kSignatureGrid grid over it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "settings_records/quick_join_settings.h"

namespace korvel {

constexpr int kPatchSize = 16;
constexpr int kSignatureGrid = 4;
static_assert(kSignatureBytes == kSignatureGrid * kSignatureGrid * 3, "a mean colour per cell");
// How far each mean colour value may lie from the recorded one for the screen to match.
constexpr int kSignatureTolerance = 24;
// How often a watched step looks at the screen, in milliseconds.
constexpr std::uint32_t kWatchPoll = 15;

constexpr const char* kCaptureLibrary = "gdi32.dll";

// The signature of a patch's pixels (0x00RRGGBB, top row first).
ScreenSignature signature_of(const std::uint32_t (&pixels)[kPatchSize * kPatchSize]);

// Whether every mean colour value of seen lies within kSignatureTolerance of recorded's.
bool signatures_match(const ScreenSignature& seen, const ScreenSignature& recorded);

// Whether the signature is of one colour within the tolerance: for each of red, green and
// blue, the 16 cells' means lie no further apart than kSignatureTolerance, so that a screen of
// that one colour would match it. Such a signature tells nothing: a capture that cannot read
// the screen gives one (black in a full-screen mode), and so does a plain area, while a
// loading screen of that colour (black, too) would match it.
bool signature_is_plain(const ScreenSignature& signature);

// Whether a watched join watches step's screen: its signature is given and not of one colour.
// Every other step waits its fixed pause.
bool step_is_watched(const QuickJoinSettings& settings, int step);

// The screen capture of one watched join or one calibration: gdi32.dll from the system folder
// only, the screen's device context and one patch-sized bitmap, kept while it is open.
class ScreenCapture {
public:
    // Loads gdi32.dll and its functions, takes the screen's device context and makes the
    // patch's bitmap. False, with everything handed back, when any of it fails.
    bool open(Platform& platform);
    // Copies the patch around the screen point (x, y) and reduces it to its signature; false
    // when the capture fails.
    bool read(Platform& platform, std::int32_t x, std::int32_t y, ScreenSignature& signature);
    // Hands everything back; nothing when open did not succeed.
    void close(Platform& platform);
    bool is_open() const { return module_ != 0; }

private:
    ModuleHandle module_ = 0;
    ProcedureAddress create_dc_ = 0;
    ProcedureAddress create_bitmap_ = 0;
    ProcedureAddress select_ = 0;
    ProcedureAddress bit_blt_ = 0;
    ProcedureAddress dib_bits_ = 0;
    ProcedureAddress delete_object_ = 0;
    ProcedureAddress delete_dc_ = 0;
    DeviceContext screen_ = 0;
    DeviceContext memory_ = 0;
    GdiObject bitmap_ = 0;
};

}  // namespace korvel
