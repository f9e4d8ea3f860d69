#pragma once
// The frame an effect routine draws on: its Screen. On entry the frame holds the old picture,
// whole; the routine draws the new picture (Picture, of the frame's size) onto it through the
// operations below, which follow the drawing rules of BitBlt and StretchBlt (Drawing.h): copies
// of the new picture, scaled or not, in place through a region or from elsewhere; copies of the
// frame's own pixels within the frame; and, for the routines that work pixel by pixel, the
// frame's pixels themselves for an area the routine names.
//
// These operations are the only way a routine reaches the frame. That lets the one who composes
// the frames know what each frame drew, and draw it as it sees fit (the player keeps what the
// last frame left where it can), while the frame is always what the same drawing on a fresh copy
// of the old frame gives. Routines set no clipping of their own: a region is passed to Reveal.

#include <cstdint>
#include <optional>

#include "platform/raster/Bitmap32.h"
#include "platform/raster/Region.h"

namespace corvane {

class TEffectScreen {
  public:
    // The new picture, and the size W x H of the frame that the routines draw (the picture's
    // size, unless the screen was made for a smaller part of the bitmaps).
    const Bitmap32& Picture() const { return FPicture; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

    // The w x h block at (sx, sy) of the picture to (x, y) of the frame, as BitBlt.
    virtual void Copy(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) = 0;
    // The sw x sh block at (sx, sy) of the picture onto the w x h block at (x, y), as StretchBlt.
    virtual void Stretch(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh) = 0;
    // The picture's W x H block in place through the region: exactly the region's pixels inside
    // it show the picture afterwards. No region copies the whole block.
    virtual void Reveal(const std::optional<Region>& region) = 0;
    // The frame's own pixels within the frame, as BitBlt and StretchBlt from the frame to itself:
    // every source pixel is read before any is overwritten.
    virtual void CopyWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) = 0;
    virtual void StretchWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                               int32_t sw, int32_t sh) = 0;
    // The frame's pixels, for a routine that reads and writes them itself, row by row, within
    // area only (the whole frame without an area).
    virtual Bitmap32& Pixels(const TRect& area) = 0;
    Bitmap32& Pixels() { return Pixels(TRect{0, 0, Width(), Height()}); }

  protected:
    TEffectScreen(const Bitmap32& picture, int32_t width, int32_t height)
        : FPicture(picture), FWidth(width), FHeight(height) {}
    ~TEffectScreen() = default;
    TEffectScreen(const TEffectScreen&) = delete;
    TEffectScreen& operator=(const TEffectScreen&) = delete;

  private:
    const Bitmap32& FPicture;
    int32_t FWidth, FHeight;
};

}  // namespace corvane
