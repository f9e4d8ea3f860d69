#include "effects/families/FadeAndSpeckles.h"

#include <algorithm>

#include "effects/ComplexRegion.h"
#include "effects/PixelHelpers.h"
#include "effects/RandomSequence.h"
#include "effects/StripRegions.h"

namespace corvane::FadeAndSpeckles {

// Every red, green and blue byte moves from the old picture toward the new one by
// MulDiv(256, Progress, 100) / 256 of the way, rounded down (also for negative steps); the fourth
// byte keeps the old picture's. The frame holds the old picture at every call, so each frame is
// a fresh blend, never one built on the frame before.
void Fade(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t H, int32_t, int32_t,
          int32_t Progress) {
    BlendRect(Screen.Pixels(), Picture, Progress, 0, 0, W, H);
}

void SpeckleAppearFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                            int32_t Y, int32_t) {
    Screen.Reveal(SpeckleRegion(X, Y, W, H, 1, 0));
}

void SpeckleAppearFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                           int32_t Y, int32_t) {
    Screen.Reveal(SpeckleRegion(X, Y, W, H, 2, 0));
}

void SpeckleAppearFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                             int32_t X, int32_t Y, int32_t) {
    Screen.Reveal(SpeckleRegion(X, Y, W, H, 0, 1));
}

void SpeckleAppearFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                          int32_t Y, int32_t) {
    Screen.Reveal(SpeckleRegion(X, Y, W, H, 0, 2));
}

// A grid of 2q x 2q cells, each drawing its threshold from the generator's sequence started from
// the frame size, column by column from the left, each column from the top. Every frame draws
// the same thresholds, so a cell, once shown, stays while the progress rises; the shared
// generator is left as it was.
void RandomSquaresAppear(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                         int32_t, int32_t Progress) {
    const int32_t q = std::min(W, H) / 50 + 1;
    TRandomSequence draws(uint32_t(W + H) * uint32_t(q));
    TComplexRegion rgn;
    for (int32_t x = 0; x < W; x += 2 * q)
        for (int32_t y = 0; y < H; y += 2 * q)
            if (draws.Next(100) < Progress) rgn.AddRect(x, y, x + 2 * q, y + 2 * q);
    if (const std::optional<Region> cells = rgn.CreateRegion()) Screen.Reveal(cells);
}

}  // namespace corvane::FadeAndSpeckles
