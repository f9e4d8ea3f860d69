#include "imaging/Orientation.h"

#include <algorithm>

#include "imaging/ExifTags.h"

namespace corvane {

namespace {

// The source of the upright picture's pixel (x, y) in the stored picture of w x h:
// sx = X0 + XX * x + XY * y, sy = Y0 + YX * x + YY * y.
struct Mapping {
    int64_t X0, XX, XY, Y0, YX, YY;
};

Mapping MappingOf(int orientation, int64_t w, int64_t h) {
    switch (orientation) {
        case 2:
            return {w - 1, -1, 0, 0, 0, 1};
        case 3:
            return {w - 1, -1, 0, h - 1, 0, -1};
        case 4:
            return {0, 1, 0, h - 1, 0, -1};
        case 5:
            return {0, 0, 1, 0, 1, 0};
        case 6:
            return {0, 0, 1, h - 1, -1, 0};
        case 7:
            return {w - 1, 0, -1, h - 1, -1, 0};
        case 8:
            return {w - 1, 0, -1, 0, 1, 0};
        default:
            return {0, 1, 0, 0, 0, 1};
    }
}

// Fills the upright picture tile by tile, so that a quarter turn reads the stored rows in short
// runs that stay in the cache. srcRow(y) and dstRow(y) give rows counted from the top.
template <typename SrcRow, typename DstRow>
void Turn(int orientation, int32_t storedWidth, int32_t storedHeight, SrcRow srcRow,
          DstRow dstRow) {
    constexpr int32_t Tile = 64;
    const bool swap = SwapsSides(orientation);
    const int32_t width = swap ? storedHeight : storedWidth;
    const int32_t height = swap ? storedWidth : storedHeight;
    const Mapping m = MappingOf(orientation, storedWidth, storedHeight);
    for (int32_t ty = 0; ty < height; ty += Tile)
        for (int32_t tx = 0; tx < width; tx += Tile)
            for (int32_t y = ty; y < std::min(height, ty + Tile); ++y) {
                auto* out = dstRow(y);
                for (int32_t x = tx; x < std::min(width, tx + Tile); ++x) {
                    const int64_t sx = m.X0 + m.XX * x + m.XY * y;
                    const int64_t sy = m.Y0 + m.YX * x + m.YY * y;
                    out[x] = srcRow(int32_t(sy))[sx];
                }
            }
}

bool Turns(int orientation) {
    return orientation >= 2 && orientation <= 8;
}

}  // namespace

int ReadTiffOrientation(Bytes tiff) {
    return ReadTiffTags(tiff).Orientation;
}

int ReadExifOrientation(Bytes exif) {
    return ReadExifTags(exif).Orientation;
}

Bitmap32 TurnUpright(Bitmap32 stored, int orientation) {
    if (!Turns(orientation) || stored.Empty()) return stored;
    const bool swap = SwapsSides(orientation);
    Bitmap32 upright(swap ? stored.Height() : stored.Width(),
                     swap ? stored.Width() : stored.Height());
    Turn(
        orientation, stored.Width(), stored.Height(), [&](int32_t y) { return stored.Scanline(y); },
        [&](int32_t y) { return upright.Scanline(y); });
    return upright;
}

std::vector<uint8_t> TurnUprightAlpha(std::vector<uint8_t> alpha, int32_t storedWidth,
                                      int32_t storedHeight, int orientation) {
    if (!Turns(orientation) || alpha.size() != size_t(storedWidth) * size_t(storedHeight))
        return alpha;
    const int32_t width = SwapsSides(orientation) ? storedHeight : storedWidth;
    std::vector<uint8_t> upright(alpha.size());
    Turn(
        orientation, storedWidth, storedHeight,
        [&](int32_t y) { return alpha.data() + size_t(y) * size_t(storedWidth); },
        [&](int32_t y) { return upright.data() + size_t(y) * size_t(width); });
    return upright;
}

}  // namespace corvane
