/*
 * Builds bitmaps of known pixels, compares bitmaps at two strictnesses, and composes reference
 * frames on new bitmaps for the frame tests.
 */
#include "player/FrameFixtures.h"

#include <cstring>

#include "effects/FrameComposer.h"
#include "effects/Random.h"

namespace corvane::test {

Bitmap32 PatternBitmap(int32_t w, int32_t h, uint32_t seed) {
    Bitmap32 b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, PatternPixel(x, y, seed));
    return b;
}

bool SamePixels(const Bitmap32& a, const Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (((a.GetPixel(x, y) ^ b.GetPixel(x, y)) & 0x00FFFFFFu) != 0) return false;
    return true;
}

bool Identical(const Bitmap32& a, const Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Scanline(y), b.Scanline(y), size_t(a.Width()) * sizeof(Pixel)) != 0)
            return false;
    return true;
}

Bitmap32 Fresh(const Bitmap32& old, const Bitmap32& picture, int style, int progress,
               uint32_t randomState) {
    // Sets the shared generator to randomState, so random effects draw as they did from that
    // state.
    FixedRandomState state(randomState);
    // A new, empty bitmap, so nothing from earlier frames reaches the composition.
    Bitmap32 screen;
    ComposeFrame(screen, old, picture, style, progress);
    return screen;
}

}  // namespace corvane::test
