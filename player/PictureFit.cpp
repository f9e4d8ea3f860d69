#include "player/PictureFit.h"

#include "imaging/Bitmap.h"
#include "imaging/JPEGImage.h"
#include "imaging/Metafile.h"
#include "imaging/ResampleBitmap.h"
#include "player/FittedPicture.h"
#include "player/Placement.h"

namespace corvane {

namespace {

// The pixels a bitmap class holds, when drawing it at its own size would only copy them; none
// for a picture with transparent parts, which are drawn over the background.
const Bitmap32* HeldPixels(const TGraphic& graphic) {
    if (graphic.Transparent()) return nullptr;
    if (auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) return &bitmap->Image();
    return nullptr;
}

}  // namespace

TRect FittedRect(const TFitTarget& target, int32_t width, int32_t height) {
    TPlacementInput in;
    in.ClientWidth = target.ClientWidth;
    in.ClientHeight = target.ClientHeight;
    in.FrameWidth = target.FrameWidth;
    in.SourceWidth = width;
    in.SourceHeight = height;
    in.Proportional = target.Proportional;
    in.Stretch = target.Stretch;
    in.Center = target.Center;
    return CalcPlacement(in);
}

Bitmap32 PictureBitmap(const TGraphic& graphic, Pixel background) {
    if (const Bitmap32* pixels = HeldPixels(graphic)) return *pixels;
    if (auto* jpeg = dynamic_cast<const TJPEGImage*>(&graphic)) return jpeg->DecodedImage();
    Bitmap32 drawn(graphic.Width(), graphic.Height(), background);
    if (!drawn.Empty()) graphic.Draw(drawn, drawn.Bounds());
    return drawn;
}

Bitmap32 ResampledPicture(const TGraphic& graphic, int32_t width, int32_t height,
                          Pixel background) {
    Bitmap32 target;
    if (dynamic_cast<const TMetafile*>(&graphic)) {
        // A drawing has no pixels to resample: it is drawn at the size asked for.
        target.SetSize(width, height, background);
        if (!target.Empty()) graphic.Draw(target, target.Bounds());
        return target;
    }
    if (const Bitmap32* pixels = HeldPixels(graphic)) {
        ResampleBitmap(width, height, *pixels, target);
        return target;
    }
    // A JPEG picture decodes at a reduced scale where the size allows, row by row as the filter
    // takes them where it can.
    if (const std::unique_ptr<TRowSource> rows = graphic.ReducedRows(width, height)) {
        ResampleRows(width, height, *rows, target);
        return target;
    }
    if (const std::shared_ptr<const Bitmap32> image = graphic.ReducedImage(width, height)) {
        ResampleBitmap(width, height, *image, target);
        return target;
    }
    ResampleBitmap(width, height, PictureBitmap(graphic, background), target);
    return target;
}

Bitmap32 FittedBitmap(const TGraphic& graphic, const TFitTarget& target) {
    const int32_t width = graphic.Width(), height = graphic.Height();
    const TRect place = FittedRect(target, width, height);
    const auto a = int32_t(place.Width()), b = int32_t(place.Height());
    if (graphic.Empty() || a <= 0 || b <= 0) return Bitmap32();
    if (a == width && b == height) return PictureBitmap(graphic, target.Background);
    return ResampledPicture(graphic, a, b, target.Background);
}

std::unique_ptr<TGraphic> FitGraphic(std::unique_ptr<TGraphic> graphic, const TFitTarget& target) {
    const int32_t width = graphic->Width(), height = graphic->Height();
    const TRect place = FittedRect(target, width, height);
    const auto a = int32_t(place.Width()), b = int32_t(place.Height());
    if (graphic->Empty() || a <= 0 || b <= 0 || (a == width && b == height)) {
        graphic->Decode();
        return graphic;
    }
    return std::make_unique<TFittedPicture>(
        ResampledPicture(*graphic, a, b, target.Background));
}

}  // namespace corvane
