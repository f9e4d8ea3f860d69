#include "effects/families/PixelateAndDissolve.h"

#include <algorithm>

#include "effects/PixelHelpers.h"
#include "effects/PixelRuns.h"
#include "effects/RandomSequence.h"
#include "platform/MulDiv.h"
#include "platform/raster/Drawing.h"

// Dissolve and the random bars draw from the generator's sequence started at W + H, leaving the
// shared generator as it was: every frame of a transition draws the same numbers, one per unit,
// also for the units it does not copy, and a unit switches to the new picture in the first frame
// whose progress exceeds its number.

namespace corvane::PixelateAndDissolve {

// The centre block of the source is scaled up onto a rectangle that overhangs every edge by twice
// its border, so each source pixel becomes a large block; the border grows toward the middle of
// the transition and shrinks after it. Around the middle the block is blended toward the new
// picture first and scaled from the frame itself.
void Pixelate(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t H, int32_t X,
              int32_t Y, int32_t Progress) {
    Bitmap32& frame = Screen.Pixels();
    const bool firstHalf = Progress <= 50;
    const Bitmap32* S = firstHalf ? &frame : &Picture;
    const int32_t a = firstHalf ? X : W - X, b = firstHalf ? Y : H - Y;
    const int32_t f =
        firstHalf ? 180 - MulDiv(Progress, 82, 50) : MulDiv(Progress - 100, 82, 50) + 180;
    const int32_t bx = MulDiv(a, f, 100), by = MulDiv(b, f, 100);
    const int32_t sw = std::max(W - 2 * bx, 2), sh = std::max(H - 2 * by, 2);
    if (Progress >= 41 && Progress <= 59) {
        BlendRect(frame, Picture, (Progress - 41) * 5 + 5, bx, by, sw, sh);
        S = &frame;
    }
    StretchBlt(frame, -2 * bx, -2 * by, W + 4 * bx, H + 4 * by, *S, bx, by, sw, sh);
}

// One number per pixel, bottom row first, each row from left to right.
void Dissolve(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t H, int32_t,
              int32_t, int32_t Progress) {
    Bitmap32& frame = Screen.Pixels();
    TRandomSequence draws(uint32_t(W + H));
    for (int32_t y = H - 1; y >= 0; --y)
        DissolveRun(frame.Scanline(y), Picture.Scanline(y), size_t(W), draws.State(), Progress);
}

// One number per row, bottom row first; a row shows the new picture in place.
void RandomBarsHorizontal(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                          int32_t, int32_t Progress) {
    TRandomSequence draws(uint32_t(W + H));
    for (int32_t y = H - 1; y >= 0; --y)
        if (draws.Next(100) < Progress) Screen.Copy(0, y, W, 1, 0, y);
}

// One number per column, leftmost first. The columns go in chunks, so that the mask of the
// chunk's copied columns fits in a small fixed buffer.
void RandomBarsVertical(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t H,
                        int32_t, int32_t, int32_t Progress) {
    constexpr int32_t kChunk = 1024;
    Bitmap32& frame = Screen.Pixels();
    TRandomSequence draws(uint32_t(W + H));
    Pixel copied[kChunk];
    for (int32_t left = 0; left < W; left += kChunk) {
        const int32_t n = std::min(kChunk, W - left);
        for (int32_t i = 0; i < n; ++i) copied[i] = draws.Next(100) < Progress ? ~Pixel(0) : 0;
        for (int32_t y = 0; y < H; ++y)
            SelectRun(frame.Scanline(y) + left, Picture.Scanline(y) + left, copied, size_t(n));
    }
}

}  // namespace corvane::PixelateAndDissolve
