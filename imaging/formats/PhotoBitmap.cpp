/*
 * Loads, copies and draws photo-format pictures. LoadFromStream takes the subclass's Decode result
 * and drops an opacity plane that is fully opaque. It then turns pixels and opacities upright
 * together and stores them, and Draw picks a plain or an alpha-blended draw by whether opacities
 * were kept. SplitAlpha serves decoders that deliver each pixel's opacity in its top byte.
 */
#include "imaging/formats/PhotoBitmap.h"

#include <algorithm>

#include "imaging/AlphaDraw.h"
#include "imaging/Orientation.h"

namespace corvane {

// The copy is made through the class's own factory, so it has the derived type; the cast relies on
// ClassType being this object's class.
std::unique_ptr<TGraphic> TPhotoBitmap::Clone() const {
    std::unique_ptr<TGraphic> copy = ClassType()->Create();
    auto& photo = static_cast<TPhotoBitmap&>(*copy);
    photo.FImage = FImage;
    photo.FAlpha = FAlpha;
    photo.SetTransparent(Transparent());
    photo.SetDateTaken(DateTaken());
    return copy;
}

void TPhotoBitmap::LoadFromStream(TStream& stream) {
    TPictureBudget& budget = StartBudget();
    TDecodedPicture decoded = Decode(stream, budget);
    // A picture that is opaque throughout is drawn as a plain bitmap.
    if (std::all_of(decoded.Alpha.begin(), decoded.Alpha.end(), [](uint8_t a) { return a == 255; }))
        decoded.Alpha = {};
    const int32_t width = decoded.Image.Width(), height = decoded.Image.Height();
    // The budget is charged for the turned copy only when a turn happens: 4 bytes per pixel, or 5
    // when an opacity byte per pixel is kept too.
    if (decoded.Orientation != OrientationAsStored)
        budget.AllowImage(width, height, decoded.Alpha.empty() ? 4 : 5);  // the turned copy
    // Opacities are turned with the width and height from before the turn, so they stay in step
    // with the pixels turned two lines below.
    FAlpha = TurnUprightAlpha(std::move(decoded.Alpha), width, height, decoded.Orientation);
    SetTransparent(!FAlpha.empty());
    SetImage(TurnUpright(std::move(decoded.Image), decoded.Orientation));
    SetDateTaken(decoded.Taken);
}

void TPhotoBitmap::Draw(Bitmap32& dest, const TRect& rect) const {
    if (FAlpha.empty())
        TBitmap::Draw(dest, rect);
    else if (!FImage.Empty())
        DrawWithAlpha(dest, rect, FImage, FAlpha);
}

// Example: pixel 0x80FF0000 puts 0x80 in the plane and leaves 0x00FF0000 in the image; row y of
// the plane matches Scanline(y).
std::vector<uint8_t> SplitAlpha(Bitmap32& image) {
    const int32_t width = image.Width(), height = image.Height();
    std::vector<uint8_t> alpha(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        Pixel* line = image.Scanline(y);
        uint8_t* out = alpha.data() + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            out[x] = uint8_t(line[x] >> 24);
            line[x] &= 0xFFFFFF;
        }
    }
    return alpha;
}

}  // namespace corvane
