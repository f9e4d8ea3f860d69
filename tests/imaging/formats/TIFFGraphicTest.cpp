/*
 * Builds minimal little-endian TIFF files with one directory and one strip and checks how
 * TTIFFGraphic decodes them. The checks cover real files of many layouts and compressions,
 * rounding of 16-bit grey, every orientation tag, doubling of fax rows, and the error message for
 * each bad header. TiffFile takes a tag map, fills in the strip offset and byte count, and puts
 * values longer than 4 bytes after the directory. EpsFile wraps such a TIFF as the preview of a
 * binary EPS header so the same picture can be read through TEPSGraphic.
 */
#include "imaging/formats/EPSGraphic.h"
#include "imaging/formats/TIFFGraphic.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/imaging/formats/RasterTesting.h"

namespace corvane {
namespace {

using namespace corvane::testing;

// A little-endian TIFF file with one directory and one strip; the strip's offset and byte
// count are added. Values are shorts (type 3) or longs (type 4).
struct TiffTag {
    // 3 means 2-byte values; any other type is laid out as 4 bytes each.
    uint16_t Type;
    std::vector<uint32_t> Values;
};
using TiffTags = std::map<uint16_t, TiffTag>;

// Tags are taken by value because the strip tags 273 and 279 are added here. A nonzero
// stripByteCount overrides the real strip size.
ByteVec TiffFile(TiffTags tags, const ByteVec& strip, uint32_t stripByteCount = 0) {
    // A placeholder strip offset; the real one is known only once the directory and out-of-line
    // values are sized.
    tags[273] = {4, {0}};
    tags[279] = {4, {stripByteCount ? stripByteCount : uint32_t(strip.size())}};
    auto size = [](const TiffTag& t) { return uint32_t(t.Values.size() * (t.Type == 3 ? 2 : 4)); };
    // The header is 8 bytes, the entry count 2, each entry 12, and the next-directory offset 4.
    // With the 9 tags of RgbTags that is 8 + 2 + 108 + 4 = 122.
    const uint32_t ifdEnd = 8 + 2 + 12 * uint32_t(tags.size()) + 4;
    uint32_t extra = 0;
    // Values that do not fit in 4 bytes go after the directory. Bits per sample {8, 8, 8} as
    // shorts is 6 bytes, so the RGB strip starts at 122 + 6 = 128.
    for (const auto& [id, t] : tags)
        if (size(t) > 4) extra += size(t);
    tags[273].Values[0] = ifdEnd + extra;
    // "II" marks little-endian byte order, followed by 42.
    ByteVec out = {'I', 'I', 42, 0};
    Put32(out, 8);
    Put16(out, uint16_t(tags.size()));
    ByteVec values;
    // std::map yields the entries in ascending tag order, which is the order a TIFF directory
    // needs.
    for (const auto& [id, t] : tags) {
        Put16(out, id);
        Put16(out, t.Type);
        Put32(out, uint32_t(t.Values.size()));
        ByteVec data;
        for (uint32_t v : t.Values) t.Type == 3 ? Put16(data, uint16_t(v)) : Put32(data, v);
        // Long values are replaced by their offset, and short ones are padded inline to the 4-byte
        // field.
        if (data.size() > 4) {
            Put32(out, ifdEnd + uint32_t(values.size()));
            Append(values, data);
        } else {
            data.resize(4, 0);
            Append(out, data);
        }
    }
    // A zero next-directory offset means this is the only directory.
    Put32(out, 0);
    // This order has to match the offsets worked out above: values first, then the strip.
    Append(out, values);
    Append(out, strip);
    return out;
}

// Width, height, 8 bits for each of three samples, no compression, RGB photometric, 3 samples per
// pixel, and a single strip of height rows.
TiffTags RgbTags(uint32_t width, uint32_t height) {
    return {{256, {4, {width}}}, {257, {4, {height}}}, {258, {3, {8, 8, 8}}}, {259, {3, {1}}},
            {262, {3, {2}}},     {277, {3, {3}}},      {278, {4, {height}}}};
}

// Interleaved RGB bytes of Picture3x2, top row first.
ByteVec Rgb3x2() {
    ByteVec strip;
    for (const auto& row : Picture3x2)
        for (Pixel p : row) Append(strip, {PixelRed(p), PixelGreen(p), PixelBlue(p)});
    return strip;
}

// An encapsulated PostScript file with the binary header, some PostScript and the preview.
ByteVec EpsFile(const ByteVec& tiff, uint32_t tiffLength) {
    const std::string postscript = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 3 2\nshowpage\n";
    ByteVec out;
    // The 30-byte binary EPS header: magic, PostScript offset and length, two zero fields, TIFF
    // offset and length, and a 0xFFFF checksum field.
    Put32(out, 0xC6D3D0C5);
    Put32(out, 30);
    Put32(out, uint32_t(postscript.size()));
    Put32(out, 0);
    Put32(out, 0);
    // The preview follows the PostScript directly; offset 0 with length 0 means there is no
    // preview.
    Put32(out, tiffLength ? 30 + uint32_t(postscript.size()) : 0);
    Put32(out, tiffLength);
    Put16(out, 0xFFFF);
    out.insert(out.end(), postscript.begin(), postscript.end());
    Append(out, tiff);
    return out;
}

// The tolerance is the largest channel difference allowed. CMYK conversion may be off by 1, and
// JPEG compression is lossy.
TEST(TTIFFGraphic, ReadsRealFilesOfEveryLayoutAndCompression) {
    const struct {
        const char* Name;
        int Tolerance;
    } cases[] = {
        {"none.tif", 0},    {"lzw.tif", 0},    {"zip.tif", 0},   {"packbits.tif", 0},
        {"palette.tif", 0}, {"planar.tif", 0}, {"tiled.tif", 0}, {"rgb16.tif", 0},
        {"cmyk.tif", 1},    {"jpeg.tif", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PixelRows rows = DecodeAs<TTIFFGraphic>(RealFile(std::string("tiff/") + c.Name));
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_LE(MaxChannelDifference(rows, RealFilePicture()), c.Tolerance);
    }
    // The hand-built file has to decode exactly.
    EXPECT_EQ(DecodeAs<TTIFFGraphic>(TiffFile(RgbTags(3, 2), Rgb3x2())), Picture3x2);
}

TEST(TTIFFGraphic, SixteenBitGreyBecomesTheNearestByte) {
    // One row of 16-bit grey, little-endian like the file: the nearest 8-bit value of each
    // sample (v / 257 rounded), not its high byte. Black is 0 (photometric 1) or 65535 (0).
    const std::vector<uint16_t> samples = {0xF000, 0x10A0, 0x0080, 0x0081};
    // Put16 writes little-endian words, matching the II header.
    ByteVec strip;
    for (uint16_t v : samples) Put16(strip, v);
    // Photometric 1 makes 0 black, and photometric 0 inverts, so the expected bytes become 255 -
    // g.
    for (uint32_t photometric : {1u, 0u}) {
        SCOPED_TRACE(photometric);
        TiffTags tags = {{256, {4, {4}}}, {257, {4, {1}}},           {258, {3, {16}}},
                         {259, {3, {1}}}, {262, {3, {photometric}}}, {277, {3, {1}}},
                         {278, {4, {1}}}};
        std::vector<Pixel> expected;
        // The same rounded values as the SGI test: 0xF000 gives 239, 0x10A0 gives 17, 0x0080 gives
        // 0 and 0x0081 gives 1.
        for (uint8_t g : {239, 17, 0, 1}) {
            const uint8_t shown = photometric == 1 ? g : uint8_t(255 - g);
            expected.push_back(MakePixel(shown, shown, shown));
        }
        EXPECT_EQ(DecodeAs<TTIFFGraphic>(TiffFile(tags, strip)), PixelRows{expected});
    }
}

TEST(TTIFFGraphic, TurnsThePictureUprightAsItsOrientationTagAsks) {
    // The turned pictures of 3 x 2 pixels a b c / d e f, written out by hand.
    const auto& p = Picture3x2;
    const Pixel a = p[0][0], b = p[0][1], c = p[0][2], d = p[1][0], e = p[1][1], f = p[1][2];
    // Indexed by the orientation value, so entry 0 is unused. Orientations 5 to 8 swap width and
    // height, which gives three rows of two.
    const std::vector<std::vector<Pixel>> upright[9] = {
        {},
        {{a, b, c}, {d, e, f}},
        {{c, b, a}, {f, e, d}},
        {{f, e, d}, {c, b, a}},
        {{d, e, f}, {a, b, c}},
        {{a, d}, {b, e}, {c, f}},
        {{d, a}, {e, b}, {f, c}},
        {{f, c}, {e, b}, {d, a}},
        {{c, f}, {b, e}, {a, d}},
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        TiffTags tags = RgbTags(3, 2);
        // Tag 274 is the orientation; everything else stays the plain RGB file.
        tags[274] = {3, {uint32_t(orientation)}};
        EXPECT_EQ(DecodeAs<TTIFFGraphic>(TiffFile(tags, Rgb3x2())), upright[orientation])
            << orientation;
    }
}

TEST(TTIFFGraphic, StandardResolutionFaxesKeepTheirProportions) {
    // The same picture as group 4 at square resolution and as a fax of 204 x 98 dots per inch.
    const PixelRows square = DecodeAs<TTIFFGraphic>(RealFile("tiff/group4.tif"));
    const PixelRows fax = DecodeAs<TTIFFGraphic>(RealFile("tiff/standard.fax"));
    ASSERT_EQ(square.size(), 6u);
    ASSERT_EQ(fax.size(), 12u);
    // The fax has twice as many rows, and row y has to equal square row y / 2.
    for (size_t y = 0; y < fax.size(); ++y) EXPECT_EQ(fax[y], square[y / 2]) << y;
    // Ensures the picture is not uniform, so the row comparison above tests something.
    EXPECT_NE(square[0], square[5]);
}

TEST(TTIFFGraphic, BadFilesGetTheirMessages) {
    const ByteVec good = TiffFile(RgbTags(3, 2), Rgb3x2());
    // A valid RGB file with one tag replaced.
    auto with = [](uint16_t tag, TiffTag value) {
        TiffTags tags = RgbTags(3, 2);
        tags[tag] = value;
        return TiffFile(tags, Rgb3x2());
    };
    TiffTags ycbcr = RgbTags(3, 2);
    // Photometric 6 is YCbCr, and tag 530 below gives its horizontal and vertical subsampling.
    ycbcr[262] = {3, {6}};
    auto subsampled = [&](uint32_t h, uint32_t v) {
        TiffTags tags = ycbcr;
        tags[530] = {3, {h, v}};
        return TiffFile(tags, Rgb3x2());
    };
    TiffTags separated = RgbTags(3, 2);
    // Four 8-bit samples with photometric 5 (separated); tag 332 then selects the ink set.
    separated[258] = {3, {8, 8, 8, 8}};
    separated[262] = {3, {5}};
    separated[277] = {3, {4}};
    separated[332] = {3, {2}};  // inks other than CMYK
    // NotTiff has a broken byte-order mark. StripCut drops the last 4 strip bytes, and HeaderCut
    // keeps only 6 bytes.
    const TBadFile cases[] = {
        {"NotTiff",
         {'I', 'J', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0},
         "Cannot load image. Invalid or unexpected TIFF image format."},
        {"StripCut", ByteVec(good.begin(), good.end() - 4), "Stream read error in TIFF file."},
        {"HeaderCut", ByteVec(good.begin(), good.begin() + 6), "Stream read error in TIFF file."},
        {"ThreeBits", with(258, {3, {3, 3, 3}}),
         "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16."},
        {"RgbOfOneSample", with(277, {3, {1}}),
         "Sample count per pixel does not correspond to the given color scheme."},
        {"SubsamplingThree", subsampled(3, 1),
         "Subsampling value is invalid. Allowed are 1, 2 and 4."},
        {"TallerSubsampling", subsampled(1, 2),
         "Vertical subsampling value must be <= horizontal subsampling value."},
        {"OtherInks", TiffFile(separated, ByteVec(24)),
         "Color conversion failed. Could not find a proper method."},
        {"UnknownCompression", with(259, {3, {60000}}),
         "Cannot load image. Compression scheme 60000 not supported for TIFF files."},
        // 2^28 pixels stated with a strip of 300 LZW bytes.
        {"HugeFromLittle",
         [] {
             // Compression 5 is LZW. The strip holds 300 bytes for 16384 x 16384 pixels, so
             // decoding must run out of data.
             TiffTags tags = RgbTags(16384, 16384);
             tags[259] = {3, {5}};
             return TiffFile(tags, ByteVec(300, 0x80));
         }(),
         "Stream read error in TIFF file."},
    };
    ExpectRefusals<TTIFFGraphic>(cases);
    // Ten billion pixels are refused at once, before libtiff reads a strip.
    const std::string tooLarge =
        DecodeError<TTIFFGraphic>(TiffFile(RgbTags(100000, 100000), Rgb3x2()));
    EXPECT_EQ(tooLarge.rfind("Picture is too large", 0), 0u) << tooLarge;
}

TEST(TEPSGraphic, ShowsTheTiffPreview) {
    const ByteVec tiff = TiffFile(RgbTags(3, 2), Rgb3x2());
    const ByteVec eps = EpsFile(tiff, uint32_t(tiff.size()));
    // Saves the built EPS file under an eps folder name via KeepAsSeed.
    KeepAsSeed("eps", "preview.eps", eps);
    EXPECT_EQ(DecodeAs<TEPSGraphic>(eps), Picture3x2);

    const std::string noPreview =
        "Cannot load image. PostScript without a TIFF preview not supported for EPS files.";
    // A zero TIFF offset and length count as no preview.
    EXPECT_EQ(DecodeError<TEPSGraphic>(EpsFile({}, 0)), noPreview);
    const std::string text = "%!PS-Adobe-3.0 EPSF-3.0\n";
    // Plain PostScript text with no binary header gets the same no-preview message.
    EXPECT_EQ(DecodeError<TEPSGraphic>(ByteVec(text.begin(), text.end())), noPreview);
    // Cutting 10 bytes from the end cuts into the preview's strip.
    EXPECT_EQ(DecodeError<TEPSGraphic>(ByteVec(eps.begin(), eps.end() - 10)),
              "Stream read error in EPS file.");
    EXPECT_EQ(DecodeError<TEPSGraphic>({'B', 'M', 0, 0}),
              "Cannot load image. Invalid or unexpected EPS image format.");
    // The preview's own faults carry the EPS name.
    ByteVec broken = eps;
    // eps.size() - tiff.size() is where the preview starts; byte 2 there is the 42 of the TIFF
    // header.
    broken[eps.size() - tiff.size() + 2] = 0;  // the preview's magic number
    EXPECT_EQ(DecodeError<TEPSGraphic>(broken),
              "Cannot load image. Invalid or unexpected EPS image format.");
}

}  // namespace
}  // namespace corvane
