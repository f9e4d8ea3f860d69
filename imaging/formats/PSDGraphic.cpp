/*
 * Decodes the merged picture of a Photoshop file. After the 26-byte header come three sections
 * with stated lengths, which are skipped except for the palette of indexed pictures. Then come a
 * compression word and the channel planes one after another, raw or PackBits. Only as many leading
 * channels as the colour mode shows are decoded: three for RGB, four for CMYK, one otherwise. Each
 * pixel combines samples from those planes, with 16-bit samples reduced to 8 bits.
 */
#include "imaging/formats/PSDGraphic.h"

#include <cstring>
#include <vector>

#include "imaging/ImagingErrors.h"
#include "imaging/formats/FormatInput.h"

namespace corvane {

namespace {

// The header holds the signature at 0, the version at 4, channels at 12, height at 14, width at
// 18, depth at 22 and mode at 24. Bytes 6 to 11 are not read.
constexpr uint64_t HeaderSize = 26;
// Modes 5 and 6 have no name here; they reach the default case and are an invalid colour.
enum ColourMode : uint16_t {
    Bitmap = 0,
    Grayscale = 1,
    Indexed = 2,
    RGB = 3,
    CMYK = 4,
    Multichannel = 7,
    Duotone = 8,
    Lab = 9,
};
enum Compression : uint16_t { Raw = 0, PackBits = 1, Zip = 2, ZipPrediction = 3 };

// One row of PackBits: a count n below 128 introduces n + 1 literal bytes, one above 128
// repeats the next byte 257 - n times, 128 does nothing. False when the row is short.
bool UnpackRow(const uint8_t* in, size_t length, uint8_t* out, size_t rowBytes) {
    // pos walks the packed input and x the unpacked row.
    size_t pos = 0, x = 0;
    while (pos < length && x < rowBytes) {
        const uint8_t n = in[pos++];
        if (n < 128) {
            const size_t count = n + 1u;
            // Both checks subtract from lengths already reached, so they cannot overflow. For
            // example, n = 2 copies 3 bytes and n = 253 repeats one byte 4 times.
            if (length - pos < count || rowBytes - x < count) return false;
            std::memcpy(out + x, in + pos, count);
            pos += count;
            x += count;
        } else if (n > 128) {
            const size_t count = 257u - n;
            if (pos >= length || rowBytes - x < count) return false;
            std::memset(out + x, in[pos++], count);
            x += count;
        }
    }
    // A row counts only when filled exactly; packed bytes left after that are ignored.
    return x == rowBytes;
}

}  // namespace

Bitmap32 TPSDGraphic::Decode(TStream& stream, TPictureBudget& budget) {
    const TFormatErrors errors("Photoshop");
    const TFormatInput input(stream, budget, errors);
    const std::vector<uint8_t> head = input.Read(0, HeaderSize);
    const uint8_t* p = head.data();
    // Read has already raised the read error for a file shorter than the header.
    if (std::memcmp(p, "8BPS", 4) != 0) errors.Invalid();
    const uint16_t version = Be16(p + 4);
    if (version == 2) errors.NotSupported("Large documents");
    if (version != 1) errors.Invalid();
    const uint16_t channels = Be16(p + 12);
    const uint32_t height = Be32(p + 14), width = Be32(p + 18);
    const uint16_t depth = Be16(p + 22), mode = Be16(p + 24);
    if (channels == 0 || width == 0 || height == 0) errors.Invalid();

    uint16_t needed = 1;
    switch (mode) {
        case Bitmap:
            if (depth != 1) errors.InvalidColor();
            break;
        case Grayscale:
        case Duotone:
        case Multichannel:
        case Indexed:
            break;
        case RGB:
            needed = 3;
            break;
        case CMYK:
            needed = 4;
            break;
        // NotSupported does not return, so Lab never reaches the default case.
        case Lab:
            errors.NotSupported("Lab color");
        default:
            errors.InvalidColor();
    }
    // Depth 1 is allowed only for Bitmap mode; every other mode needs 8 or 16 bits.
    if (mode != Bitmap && depth != 8 && depth != 16)
        errors.NotSupported(std::to_string(depth) + "-bit channels");
    if (mode == Indexed && depth != 8) errors.InvalidColor();
    // Extra channels beyond those shown, such as alpha, are allowed and ignored.
    if (channels < needed)
        throw EInvalidGraphic(
            "Sample count per pixel does not correspond to the given color scheme.");

    // Three sections of stated length precede the pixels: the colour mode data (the palette of
    // indexed pictures), the image resources, and the layers.
    uint64_t offset = HeaderSize;
    const uint32_t modeDataLength = Be32(input.Read(offset, 4).data());
    std::vector<uint8_t> palette;
    if (mode == Indexed) {
        if (modeDataLength < 768) errors.InvalidColor();
        palette = input.Read(offset + 4, 768);
    }
    // Skips the whole mode data, even when it is longer than the palette.
    offset += 4 + uint64_t(modeDataLength);
    // Skips the image resources and the layers by their stated lengths, summed in 64 bits.
    for (int section = 0; section < 2; ++section)
        offset += 4 + uint64_t(Be32(input.Read(offset, 4).data()));
    const uint16_t compression = Be16(input.Read(offset, 2).data());
    offset += 2;

    // Depth 1 packs eight pixels per byte. At depth 16, width 3 gives 6 bytes.
    const uint64_t rowBytes = depth == 1 ? (uint64_t(width) + 7) / 8 : uint64_t(width) * depth / 8;
    // Counts rows of the shown channels only.
    const uint64_t rows = uint64_t(height) * needed;  // of the channels shown
    const uint64_t decoded = rowBytes * rows;
    std::vector<uint8_t> planes;
    if (compression == Raw) {
        // std::min makes an offset past the end mean no data, so AllowImage refuses the picture.
        input.AllowImage(width, height, decoded, input.Size() - std::min(input.Size(), offset), 1);
        planes = input.Read(offset, decoded);
    } else if (compression == PackBits) {
        // A byte count per row of every channel, then the rows.
        const uint64_t allRows = uint64_t(height) * channels;
        // The counts cover every channel, and the packed rows start after all of them. Only the
        // rows of the shown channels are read, since those come first.
        const std::vector<uint8_t> counts = input.Read(offset, 2 * allRows);
        uint64_t packed = 0;
        for (uint64_t r = 0; r < rows; ++r) packed += Be16(&counts[2 * r]);
        // Two bytes of the file repeat a byte up to 128 times.
        input.AllowImage(width, height, decoded, packed, MaxRunBytesPerByte);
        const std::vector<uint8_t> data = input.Read(offset + counts.size(), packed);
        // Every shown row is unpacked in order into one buffer, plane after plane.
        planes.assign(size_t(decoded), 0);
        size_t pos = 0;
        for (uint64_t r = 0; r < rows; ++r) {
            const size_t length = Be16(&counts[2 * r]);
            // A row that is short or overruns its width makes the file invalid.
            if (!UnpackRow(data.data() + pos, length, planes.data() + r * rowBytes, rowBytes))
                errors.Invalid();
            pos += length;
        }
    } else if (compression == Zip || compression == ZipPrediction) {
        errors.NotSupported("ZIP compression");
    } else {
        errors.Invalid();
    }

    Bitmap32 image{int32_t(width), int32_t(height)};
    // Channel c's plane starts at c × planeBytes.
    const uint64_t planeBytes = rowBytes * height;
    // 16-bit samples are big-endian.
    auto sample = [&](int c, uint32_t x, uint32_t y) -> uint8_t {
        // depth / 8 is 1 or 2 here; Bitmap mode reads its bits directly and never calls sample.
        const uint8_t* p = &planes[c * planeBytes + y * rowBytes + uint64_t(x) * (depth / 8)];
        return depth == 16 ? Sample16ToByte(Be16(p)) : *p;
    };
    for (uint32_t y = 0; y < height; ++y) {
        Pixel* out = image.Scanline(int32_t(y));
        for (uint32_t x = 0; x < width; ++x) {
            switch (mode) {
                case Bitmap:  // 1 is black
                    // In Bitmap mode 1 is black and 0 is white, with the high bit first.
                    out[x] = (planes[y * rowBytes + x / 8] >> (7 - x % 8) & 1) ? 0 : 0xFFFFFF;
                    break;
                case Indexed: {
                    const uint8_t i = sample(0, x, y);
                    out[x] = MakePixel(palette[i], palette[256 + i], palette[512 + i]);
                    break;
                }
                case RGB:
                    out[x] = MakePixel(sample(0, x, y), sample(1, x, y), sample(2, x, y));
                    break;
                case CMYK: {
                    // Stored inverted: 255 is no ink.
                    const uint32_t k = sample(3, x, y);
                    // With k = 128, a channel of 255 gives 255 × 128 / 255 = 128, and 0 gives 0.
                    auto ink = [&](int c) { return uint8_t(sample(c, x, y) * k / 255); };
                    out[x] = MakePixel(ink(0), ink(1), ink(2));
                    break;
                }
                // Grayscale, Duotone and Multichannel show their first channel as grey.
                default: {
                    const uint8_t g = sample(0, x, y);
                    out[x] = MakePixel(g, g, g);
                }
            }
        }
    }
    return image;
}

void RegisterPSDFormats(TFileFormatList& list) {
    const TGraphicClass* psd = GraphicClassOf<TPSDGraphic>();
    list.RegisterFileFormat("psd", "Photoshop images", "", ftRaster | ftLayered, false, psd);
    // pdd files use the same decoder and flags.
    list.RegisterFileFormat("pdd", "Photoshop images", "", ftRaster | ftLayered, false, psd);
}

}  // namespace corvane
