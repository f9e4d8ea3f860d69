/*
 * Decodes the six portable map kinds. TextScanner reads the header from at most
 * MaxPortableMapHeaderBytes at the start of the file: the magic P1 to P6, the width, the height
 * and, except for bit maps, the largest sample value. The samples follow as decimal text for P1 to
 * P3 or as binary rows for P4 to P6. AllowImage checks that enough bytes remain for every sample
 * before the bitmap is allocated. The text body is read up to MaxPortableMapTextBytesPerSample
 * bytes per sample.
 */
#include "imaging/formats/PPMGraphic.h"

#include <cctype>
#include <vector>

#include "imaging/formats/FormatInput.h"

namespace corvane {

namespace {

// Reads decimal numbers from a byte buffer, moving its position past white space and comments. It
// keeps a reference to the buffer, which must outlive it. Malformed input raises the format's
// errors.
class TextScanner {
  public:
    TextScanner(const std::vector<uint8_t>& data, size_t pos, const TFormatErrors& errors)
        : FData(data), FPos(pos), FErrors(errors) {}

    size_t Position() const { return FPos; }

    // Skips white space and comments (from # to the end of the line).
    void SkipSpace() {
        while (FPos < FData.size()) {
            // A comment stops before the \n or \r, which the next pass skips as white space.
            if (FData[FPos] == '#') {
                while (FPos < FData.size() && FData[FPos] != '\n' && FData[FPos] != '\r') ++FPos;
            } else if (std::isspace(FData[FPos])) {
                ++FPos;
            } else {
                return;
            }
        }
    }

    // A decimal number; digits limits its length (1 for the digits of a text bit map).
    uint32_t Number(int digits = 10) {
        SkipSpace();
        if (FPos >= FData.size()) FErrors.ReadError();
        // End of data where a number is due is a read error; any other non-digit is invalid.
        if (!std::isdigit(FData[FPos])) FErrors.Invalid();
        uint64_t value = 0;
        // With digits 1, a P1 body "0110" gives four samples 0, 1, 1, 0 rather than one number.
        for (int n = 0; n < digits && FPos < FData.size() && std::isdigit(FData[FPos]); ++n) {
            value = value * 10 + (FData[FPos++] - '0');
            // The check after each digit keeps the 64-bit value from growing without bound.
            if (value > UINT32_MAX) FErrors.Invalid();
        }
        return uint32_t(value);
    }

  private:
    const std::vector<uint8_t>& FData;
    size_t FPos;
    const TFormatErrors& FErrors;
};

}  // namespace

Bitmap32 TPPMGraphic::Decode(TStream& stream, TPictureBudget& budget) {
    const TFormatErrors errors("portable map");
    const TFormatInput input(stream, budget, errors);
    const std::vector<uint8_t> head = input.ReadUpTo(0, MaxPortableMapHeaderBytes);
    // Only P1 to P6 are accepted; anything else is invalid.
    if (head.size() < 2 || head[0] != 'P' || head[1] < '1' || head[1] > '6') errors.Invalid();
    const int kind = head[1] - '0';
    // P1 and P4 are bit maps, P2 and P5 grey maps, P3 and P6 pixel maps.
    const bool bits = kind == 1 || kind == 4, colour = kind == 3 || kind == 6;
    const bool text = kind <= 3;

    TextScanner header(head, 2, errors);
    const uint32_t width = header.Number(), height = header.Number();
    // Bit maps have no largest-value field; their samples are 0 or 1.
    const uint32_t maxValue = bits ? 1 : header.Number();
    if (maxValue == 0 || maxValue > 65535) errors.Invalid();
    // One white-space character separates the header from binary samples.
    size_t start = header.Position();
    // Number stopped at the first non-digit, so start points at the separator, which must be white
    // space.
    if (!text) {
        if (start >= head.size()) errors.ReadError();
        if (!std::isspace(head[start])) errors.Invalid();
        ++start;
    }

    const uint32_t channels = colour ? 3 : 1;
    const uint64_t samples = uint64_t(width) * height * channels;
    const uint64_t sampleBytes = maxValue > 255 ? 2 : 1;
    // P4 rows are padded to whole bytes, so width 10 takes 2 bytes. Samples above 255 take two
    // bytes.
    const uint64_t rowBytes =
        kind == 4 ? (uint64_t(width) + 7) / 8 : width * channels * sampleBytes;
    const uint64_t available = input.Size() - start;
    // Binary samples must all be there; a text sample takes at least one digit (and the samples
    // of grey and pixel maps a separator as well).
    const uint64_t needed = text ? (kind == 1 ? samples : 2 * samples - 1) : rowBytes * height;
    // For example, a 4 × 3 P2 map has 12 samples and needs at least 23 bytes: 12 digits and 11
    // separators.
    input.AllowImage(width, height, needed, available, 1);
    // ReadUpTo may return fewer bytes than asked; text decoding then fails on the missing numbers.
    const std::vector<uint8_t> data =
        input.ReadUpTo(start, text ? samples * MaxPortableMapTextBytesPerSample : needed);

    Bitmap32 image{int32_t(width), int32_t(height)};
    auto scale = [&](uint32_t v) { return ScaleToByte(v, maxValue); };
    if (text) {
        TextScanner scanner(data, 0, errors);
        for (uint32_t y = 0; y < height; ++y) {
            Pixel* out = image.Scanline(int32_t(y));
            for (uint32_t x = 0; x < width; ++x) {
                if (kind == 1) {
                    const uint32_t v = scanner.Number(1);
                    if (v > 1) errors.Invalid();
                    // In bit maps 1 is black and 0 is white.
                    out[x] = v ? 0x000000 : 0xFFFFFF;  // 1 is black
                } else if (kind == 2) {
                    const uint8_t g = scale(scanner.Number());
                    out[x] = MakePixel(g, g, g);
                } else {
                    const uint8_t r = scale(scanner.Number()), g = scale(scanner.Number());
                    out[x] = MakePixel(r, g, scale(scanner.Number()));
                }
            }
        }
        return image;
    }
    // The binary body must be there in full.
    if (data.size() < needed) errors.ReadError();
    auto sample = [&](const uint8_t* p) -> uint8_t {
        return scale(sampleBytes == 2 ? Be16(p) : *p);
    };
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = data.data() + y * rowBytes;
        Pixel* out = image.Scanline(int32_t(y));
        for (uint32_t x = 0; x < width; ++x) {
            if (kind == 4) {
                // Bits run from the high bit down: x = 0 is bit 7 of byte 0, and x = 9 is bit 6 of
                // byte 1.
                out[x] = (in[x >> 3] >> (7 - (x & 7)) & 1) ? 0x000000 : 0xFFFFFF;
            } else if (kind == 5) {
                const uint8_t g = sample(in + x * sampleBytes);
                out[x] = MakePixel(g, g, g);
            } else {
                const uint8_t* p = in + 3 * x * sampleBytes;
                // Pixel maps store red, green, blue, each of sampleBytes big-endian bytes.
                out[x] = MakePixel(sample(p), sample(p + sampleBytes), sample(p + 2 * sampleBytes));
            }
        }
    }
    return image;
}

// One class serves all three extensions; the ppm entry carries the group's description.
void RegisterPPMFormats(TFileFormatList& list) {
    const TGraphicClass* ppm = GraphicClassOf<TPPMGraphic>();
    list.RegisterFileFormat("ppm", "Portable map images", "Portable pixel map images", ftRaster,
                            false, ppm);
    list.RegisterFileFormat("pgm", "", "Portable gray map images", ftRaster, false, ppm);
    list.RegisterFileFormat("pbm", "", "Portable bitmap images", ftRaster, false, ppm);
}

}  // namespace corvane
