#pragma once
// Bitmaps of known pixels for the tests of frames, with and without a widget.

#include <cstdint>

#include "platform/raster/Bitmap32.h"

namespace corvane::test {

// A w x h bitmap whose pixel (x, y) is PatternPixel(x, y, seed).
Bitmap32 PatternBitmap(int32_t w, int32_t h, uint32_t seed);
constexpr Pixel PatternPixel(int32_t x, int32_t y, uint32_t seed) {
    return (uint32_t(x * 7 + y * 13) * 2654435761u + seed * 40503u) & 0x00FFFFFFu;
}

// Whether two bitmaps hold the same pixels (compared without the unused byte).
bool SamePixels(const Bitmap32& a, const Bitmap32& b);
// Whether they hold the same pixels, all 32 bits of each.
bool Identical(const Bitmap32& a, const Bitmap32& b);

// The frame of a fresh composition (ComposeFrame on new bitmaps) of the style at the progress,
// drawing from the given state of the shared generator (the random effects draw from it).
Bitmap32 Fresh(const Bitmap32& old, const Bitmap32& picture, int style, int progress,
               uint32_t randomState);

}  // namespace corvane::test
