#pragma once
// The plain effect screen: every operation draws straight onto a bitmap that holds the old
// picture (the design's way, and what any composition is measured against). The bitmap's own
// clip region and origin apply to the copies as they do to BitBlt and StretchBlt. It may be made
// for the top-left W x H part of larger bitmaps, so that a test can see a routine keep within it.

#include "effects/EffectScreen.h"

namespace corvane {

class TBitmapScreen final : public TEffectScreen {
  public:
    TBitmapScreen(Bitmap32& frame, const Bitmap32& picture)
        : TBitmapScreen(frame, picture, picture.Width(), picture.Height()) {}
    TBitmapScreen(Bitmap32& frame, const Bitmap32& picture, int32_t width, int32_t height)
        : TEffectScreen(picture, width, height), FFrame(frame) {}

    void Copy(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) override;
    void Stretch(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
                 int32_t sh) override;
    void Reveal(const std::optional<Region>& region) override;
    void CopyWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) override;
    void StretchWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                       int32_t sw, int32_t sh) override;
    Bitmap32& Pixels(const TRect&) override { return FFrame; }
    using TEffectScreen::Pixels;

  private:
    Bitmap32& FFrame;
};

}  // namespace corvane
