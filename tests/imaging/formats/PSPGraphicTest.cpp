/*
 * Assembles Paint Shop Pro files by hand from blocks and chunks and checks that TPSPGraphic
 * decodes a version 5 composite image stored raw, run-length, zlib-compressed or as JPEG, falls
 * back to the first layer of a version 3 file that has no composite, and refuses damaged or
 * unsupported files with the expected messages. Block, Block3 and Chunk give the framing;
 * Attributes, CompositeAttributes, ChannelFields and CompositeImage fill in the fields;
 * CompositeFile and LayerFile3 put whole files together. Put16 and Put32 write the low byte first,
 * as setting the byte at offset 32 to 2 yields version 2.
 */
#include "imaging/formats/PSPGraphic.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "tests/imaging/formats/RasterTesting.h"

namespace corvane {
namespace {

using namespace corvane::testing;

ByteVec FileHeader(uint16_t major) {
    // The 27 signature bytes sit in a zeroed 32-byte field, so the major version starts at offset
    // 32 and the minor, 0, follows it.
    ByteVec out(32, 0);
    std::memcpy(out.data(), "Paint Shop Pro Image File\n\x1a", 27);
    Put16(out, major);
    Put16(out, 0);
    return out;
}

// Since version 4: "~BK\0", the id, the length; every chunk starts with its own length.
ByteVec Block(uint16_t id, const ByteVec& content) {
    ByteVec out = {'~', 'B', 'K', 0};
    Put16(out, id);
    Put32(out, uint32_t(content.size()));
    Append(out, content);
    return out;
}
ByteVec Chunk(const ByteVec& fields) {
    ByteVec out;
    // The length counts its own four bytes: the 12 bytes of channel fields give 16.
    Put32(out, uint32_t(4 + fields.size()));
    Append(out, fields);
    return out;
}
// Version 3: the block header also states the length of the leading chunk.
ByteVec Block3(uint16_t id, const ByteVec& chunk, const ByteVec& rest) {
    ByteVec out = {'~', 'B', 'K', 0};
    Put16(out, id);
    // For the layer file's 38-byte attributes chunk with no rest, both lengths are 38.
    Put32(out, uint32_t(chunk.size()));
    Put32(out, uint32_t(chunk.size() + rest.size()));
    Append(out, chunk);
    Append(out, rest);
    return out;
}

// The picture's attributes. No program here writes Paint Shop Pro files, so these fixtures are
// made by hand: the bit depth (1, 4, 8 with a palette, 24 as three channels of 8 bits; deeper
// pictures are refused) follows the compression, and rows run from the top.
ByteVec Attributes(int32_t width, int32_t height, uint16_t compression, uint16_t depth, bool grey) {
    ByteVec f;
    Put32(f, uint32_t(width));
    Put32(f, uint32_t(height));
    f.resize(f.size() + 9, 0);  // resolution and its unit
    Put16(f, compression);
    Put16(f, depth);
    Put16(f, 1);
    // Depth 8 gives 256 colours; depth 24 and any deeper one give 2^24.
    Put32(f, depth <= 8 ? 1u << depth : 1u << 24);
    f.push_back(grey ? 1 : 0);
    Put32(f, 0);
    Put32(f, 0);
    Put16(f, 1);
    return f;
}

// A channel's fields: stored and unpacked length, bitmap kind (0 the picture, 5 a thumbnail),
// channel (0 indices or grey, 1 red, 2 green, 3 blue).
ByteVec ChannelFields(size_t stored, size_t unpacked, uint16_t bitmap, uint16_t channel) {
    ByteVec f;
    Put32(f, uint32_t(stored));
    Put32(f, uint32_t(unpacked));
    Put16(f, bitmap);
    Put16(f, channel);
    return f;
}

// Rows padded to four bytes.
ByteVec Padded(const ByteVec& samples, size_t width) {
    ByteVec out;
    // Each row is copied and the whole output rounded up to a multiple of four; as every earlier
    // row already ends on such a boundary, only the current row is padded, so width 3 gives 4
    // bytes per row and 8 for two rows. samples must hold whole rows.
    for (size_t i = 0; i < samples.size(); i += width) {
        out.insert(out.end(), samples.begin() + ptrdiff_t(i),
                   samples.begin() + ptrdiff_t(i + width));
        out.resize((out.size() + 3) & ~size_t(3), 0);
    }
    return out;
}

// Runs: a count above 128 repeats the next byte count - 128 times, others are literals.
ByteVec RunLength(const ByteVec& raw) {
    ByteVec out;
    // n stops at 127 so the header 128 + n stays within a byte: {7, 7, 7} becomes {131, 7}, and a
    // lone byte becomes the literal {1, byte}.
    for (size_t i = 0; i < raw.size();) {
        size_t n = 1;
        while (i + n < raw.size() && raw[i + n] == raw[i] && n < 127) ++n;
        if (n > 1)
            Append(out, {uint8_t(128 + n), raw[i]});
        else
            Append(out, {1, raw[i]});
        i += n;
    }
    return out;
}

ByteVec Deflate(const ByteVec& raw) {
    // compress writes a zlib stream into a buffer of the bound's size and sets size to the bytes
    // written.
    uLongf size = compressBound(uLong(raw.size()));
    ByteVec out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return out;
}

// A composite image block of the given channels, each (channel kind, stored bytes, unpacked
// length).
ByteVec CompositeImage(const std::vector<std::tuple<uint16_t, ByteVec, size_t>>& channels,
                       uint16_t bitmap = 0) {
    // The leading chunk holds a 16-bit 1 and the channel count; each channel then is a block 5
    // whose chunk of channel fields is followed by its stored bytes, all inside one block 9.
    ByteVec fields;
    Put16(fields, 1);
    Put16(fields, uint16_t(channels.size()));
    ByteVec content = Chunk(fields);
    for (const auto& [kind, stored, unpacked] : channels) {
        ByteVec channel = Chunk(ChannelFields(stored.size(), unpacked, bitmap, kind));
        Append(channel, stored);
        Append(content, Block(5, channel));
    }
    return Block(9, content);
}

ByteVec CompositeAttributes(int32_t width, int32_t height, uint16_t depth, uint16_t compression,
                            uint16_t type) {
    // Becomes a block 17; CompositeFile writes type 1 for its thumbnail and 0 for the picture.
    ByteVec f;
    Put32(f, uint32_t(width));
    Put32(f, uint32_t(height));
    Put16(f, depth);
    Put16(f, compression);
    Put16(f, 1);
    Put32(f, 0);
    Put16(f, type);
    return Block(17, Chunk(f));
}

// A version 5 file whose composite bank holds a 1 x 1 thumbnail first and then the picture.
ByteVec CompositeFile(uint16_t depth, uint16_t compression, const ByteVec& picture,
                      const ByteVec& palette = {}, bool grey = false) {
    // The bank's chunk states two composites, and both attribute blocks come before both images.
    // The thumbnail's channels hold 9s and use bitmap kind 5, so a decoder that took the
    // thumbnail, or mixed its bytes in, would give 9s instead of the expected picture. A palette,
    // when given, goes between the attributes and the bank.
    ByteVec out = FileHeader(5);
    Append(out, Block(0, Chunk(Attributes(3, 2, compression, depth, grey))));
    if (!palette.empty()) Append(out, palette);
    ByteVec count;
    Put32(count, 2);
    ByteVec bank = Chunk(count);
    Append(bank, CompositeAttributes(1, 1, 24, 0, 1));
    Append(bank, CompositeAttributes(3, 2, depth, compression, 0));
    Append(bank,
           CompositeImage({{1, {9, 9, 9, 9}, 4}, {2, {9, 9, 9, 9}, 4}, {3, {9, 9, 9, 9}, 4}}, 5));
    Append(bank, picture);
    Append(out, Block(16, bank));
    return out;
}

ByteVec PaletteBlock(const std::vector<Pixel>& colours) {
    ByteVec count;
    Put32(count, uint32_t(colours.size()));
    ByteVec content = Chunk(count);
    // Each entry is blue, green, red and a zero byte.
    for (Pixel p : colours) Append(content, {PixelBlue(p), PixelGreen(p), PixelRed(p), 0});
    return Block(2, content);
}

std::vector<std::tuple<uint16_t, ByteVec, size_t>> RgbChannels(ByteVec (*pack)(const ByteVec&)) {
    std::vector<std::tuple<uint16_t, ByteVec, size_t>> channels;
    for (uint16_t kind : {1, 2, 3}) {
        // Kinds 1, 2 and 3 take shifts 16, 8 and 0; a padded 3 x 2 plane is 8 bytes, which is the
        // stated unpacked length whatever pack returns.
        const ByteVec plane = Padded(Channel(Picture3x2, 24 - 8 * kind), 3);
        channels.emplace_back(kind, pack(plane), plane.size());
    }
    return channels;
}

// The identity packer, for raw channels.
ByteVec Same(const ByteVec& b) {
    return b;
}

// A version 3 file without a composite: one raster layer of 2 x 2 at (1, 0) on a 3 x 2 canvas.
ByteVec LayerFile3(int32_t canvasWidth = 3, int32_t canvasHeight = 2) {
    ByteVec out = FileHeader(3);
    ByteVec attributes = Attributes(canvasWidth, canvasHeight, 0, 24, false);
    Append(out, Block3(0, attributes, {}));
    // The name fills a 256-byte field and a type byte follows; the eight values, (1, 0, 3, 2)
    // twice, place the layer at x 1 to 3 and y 0 to 2, and zeros pad the layer fields to 375
    // bytes.
    ByteVec info(256, 0);
    std::memcpy(info.data(), "Background", 10);
    info.push_back(0);  // a normal layer
    for (int32_t v : {1, 0, 3, 2, 1, 0, 3, 2}) Put32(info, uint32_t(v));
    info.resize(375, 0);
    ByteVec channels;
    const PixelRows layer = {{Red, Green}, {Blue, White}};
    for (uint16_t kind : {1, 2, 3}) {
        // Layer planes are 2 bytes per row and unpadded, so the stored and unpacked lengths are
        // both 4.
        const ByteVec plane = Channel(layer, 24 - 8 * kind);
        ByteVec fields;
        Put32(fields, uint32_t(plane.size()));
        Put32(fields, uint32_t(plane.size()));
        Put16(fields, 0);
        Put16(fields, kind);
        Append(channels, Block3(5, fields, plane));
    }
    // The layer bank, block 3, has an empty leading chunk and holds a single layer block 4.
    Append(out, Block3(3, {}, Block3(4, info, channels)));
    return out;
}

TEST(TPSPGraphic, DecodesTheCompositeOrTheFirstLayer) {
    const std::vector<Pixel> six = {Black, Red, Green, Blue, White, Grey};
    const ByteVec indices = Padded({1, 2, 3, 4, 0, 5}, 3);
    const ByteVec greys = Padded({0, 0x80, 0xFF, 0xFF, 0x80, 0}, 3);
    // Indices 1, 2, 3 pick red, green and blue and 4, 0, 5 white, black and grey from six. In the
    // layer case canvas column 0, which the layer does not reach, comes out white.
    const struct {
        const char* Name;
        ByteVec Bytes;
        PixelRows Expected;
    } cases[] = {
        {"CompositeRgbRunLength", CompositeFile(24, 1, CompositeImage(RgbChannels(RunLength))),
         Picture3x2},
        {"CompositeRgbRaw", CompositeFile(24, 0, CompositeImage(RgbChannels(Same))), Picture3x2},
        {"CompositeIndexedLZ77",
         CompositeFile(8, 2, CompositeImage({{0, Deflate(indices), indices.size()}}),
                       PaletteBlock(six)),
         Picture3x2},
        {"CompositeGrey",
         CompositeFile(8, 0, CompositeImage({{0, greys, greys.size()}}), {}, true),
         {{Black, Grey, White}, {White, Grey, Black}}},
        {"FirstLayerOfVersion3", LayerFile3(), {{White, Red, Green}, {White, Blue, White}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        KeepAsSeed("psp", std::string(c.Name) + ".psp", c.Bytes);
        EXPECT_EQ(DecodeAs<TPSPGraphic>(c.Bytes), c.Expected);
    }
}

TEST(TPSPGraphic, DecodesAJpegComposite) {
    // The chunk's first field is the JPEG stream's length and the stream follows whole; the file's
    // attributes state compression 3. JPEG loses a little, so a difference of 3 per channel is
    // allowed.
    ByteVec fields;
    const ByteVec jpeg = EncodeJpeg(Bitmap32(3, 2, 0x3366CC), false, 100);
    Put32(fields, uint32_t(jpeg.size()));
    Put32(fields, 18);
    Put16(fields, 0);
    ByteVec content = Chunk(fields);
    Append(content, jpeg);
    const ByteVec file = CompositeFile(24, 3, Block(18, content));
    KeepAsSeed("psp", "CompositeJpeg.psp", file);
    const PixelRows rows = DecodeAs<TPSPGraphic>(file);
    EXPECT_LE(MaxChannelDifference(rows, PixelRows(2, std::vector<Pixel>(3, 0x3366CC))), 3);
}

TEST(TPSPGraphic, BadFilesGetTheirMessages) {
    const ByteVec good = CompositeFile(24, 1, CompositeImage(RgbChannels(RunLength)));
    const std::string invalid =
        "Cannot load image. Invalid or unexpected Paintshop Pro image format.";
    const std::string readError = "Stream read error in Paintshop Pro file.";
    ByteVec old = good;
    // Offset 32 is the low byte of the major version, so the file now claims version 2.
    old[32] = 2;
    ByteVec noAttributes = FileHeader(5);
    // The file starts with a palette block where the attributes block is expected.
    Append(noAttributes, PaletteBlock({Red}));
    const ByteVec indices = Padded({1, 2, 3, 4, 0, 5}, 3);
    ByteVec badDeflate = Deflate(indices);
    // A zlib stream begins with a two-byte header, so byte 3 lies in the compressed data.
    badDeflate[3] ^= 0xFF;
    ByteVec hugeAttributes = FileHeader(5);
    Append(hugeAttributes, Block(0, Chunk(Attributes(16384, 16384, 1, 8, true))));
    ByteVec count;
    Put32(count, 1);
    ByteVec bank = Chunk(count);
    Append(bank, CompositeAttributes(16384, 16384, 8, 1, 0));
    // One composite claims 16384 × 16384 = 2^28 bytes, but each of the 300 bytes of 0xFF reads as
    // a run header of 127 repeats, so 150 runs yield 19050 bytes and the data ends long before the
    // picture is full.
    Append(bank, CompositeImage({{0, ByteVec(300, 0xFF), 16384 * 16384}}));
    Append(hugeAttributes, Block(16, bank));
    // Cut drops the last 3 bytes of the good file; RunsCut gives each channel the run header 131
    // with no byte to repeat.
    const TBadFile cases[] = {
        {"Cut", ByteVec(good.begin(), good.end() - 3), readError},
        {"NotPsp", ByteVec(good.begin() + 1, good.end()), invalid},
        {"Version2", old, "Cannot load image. Version 2 not supported for Paintshop Pro files."},
        {"NoAttributes", noAttributes, invalid},
        {"Deep48", CompositeFile(48, 0, CompositeImage(RgbChannels(Same))),
         "Cannot load image. 48-bit pictures not supported for Paintshop Pro files."},
        {"BrokenLZ77", CompositeFile(8, 2, CompositeImage({{0, badDeflate, indices.size()}})),
         "LZ77 decompression error."},
        {"RunsCut",
         CompositeFile(24, 1, CompositeImage({{1, {131}, 12}, {2, {131}, 12}, {3, {131}, 12}})),
         readError},
        {"Huge", hugeAttributes, readError},
        // A layer of 2 x 2 pixels on a canvas of 2^28.
        {"HugeCanvas", LayerFile3(16384, 16384), readError},
    };
    ExpectRefusals<TPSPGraphic>(cases);
}

}  // namespace
}  // namespace corvane
