/*
 * Builds small Photoshop files byte by byte from a PsdSpec and checks that TPSDGraphic decodes
 * their composite image, reads sample files from disk, and refuses damaged or unsupported input
 * with the expected message. PsdFile writes the header, the mode data, fixed image-resource and
 * layer sections, and then the pixel planes, either raw or as PackBits rows behind a table of row
 * byte counts. The decode cases vary mode, depth and compression around the same picture, and most
 * refusal cases cut or alter a file made by PsdFile.
 */
#include "imaging/formats/PSDGraphic.h"

#include <gtest/gtest.h>

#include "tests/imaging/formats/RasterTesting.h"

namespace corvane {
namespace {

using namespace corvane::testing;

// The field order is the order of the brace initialisers in the cases, so {3, 8, 0, planes} is an
// 8-bit raw RGB file of the default 3 x 2 size.
struct PsdSpec {
    uint16_t Mode;
    uint16_t Depth;
    uint16_t Compression;         // 0 raw, 1 PackBits
    std::vector<ByteVec> Planes;  // one per channel, rows from the top
    uint32_t Width = 3, Height = 2;
    ByteVec ModeData = {};
    // Written as the header version; the LargeDocument case sets 2 and expects a refusal.
    uint16_t Version = 1;
};

// One row of PackBits: a run when all its bytes are equal, else one literal packet.
ByteVec PackRow(const ByteVec& row) {
    // A run header 257 - n is the signed count -(n - 1): three equal bytes give 254, which repeats
    // the next byte three times.
    if (row.size() > 1 &&
        std::all_of(row.begin(), row.end(), [&](uint8_t b) { return b == row[0]; }))
        return {uint8_t(257 - row.size()), row[0]};
    // A literal header n - 1 is followed by the n bytes, so a one-byte row takes this path with
    // header 0.
    ByteVec out = {uint8_t(row.size() - 1)};
    Append(out, row);
    return out;
}

ByteVec PsdFile(const PsdSpec& s) {
    // The signature, the version and six reserved bytes.
    ByteVec out = {'8', 'B', 'P', 'S', uint8_t(s.Version >> 8), uint8_t(s.Version), 0, 0,
                   0,   0,   0,   0};
    // The channel count is the number of planes, so an extra plane becomes an extra channel.
    PutBe16(out, uint16_t(s.Planes.size()));
    PutBe32(out, s.Height);
    PutBe32(out, s.Width);
    PutBe16(out, s.Depth);
    PutBe16(out, s.Mode);
    PutBe32(out, uint32_t(s.ModeData.size()));
    Append(out, s.ModeData);
    PutBe32(out, 6);  // image resources, skipped
    Append(out, {'8', 'B', 'I', 'M', 0, 0});
    PutBe32(out, 4);  // layers, skipped
    Append(out, {1, 2, 3, 4});
    PutBe16(out, s.Compression);
    if (s.Compression != 1) {
        for (const ByteVec& plane : s.Planes) Append(out, plane);
        return out;
    }
    // Every plane is cut into rows using the first plane's row length; in the 16-bit case of width
    // 2 that is 4 bytes per row.
    const size_t rowBytes = s.Planes[0].size() / s.Height;
    ByteVec counts, rows;
    for (const ByteVec& plane : s.Planes)
        for (size_t y = 0; y < s.Height; ++y) {
            const ByteVec packed = PackRow(ByteVec(plane.begin() + ptrdiff_t(y * rowBytes),
                                                   plane.begin() + ptrdiff_t((y + 1) * rowBytes)));
            // All row counts, channel by channel and row by row, come before all packed rows, as
            // 16-bit big-endian values.
            PutBe16(counts, uint16_t(packed.size()));
            Append(rows, packed);
        }
    Append(out, counts);
    Append(out, rows);
    return out;
}

// Planes taken from Picture3x2 at shifts 16, 8 and 0.
std::vector<ByteVec> RgbPlanes() {
    return {Channel(Picture3x2, 16), Channel(Picture3x2, 8), Channel(Picture3x2, 0)};
}

ByteVec Be16s(std::initializer_list<uint16_t> values) {
    ByteVec out;
    for (uint16_t v : values) PutBe16(out, v);
    return out;
}

TEST(TPSDGraphic, DecodesTheCompositeInEveryColourMode) {
    auto withAlpha = RgbPlanes();
    // An extra channel that must leave the decoded colours as they are.
    withAlpha.push_back(ByteVec(6, 0x10));
    // The palette is planar: 256 reds, then 256 greens, then 256 blues; only the first six entries
    // are set, so index i maps to colours[i].
    ByteVec palette(768, 0);
    const std::vector<Pixel> colours = {Black, Red, Green, Blue, White, Grey};
    for (size_t i = 0; i < colours.size(); ++i) {
        palette[i] = PixelRed(colours[i]);
        palette[256 + i] = PixelGreen(colours[i]);
        palette[512 + i] = PixelBlue(colours[i]);
    }
    // Inks stored inverted (255 is none): cyan, magenta, yellow, black.
    const std::vector<ByteVec> cmyk = {{255, 0, 0, 255, 255, 255},
                                       {0, 255, 0, 255, 255, 255},
                                       {0, 0, 255, 255, 255, 255},
                                       {255, 255, 255, 255, 0, 128}};
    const PixelRows greyRows = {{Black, Grey, White}};
    // In Cmyk 0 is full ink: the first pixel has no cyan or black but full magenta and yellow,
    // hence red, and black 128 gives grey. Duotone carries four bytes of mode data and reads like
    // Grey. Bitmap rows take one byte each, high bit first, 1 for black, so 0b010 is white, black,
    // white. In Rgb16Rounded 0x8080 is exactly 128 × 257.
    const struct {
        const char* Name;
        PsdSpec Spec;
        PixelRows Expected;
    } cases[] = {
        {"RgbRaw", {3, 8, 0, RgbPlanes()}, Picture3x2},
        {"RgbPackBitsWithAlpha", {3, 8, 1, withAlpha}, Picture3x2},
        // 16-bit samples, big-endian, become the nearest 8-bit value (v / 257 rounded), which
        // is not always the high byte: 0xF000 is 239 (not 240), 0x10A0 is 17 (not 16); 0x0080
        // lies just below the half of 1 and 0x0081 just above it.
        {"Rgb16Rounded",
         {3,
          16,
          1,
          {Be16s({0xF000, 0x0080}), Be16s({0x10A0, 0x0081}), Be16s({0xFFFF, 0x8080})},
          2,
          1},
         {{MakePixel(239, 17, 255), MakePixel(0, 1, 128)}}},
        {"Grey", {1, 8, 1, {{0, 0x80, 0xFF}}, 3, 1}, greyRows},
        {"Duotone", {8, 8, 0, {{0, 0x80, 0xFF}}, 3, 1, {0, 0, 0, 0}}, greyRows},
        {"Indexed", {2, 8, 1, {{1, 2, 3, 4, 0, 5}}, 3, 2, palette}, Picture3x2},
        {"Cmyk", {4, 8, 0, cmyk}, Picture3x2},
        {"Bitmap",
         {0, 1, 0, {{0b01000000, 0b10100000}}, 3, 2},
         {{White, Black, White}, {Black, White, Black}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ByteVec file = PsdFile(c.Spec);
        KeepAsSeed("psd", std::string(c.Name) + ".psd", file);
        EXPECT_EQ(DecodeAs<TPSDGraphic>(file), c.Expected);
    }
}

TEST(TPSDGraphic, ReadsRealFiles) {
    for (const char* name : {"raw.psd", "rle.psd", "indexed.psd", "deep16.psd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DecodeAs<TPSDGraphic>(RealFile(std::string("psd/") + name)), RealFilePicture());
    }
    EXPECT_LE(
        MaxChannelDifference(DecodeAs<TPSDGraphic>(RealFile("psd/cmyk.psd")), RealFilePicture()),
        1);
    EXPECT_EQ(DecodeAs<TPSDGraphic>(RealFile("psd/grey.psd")).size(), 6u);
}

TEST(TPSDGraphic, BadFilesGetTheirMessages) {
    // The same RGB picture stored raw and as PackBits, so cuts can hit either the plain planes or
    // the packed rows.
    const ByteVec raw = PsdFile({3, 8, 0, RgbPlanes()});
    const ByteVec packed = PsdFile({3, 8, 1, RgbPlanes()});
    const std::string readError = "Stream read error in Photoshop file.";
    auto notSupported = [](const std::string& what) {
        return "Cannot load image. " + what + " not supported for Photoshop files.";
    };
    // SectionsCut keeps 40 bytes: the 26-byte header, the 4-byte mode data length, and the image
    // resources' length and 6 bytes, so the file ends just before the layer section's length. Huge
    // claims 16384 × 16384 grey pixels but carries 300 bytes.
    const TBadFile cases[] = {
        {"PixelsCut", ByteVec(raw.begin(), raw.end() - 1), readError},
        {"RowsCut", ByteVec(packed.begin(), packed.end() - 1), readError},
        {"SectionsCut", ByteVec(raw.begin(), raw.begin() + 40), readError},
        {"NotPsd", ByteVec(raw.begin() + 1, raw.end()),
         "Cannot load image. Invalid or unexpected Photoshop image format."},
        {"LargeDocument", PsdFile({3, 8, 0, RgbPlanes(), 3, 2, {}, 2}),
         notSupported("Large documents")},
        {"Lab", PsdFile({9, 8, 0, RgbPlanes()}), notSupported("Lab color")},
        {"Zip", PsdFile({3, 8, 2, RgbPlanes()}), notSupported("ZIP compression")},
        {"Float", PsdFile({3, 32, 0, RgbPlanes()}), notSupported("32-bit channels")},
        {"TwoChannelRgb", PsdFile({3, 8, 0, {ByteVec(6), ByteVec(6)}}),
         "Sample count per pixel does not correspond to the given color scheme."},
        {"RowLongerThanItsCount",
         [&] {
             // The last packed row is the blue plane's second row, whose samples differ, so it is
             // a literal of a header and three bytes and b.size() - 4 is that header.
             ByteVec b = packed;
             b[b.size() - 4] = 5;  // a literal of six bytes in a row of three
             return b;
         }(),
         "Cannot load image. Invalid or unexpected Photoshop image format."},
        {"Huge", PsdFile({1, 8, 0, {ByteVec(300)}, 16384, 16384}), readError},
    };
    ExpectRefusals<TPSDGraphic>(cases);
}

}  // namespace
}  // namespace corvane
