/*
 * Turns the catalogue's bar entries into calls of BarsRegion. Each routine passes the
 * progress-scaled extents it uses, doubled where its mode fills the bars in two passes, together
 * with a horizontal and a vertical mode, and passes extent 0 and mode 0 for an axis it does not
 * use. The region built is revealed on the screen, so the new picture shows through it over the
 * old frame. The routines keep no state and ignore the picture and progress arguments; the last
 * one reveals the intersection of two regions instead of a single one.
 */
#include "effects/families/Bars.h"

#include "effects/StripRegions.h"
#include "platform/raster/RegionApi.h"

// Each routine reveals the bars of one frame. The bar modes: 1 from the right (bottom), 2 from
// the left (top), 3 alternate bars from both sides together, 4 left (top) then right (bottom),
// 5 right (bottom) then left (top). Modes 1, 2, 4 and 5 fill the even bars first and the odd
// bars second, so they are given twice the extent; mode 3 fills all bars over the plain extent.

namespace corvane::Bars {

namespace {

// Reveals the bars of the given extents and modes; where no bar region is built, nothing is
// drawn.
void RevealBars(TEffectScreen& Screen, int32_t W, int32_t H, int32_t XExtent, int32_t YExtent,
                int32_t HorzMode, int32_t VertMode) {
    // The region goes to Reveal just as BarsRegion returned it, and only when the result tests
    // true.
    if (const auto R = BarsRegion(XExtent, YExtent, W, H, HorzMode, VertMode)) Screen.Reveal(R);
}

}  // namespace

// Each row: XExtent, YExtent, horizontal mode, vertical mode.
void BarsInFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                     int32_t, int32_t) {
    // With X = 150, BarsRegion receives 300 as its X extent, doubled because mode 1 fills the even
    // bars and then the odd ones.
    RevealBars(Screen, W, H, 2 * X, 0, 1, 0);
}

void BarsInFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                    int32_t, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 0, 2, 0);
}

void BarsLeftThenRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 0, 4, 0);
}

void BarsRightThenLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 0, 5, 0);
}

void BarsFromBothSides(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t, int32_t) {
    RevealBars(Screen, W, H, X, 0, 3, 0);
}

void BarsFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                    int32_t Y, int32_t) {
    // The vertical counterpart of entry 60: only the Y extent, doubled, goes in, with horizontal
    // mode 0 and X extent 0.
    RevealBars(Screen, W, H, 0, 2 * Y, 0, 1);
}

void BarsFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t, int32_t Y,
                 int32_t) {
    RevealBars(Screen, W, H, 0, 2 * Y, 0, 2);
}

void BarsTopThenBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                       int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 0, 2 * Y, 0, 4);
}

void BarsBottomThenTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                       int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 0, 2 * Y, 0, 5);
}

void BarsFromTopAndBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                          int32_t Y, int32_t) {
    // Like entry 64 on the other axis: mode 3 fills in one pass, so Y goes in undoubled.
    RevealBars(Screen, W, H, 0, Y, 0, 3);
}

void CrissCrossFromBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                               int32_t X, int32_t Y, int32_t) {
    // Both axes at once, each extent doubled because mode 1 on both axes fills in two passes; one
    // region is built from both modes.
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 1, 1);
}

void CrissCrossFromTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                            int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 1, 2);
}

void CrissCrossFromBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                              int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 2, 1);
}

void CrissCrossFromTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                           int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 2, 2);
}

void CrissCrossBounceFromTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                 int32_t X, int32_t Y, int32_t) {
    // Modes 4 and 5 on both axes; the four bounce entries differ only in which of the two orders
    // each axis takes.
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 4, 4);
}

void CrissCrossBounceFromBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                    int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 4, 5);
}

void CrissCrossBounceFromTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                  int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 5, 4);
}

void CrissCrossBounceFromBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                     int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, 2 * X, 2 * Y, 5, 5);
}

void CrissCrossFromRightTopAndBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                     int32_t X, int32_t Y, int32_t) {
    // As soon as one axis uses mode 3, both extents stay plain, even on the axis whose mode 1 or 2
    // is given a doubled extent in the other entries.
    RevealBars(Screen, W, H, X, Y, 1, 3);
}

void CrissCrossFromLeftTopAndBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                    int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, X, Y, 2, 3);
}

void CrissCrossFromLeftRightAndBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                      int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, X, Y, 3, 1);
}

void CrissCrossFromLeftRightAndTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                   int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, X, Y, 3, 2);
}

void CrissCrossFromTopLeftRightAndBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W,
                                         int32_t H, int32_t X, int32_t Y, int32_t) {
    RevealBars(Screen, W, H, X, Y, 3, 3);
}

void CrissCrossFromBottomLeftTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                      int32_t X, int32_t Y, int32_t) {
    // Only where the bars from the bottom right and those from the top left overlap.
    auto A = BarsRegion(2 * X, 2 * Y, W, H, 1, 1);
    {
        // B is destroyed at the end of this block, once it has been folded into A and before the
        // reveal.
        const auto B = BarsRegion(2 * X, 2 * Y, W, H, 2, 2);
        // If either region could not be built, nothing is revealed and the old frame stays as it
        // is.
        if (!A || !B) return;
        // RGN_AND writes the intersection of A and B back into A, so A serves as both the
        // destination and the first source.
        CombineRgn(*A, *A, *B, RGN_AND);
    }
    // A now holds only the overlap, so the picture shows nowhere the two bar sets do not meet.
    Screen.Reveal(A);
}

}  // namespace corvane::Bars
