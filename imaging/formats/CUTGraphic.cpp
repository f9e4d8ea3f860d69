/*
 * Decodes Dr. Halo CUT pictures. The file holds a six-byte header with width and height, then for
 * each line a two-byte length and run-length codes of palette indices. LoadFromFile looks for a
 * Halo palette file with the same path and a .pal extension, and keeps its path in FPaletteFile
 * only while TRasterGraphic::LoadFromFile runs. It clears the path afterwards, even when that load
 * throws. Decode reads colours from that palette while the path is set; otherwise, or when the
 * palette cannot be read, index i shows as the grey (i, i, i).
 */
#include "imaging/formats/CUTGraphic.h"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "imaging/FileStream.h"
#include "imaging/formats/FormatInput.h"

namespace corvane {

namespace {

#pragma pack(push, 1)
struct CutHeader {
    uint16_t Width;
    uint16_t Height;
    uint16_t Reserved;
};
// Header of the palette file; the six-byte entries follow at byte 40. Only FileId, MaxIndex and
// the three Max levels are used.
struct HaloPaletteHeader {
    char FileId[2];  // "AH"
    uint16_t Version;
    uint16_t Size;
    uint8_t FileType;
    uint8_t SubType;
    uint16_t BoardId;
    uint16_t GraphicsMode;
    uint16_t MaxIndex;
    uint16_t MaxRed;
    uint16_t MaxGreen;
    uint16_t MaxBlue;
    char PaletteId[20];  // "Dr. Halo"
};
#pragma pack(pop)
// The packed sizes must match the file layouts exactly, since ReadStruct fills these structs from
// the raw bytes.
static_assert(sizeof(CutHeader) == 6);
static_assert(sizeof(HaloPaletteHeader) == 40);

// Palette files are a few 512-byte blocks (MaxHaloPaletteBytes in all at most); entries never
// straddle a block boundary.
constexpr uint64_t PaletteBlock = 512;

using Palette = std::array<Pixel, 256>;

// Takes MaxIndex + 1 entries, at most 256, each of three 16-bit colour levels scaled against their
// Max level to 0..255. Entries past MaxIndex stay zero. Any failure, including a thrown exception,
// yields no palette rather than an error.
std::optional<Palette> ReadHaloPalette(const std::string& fileName, TPictureBudget& budget) {
    try {
        TFileStream stream(fileName);
        const std::vector<uint8_t> data = budget.ReadUpTo(stream, 0, MaxHaloPaletteBytes);
        HaloPaletteHeader h{};
        if (!ReadStruct(data, 0, h) || h.FileId[0] != 'A' || h.FileId[1] != 'H') return {};
        // The Max levels are the divisors of ScaleToByte, so a zero refuses the palette.
        if (h.MaxRed == 0 || h.MaxGreen == 0 || h.MaxBlue == 0) return {};
        Palette palette{};
        uint64_t pos = sizeof h;
        for (uint32_t i = 0; i <= h.MaxIndex && i < palette.size(); ++i) {
            // Skips to the next block when an entry would cross it. The first block holds entries
            // at 40, 46, … 502. At pos 508, 508 + 6 = 514 > 512, so pos moves on by 4 to 512.
            if (pos % PaletteBlock + 6 > PaletteBlock) pos += PaletteBlock - pos % PaletteBlock;
            // A file that ends before an entry drops the whole palette.
            if (!InRange(data, pos, 6)) return {};
            const uint8_t* e = data.data() + pos;
            palette[i] =
                MakePixel(ScaleToByte(Le16(e), h.MaxRed), ScaleToByte(Le16(e + 2), h.MaxGreen),
                          ScaleToByte(Le16(e + 4), h.MaxBlue));
            pos += 6;
        }
        return palette;
    } catch (const std::exception&) {
        return {};  // no palette or an unreadable one: the picture shows in grey
    }
}

// Tries three spellings of the extension and returns the first regular file, or an empty string.
// Filesystem errors go into ec and count as no file.
std::string FindPaletteFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* extension : {".pal", ".PAL", ".Pal"}) {
        const fs::path candidate = fs::path(fileName).replace_extension(extension);
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace

void TCUTGraphic::LoadFromFile(const std::string& fileName) {
    FPaletteFile = FindPaletteFile(fileName);
    try {
        TRasterGraphic::LoadFromFile(fileName);
    } catch (...) {
        // Clears the path on failure as well, so the palette path never outlives the load that
        // found it.
        FPaletteFile.clear();
        throw;
    }
    FPaletteFile.clear();
}

Bitmap32 TCUTGraphic::Decode(TStream& stream, TPictureBudget& budget) {
    const TFormatErrors errors("Dr. Halo");
    const TFormatInput input(stream, budget, errors);
    CutHeader h{};
    ReadStruct(input.Read(0, sizeof h), 0, h);
    // Computed in 64 bits, since 65535 × 65535 does not fit in 32.
    const uint64_t pixels = uint64_t(h.Width) * h.Height;
    // Each line has a two-byte length; a run of up to 127 pixels takes two bytes.
    input.AllowImage(h.Width, h.Height, pixels + 2 * uint64_t(h.Height) * 64,
                     input.Size() - sizeof h, MaxRunBytesPerByte);
    // Caps the read at what a valid file can need: a length field and an end code per line, plus
    // at most two bytes per pixel (a one-pixel run or literal takes two).
    const std::vector<uint8_t> data =
        input.ReadUpTo(sizeof h, 2 * uint64_t(h.Height) + 2 * pixels + uint64_t(h.Height));

    Palette palette{};
    // Without a palette path, as when Decode runs outside LoadFromFile, the grey ramp is used.
    const std::optional<Palette> halo =
        FPaletteFile.empty() ? std::nullopt : ReadHaloPalette(FPaletteFile, budget);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = halo ? (*halo)[i] : MakePixel(uint8_t(i), uint8_t(i), uint8_t(i));

    Bitmap32 image(h.Width, h.Height);
    size_t pos = 0;
    for (int32_t y = 0; y < h.Height; ++y) {
        // A line length field or a stated length that runs past the data read is a read error.
        if (!InRange(data, pos, 2)) errors.ReadError();
        const size_t length = Le16(&data[pos]);
        pos += 2;
        if (!InRange(data, pos, length)) errors.ReadError();
        const size_t end = pos + length;
        Pixel* out = image.Scanline(y);
        int32_t x = 0;
        while (pos < end) {
            const uint8_t code = data[pos++];
            const int count = code & 0x7F;
            if (count == 0) break;  // end of the line
            if (code & 0x80) {
                if (pos >= end) errors.ReadError();
                const Pixel p = palette[data[pos++]];
                // Pixels of a run past the width are dropped, but the run still counts as read.
                for (int i = 0; i < count && x < h.Width; ++i) out[x++] = p;
            } else {
                // A literal needs all its count index bytes inside the line.
                if (end - pos < size_t(count)) errors.ReadError();
                for (int i = 0; i < count; ++i, ++pos)
                    if (x < h.Width) out[x++] = palette[data[pos]];
            }
        }
        // The next line starts after the stated length, wherever the codes stopped.
        pos = end;
    }
    return image;
}

void RegisterCUTFormats(TFileFormatList& list) {
    list.RegisterFileFormat("cut", "Dr. Halo images", "", ftRaster, false,
                            GraphicClassOf<TCUTGraphic>());
}

}  // namespace corvane
