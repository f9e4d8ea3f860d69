/*
 * Forwards each screen operation to BitBlt or StretchBlt on the frame bitmap, with the picture as
 * source for Copy, Stretch and Reveal and the frame itself as source for the two Within
 * operations.
 */
#include "effects/BitmapScreen.h"

#include "platform/raster/Drawing.h"

namespace corvane {

void TBitmapScreen::Copy(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
    BitBlt(FFrame, x, y, w, h, Picture(), sx, sy);
}

void TBitmapScreen::Stretch(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                            int32_t sw, int32_t sh) {
    StretchBlt(FFrame, x, y, w, h, Picture(), sx, sy, sw, sh);
}

void TBitmapScreen::Reveal(const std::optional<Region>& region) {
    // The region as the clip for one whole copy; the clipping is removed on every way out.
    ClipRemovalOnExit removeClip(FFrame);
    SelectClipRgn(FFrame, region ? &*region : nullptr);
    BitBlt(FFrame, 0, 0, Width(), Height(), Picture(), 0, 0);
}

void TBitmapScreen::CopyWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
    BitBlt(FFrame, x, y, w, h, FFrame, sx, sy);
}

void TBitmapScreen::StretchWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                  int32_t sy, int32_t sw, int32_t sh) {
    StretchBlt(FFrame, x, y, w, h, FFrame, sx, sy, sw, sh);
}

}  // namespace corvane
