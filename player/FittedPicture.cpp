/*
 * Clones, refuses stream loading, and draws a fitted picture by stretching its held pixels over
 * the destination rectangle.
 */
#include "player/FittedPicture.h"

#include "imaging/ImagingErrors.h"
#include "platform/raster/Drawing.h"

namespace corvane {

std::unique_ptr<TGraphic> TFittedPicture::Clone() const {
    auto copy = std::make_unique<TFittedPicture>();
    // The clone shares the same immutable pixels; nothing is copied.
    copy->FImage = FImage;
    return copy;
}

void TFittedPicture::LoadFromStream(TStream&) {
    throw EInvalidGraphicOperation("A fitted picture is not read from a file");
}

void TFittedPicture::Draw(Bitmap32& dest, const TRect& rect) const {
    // An empty image leaves dest untouched.
    if (FImage->Empty()) return;
    StretchBlt(dest, rect.Left, rect.Top, int32_t(rect.Width()), int32_t(rect.Height()), *FImage, 0,
               0, FImage->Width(), FImage->Height());
}

}  // namespace corvane
