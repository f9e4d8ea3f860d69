/*
 * Builds small SGI images byte by byte, decodes them with TSGIGraphic and compares the result with
 * the expected pixel rows. SgiFile writes the 512-byte header, then either the samples as they are
 * or the row offset and length tables followed by run-length rows from EncodeRow. Rgb supplies the
 * channels of the shared 3 x 2 picture. The same builder also makes the damaged files, whose error
 * messages are checked through ExpectRefusals.
 */
#include "imaging/formats/SGIGraphic.h"

#include <gtest/gtest.h>

#include "tests/imaging/formats/RasterTesting.h"

namespace corvane {
namespace {

using namespace corvane::testing;

// The header fields in the order SgiFile writes them; Dimension, XSize, YSize and ZSize go out as
// four big-endian 16-bit values.
struct SgiSpec {
    bool RunLength;
    uint8_t BytesPerChannel;
    uint16_t Dimension, XSize, YSize, ZSize;
    // Per channel, per row from the bottom: the samples (as 16-bit values when wide).
    std::vector<std::vector<std::vector<uint16_t>>> Channels;
    // Written at header offset 104; the ColourMap case sets it to 3 to get the colour-map refusal.
    uint32_t ColorMap = 0;
};

// One byte per sample when bpc is 1 (the value is truncated to 8 bits), otherwise a big-endian
// 16-bit word.
ByteVec Samples(const std::vector<uint16_t>& values, int bpc) {
    ByteVec out;
    for (uint16_t v : values) bpc == 1 ? out.push_back(uint8_t(v)) : PutBe16(out, v);
    return out;
}

// A row as one run when its samples are all equal, else as one literal packet; then the end.
ByteVec EncodeRow(const std::vector<uint16_t>& row, int bpc) {
    // For {9, 9, 9} this gives the run {3, 9, 0}; for {0, 0x80, 0xFF} it gives the literal packet
    // {0x83, 0, 0x80, 0xFF, 0}.
    const bool same = std::all_of(row.begin(), row.end(), [&](uint16_t v) { return v == row[0]; });
    std::vector<uint16_t> elements;
    if (same) {
        elements = {uint16_t(row.size()), row[0]};
    } else {
        elements = {uint16_t(0x80 | row.size())};
        elements.insert(elements.end(), row.begin(), row.end());
    }
    // A zero count ends the row.
    elements.push_back(0);
    // Counts are written at the channel width, so in 16-bit files each packet header takes a full
    // word.
    return Samples(elements, bpc);
}

ByteVec SgiFile(const SgiSpec& s) {
    ByteVec out;
    // The SGI magic number; the NotSgi case zeroes its second byte.
    PutBe16(out, 474);
    out.push_back(s.RunLength ? 1 : 0);
    out.push_back(s.BytesPerChannel);
    for (uint16_t v : {s.Dimension, s.XSize, s.YSize, s.ZSize}) PutBe16(out, v);
    PutBe32(out, 0);
    // The minimum and maximum sample values, chosen to match the channel width.
    PutBe32(out, s.BytesPerChannel == 1 ? 255 : 65535);
    // Zero-fills up to offset 104, where the colour-map field sits.
    out.resize(104, 0);
    PutBe32(out, s.ColorMap);
    // The header is always 512 bytes, and pixel data starts right after it.
    out.resize(512, 0);
    // Verbatim data is channel after channel, with each channel's rows from the bottom up.
    if (!s.RunLength) {
        for (const auto& channel : s.Channels)
            for (const auto& row : channel) Append(out, Samples(row, s.BytesPerChannel));
        return out;
    }
    ByteVec starts, lengths, data;
    // The start table and the length table each hold 4 bytes per row per channel, so data begins
    // after them. For 3 channels of 2 rows that is 512 + 8 * 6 = 560. Every channel is assumed to
    // have as many rows as channel 0.
    const uint32_t tables = 512 + 8 * uint32_t(s.Channels.size() * s.Channels[0].size());
    for (const auto& channel : s.Channels)
        for (const auto& row : channel) {
            const ByteVec encoded = EncodeRow(row, s.BytesPerChannel);
            // Offsets are absolute positions in the file, not positions within the data block.
            PutBe32(starts, tables + uint32_t(data.size()));
            PutBe32(lengths, uint32_t(encoded.size()));
            Append(data, encoded);
        }
    Append(out, starts);
    Append(out, lengths);
    Append(out, data);
    return out;
}

// The channels of the 3 x 2 picture, bottom row first.
std::vector<std::vector<std::vector<uint16_t>>> Rgb(int scale = 1) {
    // Channel c takes bits 16 - 8c through 23 - 8c of each Pixel, so channel 0 holds the highest
    // byte and channel 2 the lowest.
    std::vector<std::vector<std::vector<uint16_t>>> channels(3);
    for (int c = 0; c < 3; ++c)
        for (int y = 1; y >= 0; --y) {
            std::vector<uint16_t> row;
            // y runs from 1 down to 0, so the bottom row of Picture3x2 comes first, as SGI stores
            // it.
            for (Pixel p : Picture3x2[size_t(y)])
                row.push_back(uint16_t((p >> (16 - 8 * c) & 255) * scale));
            channels[size_t(c)].push_back(row);
        }
    return channels;
}

TEST(TSGIGraphic, DecodesVerbatimAndRunLengthInEveryChannelCount) {
    auto withAlpha = Rgb();
    // A constant fourth channel; the expected rows stay Picture3x2.
    withAlpha.push_back({{9, 9, 9}, {9, 9, 9}});
    const std::vector<std::vector<std::vector<uint16_t>>> grey = {
        {{0, 0x80, 0xFF}, {0xFF, 0xFF, 0xFF}}};
    auto greyAlpha = grey;
    greyAlpha.push_back({{1, 2, 3}, {4, 5, 6}});
    // grey lists the bottom row {0, 0x80, 0xFF} first, so it appears as the lower row here.
    const PixelRows greyRows = {{White, White, White}, {Black, Grey, White}};
    const struct {
        const char* Name;
        SgiSpec Spec;
        PixelRows Expected;
    } cases[] = {
        {"VerbatimRgb", {false, 1, 3, 3, 2, 3, Rgb()}, Picture3x2},
        {"RunLengthRgb", {true, 1, 3, 3, 2, 3, Rgb()}, Picture3x2},
        {"VerbatimRgba", {false, 1, 3, 3, 2, 4, withAlpha}, Picture3x2},
        {"RunLengthRgba", {true, 1, 3, 3, 2, 4, withAlpha}, Picture3x2},
        {"Grey", {true, 1, 2, 3, 2, 1, grey}, greyRows},
        {"GreyAndAlpha", {false, 1, 3, 3, 2, 2, greyAlpha}, greyRows},
        {"OneRow", {false, 1, 1, 3, 9, 1, {{{0, 0x80, 0xFF}}}}, {{Black, Grey, White}}},
        {"Wide16Verbatim", {false, 2, 3, 3, 2, 3, Rgb(257)}, Picture3x2},
        {"Wide16RunLength", {true, 2, 3, 3, 2, 3, Rgb(257)}, Picture3x2},
        // 16-bit samples become the nearest 8-bit value (v / 257 rounded), not the high byte:
        // 0xF000 is 239, 0x10A0 is 17, 0x0080 rounds down to 0 and 0x0081 up to 1. One row of
        // two pixels; the literal packets keep the words as they are.
        {"Wide16Rounded",
         {true, 2, 3, 2, 1, 3, {{{0xF000, 0x0080}}, {{0x10A0, 0x0081}}, {{0xFFFF, 0x8080}}}},
         {{MakePixel(239, 17, 255), MakePixel(0, 1, 128)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ByteVec file = SgiFile(c.Spec);
        // Saves every built file under an sgi folder name via KeepAsSeed.
        KeepAsSeed("sgi", std::string(c.Name) + ".sgi", file);
        EXPECT_EQ(DecodeAs<TSGIGraphic>(file), c.Expected);
    }
}

TEST(TSGIGraphic, ReadsRealFiles) {
    for (const char* name : {"verbatim.sgi", "rle.sgi", "alpha.rgba", "deep16.sgi"}) {
        SCOPED_TRACE(name);
        // Each of these real files must give exactly the shared reference picture.
        EXPECT_EQ(DecodeAs<TSGIGraphic>(RealFile(std::string("sgi/") + name)), RealFilePicture());
    }
    // The grey file is only checked for its row count.
    EXPECT_EQ(DecodeAs<TSGIGraphic>(RealFile("sgi/grey.bw")).size(), 6u);
}

TEST(TSGIGraphic, BadFilesGetTheirMessages) {
    const ByteVec verbatim = SgiFile({false, 1, 3, 3, 2, 3, Rgb()});
    const ByteVec runs = SgiFile({true, 1, 3, 3, 2, 3, Rgb()});
    ByteVec notSgi = verbatim;
    notSgi[1] = 0;
    // SamplesCut drops one byte and RunsCut drops two bytes of run data. HeaderCut stops at 300 of
    // the 512 header bytes. HugeVerbatim states 16384 x 16384 samples but supplies only 300, and
    // must end in a read error.
    const TBadFile cases[] = {
        {"SamplesCut", ByteVec(verbatim.begin(), verbatim.end() - 1),
         "Stream read error in SGI file."},
        {"RunsCut", ByteVec(runs.begin(), runs.end() - 2), "Stream read error in SGI file."},
        {"HeaderCut", ByteVec(verbatim.begin(), verbatim.begin() + 300),
         "Stream read error in SGI file."},
        {"NotSgi", notSgi, "Cannot load image. Invalid or unexpected SGI image format."},
        {"ColourMap", SgiFile({false, 1, 3, 3, 2, 3, Rgb(), 3}),
         "Cannot load image. Color maps not supported for SGI files."},
        {"HugeVerbatim", SgiFile({false, 1, 3, 16384, 16384, 1, {{std::vector<uint16_t>(300)}}}),
         "Stream read error in SGI file."},
    };
    // Each case has to fail with exactly its own message.
    ExpectRefusals<TSGIGraphic>(cases);
}

}  // namespace
}  // namespace corvane
