/*
 * Reads a BMP file from the current position of a stream and holds it as a TBitmap. ReadBitmapFile
 * checks the 14-byte file header and the DIB headers, finds the pixel data, and passes both to
 * DecodeDib. It reads everything through the picture budget. Every change of content goes through
 * SetImage, which raises OnChange.
 */
#include "imaging/Bitmap.h"

#include <algorithm>

#include "imaging/DibDecoder.h"
#include "imaging/ImagingErrors.h"
#include "imaging/JPEGImage.h"
#include "imaging/PictureLimits.h"
#include "imaging/Stream.h"
#include "platform/raster/Drawing.h"

namespace corvane {

namespace {

#pragma pack(push, 1)
struct BitmapFileHeader {
    uint16_t Type;  // "BM"
    uint32_t Size;
    uint16_t Reserved1;
    uint16_t Reserved2;
    uint32_t OffBits;
};
#pragma pack(pop)
static_assert(sizeof(BitmapFileHeader) == 14);

constexpr const char* InvalidBitmap = "Bitmap image is not valid";

[[noreturn]] void Fail() {
    throw EInvalidGraphic(InvalidBitmap);
}

}  // namespace

Bitmap32 ReadBitmapFile(TStream& stream, TPictureBudget& budget) {
    const uint64_t base = stream.Position();
    // The bytes from the start position to the end of the stream, or 0 when the position lies past
    // the end.
    const uint64_t size = stream.Size() - std::min(base, stream.Size());
    const std::vector<uint8_t> head =
        budget.ReadUpTo(stream, base, sizeof(BitmapFileHeader) + MaxDibHeadBytes);
    BitmapFileHeader file{};
    // 0x4D42 is "BM" read as a little-endian 16-bit value.
    if (!ReadStruct(Bytes(head), 0, file) || file.Type != 0x4D42) Fail();
    const Bytes info = Bytes(head).subspan(sizeof file);
    const DibOptions options{InvalidBitmap};
    const DibInfo layout = ReadDibInfo(info, options);
    CheckPictureSize(layout.Width, layout.Height);

    // Writers that leave the pixel offset 0 put the pixels right after the colour table; a
    // stated offset must lie past the headers and the colours the pixels use, inside the file.
    uint64_t bitsAt = sizeof file + layout.TableEnd;
    if (file.OffBits != 0) {
        // For example, with a 40-byte DIB header the stated offset must be at least 54, and it
        // must be less than the file size.
        if (file.OffBits < sizeof file + layout.HeadersEnd || file.OffBits >= size) Fail();
        bitsAt = file.OffBits;
    }
    std::vector<uint8_t> bits;
    // The length of run-length data is not known beforehand, so up to the most it may need is
    // read; uncompressed pixels must be there in full or the file fails.
    if (layout.RunLength)
        bits = budget.ReadUpTo(stream, base + bitsAt, layout.MostBitsSize);
    else if (!budget.ReadAt(stream, base + bitsAt, layout.BitsSize, bits))
        Fail();
    return DecodeDib(info, Bytes(bits), options, budget).Image;
}

// Copies the pixels, the transparency and the date, but not the OnChange or OnProgress handlers.
std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->FImage = FImage;
    copy->SetTransparent(Transparent());
    copy->SetDateTaken(DateTaken());
    return copy;
}

void TBitmap::LoadFromStream(TStream& stream) {
    SetImage(ReadBitmapFile(stream, StartBudget()));
}

void TBitmap::Draw(Bitmap32& dest, const TRect& rect) const {
    if (FImage.Empty()) return;
    StretchBlt(dest, rect.Left, rect.Top, int32_t(rect.Width()), int32_t(rect.Height()), FImage, 0,
               0, FImage.Width(), FImage.Height());
}

void TBitmap::Assign(const TGraphic& source) {
    if (auto bitmap = dynamic_cast<const TBitmap*>(&source)) {
        // Assigning a bitmap to itself changes nothing and raises no OnChange.
        if (bitmap != this) SetImage(bitmap->FImage);
        return;
    }
    if (auto jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
        // This decodes the JPEG picture first if it has not been decoded yet, and any decoding
        // error passes through.
        SetImage(jpeg->DecodedImage());
        return;
    }
    throw EInvalidGraphicOperation(std::string("Cannot assign a ") + source.ClassName() + " to a " +
                                   ClassName());
}

void TBitmap::SetImage(Bitmap32 image) {
    FImage = std::move(image);
    Changed();
}

}  // namespace corvane
