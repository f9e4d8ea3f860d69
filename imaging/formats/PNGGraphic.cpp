#include "imaging/formats/PNGGraphic.h"

#include <cstring>

#include "imaging/PngCodec.h"

namespace corvane {

TExifTags PngExifTags(Bytes png) {
    // The chunks after the signature: length, type, data, CRC.
    for (uint64_t at = 8; InRange(png, at, 12);) {
        const uint64_t length = Be32(png.data() + at);
        const uint8_t* type = png.data() + at + 4;
        if (!InRange(png, at + 8, length) || std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "eXIf", 4) == 0)
            return ReadExifTags(png.subspan(at + 8, length));
        at += 12 + length;
    }
    return TExifTags();
}

TDecodedPicture TPNGGraphic::Decode(TStream& stream, TPictureBudget& budget) {
    // libpng needs every image data chunk; nothing else of the file is large.
    const std::vector<uint8_t> data = budget.ReadWhole(stream);
    PngImage png = DecodePng(data, "PNG image is not valid", budget, true);
    const TExifTags tags = PngExifTags(data);
    return TDecodedPicture{std::move(png.Image), std::move(png.Alpha), tags.Orientation, tags.Taken};
}

}  // namespace corvane
