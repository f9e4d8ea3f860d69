#include "player/RestoringScreen.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/Drawing.h"

namespace corvane {

void TRestoringScreen::CopyInPlace(int32_t y, int32_t left, int32_t right) {
    FRestorer.RowCopy(y, FFrame.Scanline(y), &Picture(), Picture().Scanline(y), left, right);
}

void TRestoringScreen::Use(const TRect& area, bool overwrite) {
    const TRect r = Intersect(area, FFrame.Bounds());
    if (r.IsEmpty()) return;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
        FRestorer.RowAccess(y, FFrame.Scanline(y), r.Left, r.Right, overwrite);
}

void TRestoringScreen::Copy(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
    const TRect area = BitBltBounds(FFrame, x, y, w, h, Picture(), sx, sy);
    if (area.IsEmpty()) return;
    if (sx == x && sy == y) {
        for (int32_t row = area.Top; row < area.Bottom; ++row)
            CopyInPlace(row, area.Left, area.Right);
        return;
    }
    const size_t bytes = size_t(area.Width()) * sizeof(Pixel);
    for (int32_t row = area.Top; row < area.Bottom; ++row) {
        Pixel* out = FFrame.Scanline(row);
        FRestorer.RowAccess(row, out, area.Left, area.Right, true);
        std::memcpy(out + area.Left, Picture().Scanline(row + (sy - y)) + area.Left + (sx - x),
                    bytes);
    }
}

void TRestoringScreen::Stretch(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                               int32_t sw, int32_t sh) {
    // A copy of the same size is one (StretchBlt makes it one too).
    if (w == sw && h == sh && w > 0 && h > 0) {
        Copy(x, y, w, h, sx, sy);
        return;
    }
    const TRect area = StretchBltBounds(FFrame, x, y, w, h, Picture(), sx, sy, sw, sh);
    if (area.IsEmpty()) return;
    Use(area, true);
    StretchBlt(FFrame, x, y, w, h, Picture(), sx, sy, sw, sh);
}

void TRestoringScreen::Reveal(const std::optional<Region>& region) {
    const int32_t W = std::min(FFrame.Width(), Width());
    const int32_t H = std::min(FFrame.Height(), Height());
    if (!region) {
        for (int32_t y = 0; y < H; ++y) CopyInPlace(y, 0, W);
        return;
    }
    // Band by band as a clipped copy walks them: a band of one span from its top row down, a
    // band of several spans row by row, each row left to right.
    for (const Region::Band& band : region->Bands()) {
        if (band.Bottom <= 0) continue;
        if (band.Top >= H) break;
        const int32_t top = std::max(band.Top, 0), bottom = std::min(band.Bottom, H);
        const auto spans = region->SpansOf(band);
        for (int32_t y = top; y < bottom; ++y)
            for (const Region::Span& s : spans) {
                const int32_t left = std::max(s.Left, 0), right = std::min(s.Right, W);
                if (left < right) CopyInPlace(y, left, right);
            }
    }
}

void TRestoringScreen::CopyWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                  int32_t sy) {
    // The copy reads the frame as it stands: all of it is brought up to date first.
    Use(FFrame.Bounds(), false);
    BitBlt(FFrame, x, y, w, h, FFrame, sx, sy);
}

void TRestoringScreen::StretchWithin(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                     int32_t sy, int32_t sw, int32_t sh) {
    Use(FFrame.Bounds(), false);
    StretchBlt(FFrame, x, y, w, h, FFrame, sx, sy, sw, sh);
}

Bitmap32& TRestoringScreen::Pixels(const TRect& area) {
    Use(area, false);
    return FFrame;
}

}  // namespace corvane
