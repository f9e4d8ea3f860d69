/*
 * Eighteen routines each choose a horizontal and a vertical shred mode and pass the frame size
 * with X, Y or both through RevealShreds to ShredRegion. The new picture shows through the region
 * that comes back. None of them reads the new picture or the progress, so the region depends only
 * on the extents, the frame size and the two modes. A one-direction routine passes zero for the
 * unused extent together with mode 0, while a two-direction routine passes both extents and two
 * nonzero modes.
 */
#include "effects/families/UnevenShreds.h"

#include "effects/StripRegions.h"

// Each routine reveals the shreds of one frame, their lengths drawn anew every frame. The shred
// modes: 1 from the right (bottom) edge, 2 from the left (top) edge, 3 outward from the centre
// line, 4 inward from both edges; 0 leaves that direction out.

namespace corvane::UnevenShreds {

namespace {

// Reveals the shreds of the given extents and modes; where no shred region is built, nothing
// is drawn.
void RevealShreds(TEffectScreen& Screen, int32_t W, int32_t H, int32_t XExtent, int32_t YExtent,
                  int32_t HorzMode, int32_t VertMode) {
    // ShredRegion takes the two extents first, then the frame size, then the modes, which is not
    // this helper's own order. W and H must stay in the middle slots, since swapping them with the
    // extents would still compile.
    if (const auto R = ShredRegion(XExtent, YExtent, W, H, HorzMode, VertMode)) Screen.Reveal(R);
}

}  // namespace

// Each row: XExtent, YExtent, horizontal mode, vertical mode.
void UnevenShredFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                          int32_t, int32_t) {
    // Horizontal shreds only: X is the extent, and the ignored Y is passed as zero alongside
    // vertical mode 0.
    RevealShreds(Screen, W, H, X, 0, 1, 0);
}

void UnevenShredFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t, int32_t) {
    RevealShreds(Screen, W, H, X, 0, 2, 0);
}

void UnevenShredOutFromMiddleHoriz(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                   int32_t X, int32_t, int32_t) {
    RevealShreds(Screen, W, H, X, 0, 3, 0);
}

void UnevenShredInToMiddleHoriz(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                int32_t X, int32_t, int32_t) {
    RevealShreds(Screen, W, H, X, 0, 4, 0);
}

void UnevenShredFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                           int32_t Y, int32_t) {
    // These are the vertical-only counterparts of the four above: Y becomes the extent, and X is
    // replaced by zero with horizontal mode 0.
    RevealShreds(Screen, W, H, 0, Y, 0, 1);
}

void UnevenShredFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                        int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, 0, Y, 0, 2);
}

void UnevenShredFromHorizon(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                            int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, 0, Y, 0, 3);
}

void UnevenShredInToHorizon(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                            int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, 0, Y, 0, 4);
}

void UnevenShredFromBottomAndRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                   int32_t X, int32_t Y, int32_t) {
    // From here on both extents are passed, and the first mode governs X and the second governs Y,
    // so this routine pairs right-edge shreds with bottom-edge ones.
    RevealShreds(Screen, W, H, X, Y, 1, 1);
}

void UnevenShredFromTopAndRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                int32_t X, int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, X, Y, 1, 2);
}

void UnevenShredFromBottomAndLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                  int32_t X, int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, X, Y, 2, 1);
}

void UnevenShredFromTopAndLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                               int32_t X, int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, X, Y, 2, 2);
}

void UnevenShredFromHorizAndRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                  int32_t X, int32_t Y, int32_t) {
    // Vertical mode 3 sends the vertical shreds out from the centre line, while horizontal mode 1
    // or 2 keeps the horizontal ones on an edge.
    RevealShreds(Screen, W, H, X, Y, 1, 3);
}

void UnevenShredFromHorizAndLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                 int32_t X, int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, X, Y, 2, 3);
}

void UnevenShredFromBottomAndVertMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W,
                                        int32_t H, int32_t X, int32_t Y, int32_t) {
    // The roles swap here: horizontal mode 3 works from the centre line while the vertical shreds
    // keep an edge.
    RevealShreds(Screen, W, H, X, Y, 3, 1);
}

void UnevenShredFromTopAndVertMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                     int32_t X, int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, X, Y, 3, 2);
}

void UnevenShredFromCentre(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                           int32_t Y, int32_t) {
    RevealShreds(Screen, W, H, X, Y, 3, 3);
}

void UnevenShredToCentre(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t Y, int32_t) {
    // This is the only routine with mode 4 in both directions, drawing both sets of shreds inward
    // from the edges.
    RevealShreds(Screen, W, H, X, Y, 4, 4);
}

}  // namespace corvane::UnevenShreds
