#pragma once
// The effect screen of the player's frames. It draws on the frame bitmap as the plain screen does
// and tells the frame restorer of every span it is about to use, so that each frame starts from
// the old frame without a copy of it: a copy of the picture in place goes through the restorer,
// which leaves out what the frame holds already; any other drawing has its rows brought up to
// date first. The frame bitmap has no clipping and its origin at (0, 0) while it is drawn.

#include "effects/EffectScreen.h"
#include "player/FrameRestorer.h"

namespace corvane {

class TRestoringScreen final : public TEffectScreen {
  public:
    TRestoringScreen(Bitmap32& frame, const Bitmap32& picture, TFrameRestorer& restorer)
        : TEffectScreen(picture, picture.Width(), picture.Height()),
          FFrame(frame),
          FRestorer(restorer) {}

    void Copy(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) override;
    void Stretch(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
                 int32_t sh) override;
    void Reveal(const std::optional<Region>& region) override;
    void CopyWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) override;
    void StretchWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                       int32_t sw, int32_t sh) override;
    Bitmap32& Pixels(const TRect& area) override;
    using TEffectScreen::Pixels;

  private:
    Bitmap32& FFrame;
    TFrameRestorer& FRestorer;

    // The picture's pixels left to right - 1 of row y copied to the same place of the frame.
    void CopyInPlace(int32_t y, int32_t left, int32_t right);
    // The rows of area brought up to date for a caller that writes all of it (overwrite) or
    // reads and writes it.
    void Use(const TRect& area, bool overwrite);
};

}  // namespace corvane
