/*
 * Reads only the 30-byte binary header of an EPS file and checks its magic. It then hands the TIFF
 * preview, located by the header's offset and length, to DecodeTiff inherited from TTIFFGraphic.
 * PostScript text is never read.
 */
#include "imaging/formats/EPSGraphic.h"

#include <vector>

#include "imaging/ByteReader.h"
#include "imaging/formats/FormatInput.h"

namespace corvane {

namespace {

#pragma pack(push, 1)
struct EpsBinaryHeader {
    uint32_t Magic;  // C5 D0 D3 C6
    uint32_t PostScriptOffset;
    uint32_t PostScriptLength;
    uint32_t MetafileOffset;
    uint32_t MetafileLength;
    uint32_t TiffOffset;
    uint32_t TiffLength;
    uint16_t Checksum;
};
#pragma pack(pop)
static_assert(sizeof(EpsBinaryHeader) == 30);

constexpr uint32_t EpsMagic = 0xC6D3D0C5;

}  // namespace

Bitmap32 TEPSGraphic::Decode(TStream& stream, TPictureBudget& budget) {
    const TFormatErrors errors("EPS");
    // Kept because the header's offsets count from this position, while DecodeTiff takes a
    // position in the stream.
    const uint64_t start = stream.Position();
    const TFormatInput input(stream, budget, errors);
    const std::vector<uint8_t> head = input.ReadUpTo(0, sizeof(EpsBinaryHeader));
    EpsBinaryHeader h{};
    const bool binary = ReadStruct(head, 0, h) && h.Magic == EpsMagic;
    if (!binary) {
        // Plain PostScript text begins with "%!". Such a file gets the not-supported message; any
        // other file gets the invalid one.
        if (head.size() >= 2 && head[0] == '%' && head[1] == '!')
            errors.NotSupported("PostScript without a TIFF preview");
        errors.Invalid();
    }
    if (h.TiffOffset == 0 || h.TiffLength == 0)
        errors.NotSupported("PostScript without a TIFF preview");
    // Summed in 64 bits so that a large offset plus length cannot wrap and pass the check.
    if (uint64_t(h.TiffOffset) + h.TiffLength > input.Size()) errors.ReadError();
    return DecodeTiff(stream, budget, start + h.TiffOffset, h.TiffLength, errors);
}

void RegisterEPSFormats(TFileFormatList& list) {
    list.RegisterFileFormat("eps", "Encapsulated Postscript images", "", ftRaster, false,
                            GraphicClassOf<TEPSGraphic>());
}

}  // namespace corvane
