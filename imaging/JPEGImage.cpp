/*
 * Keeps a JPEG file's bytes and its upright size, read from the header at load time. The full
 * pixels are decoded once, on first use, and shared with clones. Reduced images and row readers
 * decode the bytes again at a smaller scale and are not kept. A load drops the pixels of the
 * previous file, so the pixels always match the bytes held.
 */
#include "imaging/JPEGImage.h"

#include "imaging/DisplayDepth.h"
#include "imaging/JpegCodec.h"
#include "imaging/Orientation.h"
#include "imaging/PictureLimits.h"
#include "imaging/Stream.h"
#include "platform/raster/Drawing.h"

namespace corvane {

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    copy->FData = FData;
    copy->FWidth = FWidth;
    copy->FHeight = FHeight;
    copy->FGrayscale = FGrayscale;
    copy->FOrientation = FOrientation;
    // The decoded pixels are shared through the pointer, not decoded again, so both pictures hold
    // the same image.
    copy->FDecoded = FDecoded;
    copy->SetTransparent(Transparent());
    copy->SetDateTaken(DateTaken());
    return copy;
}

void TJPEGImage::LoadFromStream(TStream& stream) {
    // libjpeg reads from memory: the whole file, within the budget's ceiling.
    std::vector<uint8_t> data = StartBudget().ReadWhole(stream);
    const JpegHeader header = ReadJpegHeader(data);
    // Refused at once rather than at the first drawing, so the load itself reports it.
    CheckPictureSize(header.Width, header.Height);
    FData = std::move(data);
    // For example, a file stored as 4000x3000 with a side-swapping orientation reports Width 3000
    // and Height 4000.
    const bool swap = SwapsSides(header.Orientation);
    FWidth = swap ? header.Height : header.Width;
    FHeight = swap ? header.Width : header.Height;
    FGrayscale = header.Grayscale;
    FOrientation = header.Orientation;
    SetDateTaken(header.Taken);
    // Pixels decoded from the previous file must not outlive it.
    FDecoded.reset();
    Changed();
}

const Bitmap32& TJPEGImage::DecodedImage() const {
    if (!FDecoded) {
        // Quantising is decided when the picture is decoded, not when it is loaded.
        const bool quantize = FGrayscale || DisplayBitsPerPixel() <= 8;
        FDecoded = std::make_shared<const Bitmap32>(
            TurnUpright(DecodeJpeg(FData, quantize), FOrientation));
    }
    return *FDecoded;
}

std::shared_ptr<const Bitmap32> TJPEGImage::OwnSizeImage() const {
    if (Empty()) return nullptr;
    DecodedImage();
    return FDecoded;
}

std::shared_ptr<const Bitmap32> TJPEGImage::ReducedImage(int32_t minWidth,
                                                         int32_t minHeight) const {
    // Pixels already decoded cost less to use than decoding the file again.
    if (Empty() || FDecoded) return OwnSizeImage();
    // The reduction applies to the picture as stored, before it is turned upright.
    const bool swap = SwapsSides(FOrientation);
    const int32_t storedWidth = swap ? FHeight : FWidth, storedHeight = swap ? FWidth : FHeight;
    // For example, an upright picture of 3000x4000 with a minimum of 700x900 becomes stored
    // 4000x3000 with a minimum of 900x700. A scale of 1/8 gives 500x375, which is too small, so
    // 1/4 is used and gives 1000x750.
    const int d = JpegScaleDenominator(storedWidth, storedHeight, swap ? minHeight : minWidth,
                                       swap ? minWidth : minHeight);
    if (d == 1) return OwnSizeImage();
    const bool quantize = FGrayscale || DisplayBitsPerPixel() <= 8;
    return std::make_shared<const Bitmap32>(
        TurnUpright(DecodeJpeg(FData, quantize, d), FOrientation));
}

std::unique_ptr<TRowSource> TJPEGImage::ReducedRows(int32_t minWidth, int32_t minHeight) const {
    // A turned picture is turned whole; one decoded already has its pixels.
    if (Empty() || FDecoded || FOrientation != OrientationAsStored) return nullptr;
    // The picture is stored upright here, so its width and height are used as they stand.
    const int d = JpegScaleDenominator(FWidth, FHeight, minWidth, minHeight);
    const bool quantize = FGrayscale || DisplayBitsPerPixel() <= 8;
    // The reader keeps reading FData, so this picture must not be reloaded or destroyed while the
    // reader is in use.
    return std::make_unique<TJpegRowReader>(FData, quantize, d);
}

void TJPEGImage::Draw(Bitmap32& dest, const TRect& rect) const {
    if (Empty()) return;
    // The first drawing decodes the picture and keeps the result for later drawings.
    const Bitmap32& image = DecodedImage();
    StretchBlt(dest, rect.Left, rect.Top, int32_t(rect.Width()), int32_t(rect.Height()), image, 0,
               0, image.Width(), image.Height());
}

}  // namespace corvane
