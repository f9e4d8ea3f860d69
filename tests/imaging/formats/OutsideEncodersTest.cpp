// Our decoders against an outside oracle: one picture, written in each format by a program of
// its own (netpbm, libtiff's tools, ImageMagick, Pillow; each a Debian package that
// scripts/install-deps.sh installs), then loaded by its name as the program loads a picture and
// compared pixel for pixel with the picture itself. So a decoder and its hand-made fixtures can
// no longer agree on a mistake.
//
// The picture holds 16-bit samples, all multiples of 17, so that it is exact at 16 bits and at a
// maximum of 3855 (65535 / 17) alike; the 8-bit picture every decoder must show is each sample
// times 255 / 65535, rounded. Its variants for the narrower kinds of file are made here from it
// as well: grey, a palette of at most 216 colours, black and white.
//
// Not covered, since no program here writes them: Alias/Wavefront (rla, rpf), Dr. Halo (cut),
// Autodesk (cel, pic), Paint Shop Pro (psp), Photo-CD (ImageMagick's writer always scales to
// 768 x 512), EPS with a TIFF preview (ImageMagick's writer is barred by Debian's policy for
// PostScript), metafiles; nor Targa's right-to-left order and its 15- and 16-bit colours. Their
// hand-made fixtures stay, each with the bytes that decide orientation and depth commented.
//
// ImageMagick 6.9.11 does not write Targa for this table: it stores the top row first while its
// header states the bottom-left origin (and reads such files back the same way, keeping the
// origin as a note it does not apply), so its files are upside down for every other reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "imaging/PictureFile.h"
#include "tests/imaging/formats/RasterTesting.h"

namespace corvane {
namespace {

using namespace corvane::testing;

constexpr int Width = 97, Height = 61;

struct Sample3 {
    uint16_t R, G, B;
};

// Gradients of red across, green down and blue along the diagonal, a white rectangle at the
// top left and a black disc to the right of the middle.
Sample3 PictureSample(int x, int y) {
    auto level = [](int i, int n) { return uint16_t(17 * ((i * 3855 + n / 2) / n)); };
    if (x >= 3 && x < 30 && y >= 2 && y < 16) return {65535, 65535, 65535};
    if ((x - 66) * (x - 66) + (y - 38) * (y - 38) <= 15 * 15) return {0, 0, 0};
    return {level(x, Width - 1), level(y, Height - 1), level(x + y, Width + Height - 2)};
}

uint16_t GreySample(int x, int y) {
    const Sample3 s = PictureSample(x, y);
    return uint16_t(17 * ((s.R / 17 + s.G / 17 + s.B / 17) / 3));
}

uint8_t To8(uint16_t v) {
    return uint8_t(std::lround(v * 255.0 / 65535.0));
}

// The kinds of source file the encoders read, written here in netpbm's formats.
enum class Source { Colour16, Colour8, ColourAlpha8, Grey16, Grey8, Palette, Bilevel };

// What a decoder must show for each source: the 8-bit picture or its variant.
Pixel ExpectedPixel(Source source, int x, int y) {
    const Sample3 s = PictureSample(x, y);
    const uint8_t grey = To8(GreySample(x, y));
    switch (source) {
        case Source::Grey16:
        case Source::Grey8:
            return MakePixel(grey, grey, grey);
        case Source::Palette: {
            auto level = [](uint16_t v) { return uint8_t(51 * ((To8(v) + 25) / 51)); };
            return MakePixel(level(s.R), level(s.G), level(s.B));
        }
        case Source::Bilevel:
            return grey >= 128 ? 0xFFFFFF : 0;
        default:
            return MakePixel(To8(s.R), To8(s.G), To8(s.B));
    }
}

PixelRows ExpectedPicture(Source source) {
    PixelRows rows(Height, std::vector<Pixel>(Width));
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) rows[y][x] = ExpectedPixel(source, x, y);
    return rows;
}

// The source as a portable map (or, with alpha, an arbitrary map), rows from the top.
ByteVec SourceFile(Source source) {
    const bool wide = source == Source::Colour16 || source == Source::Grey16;
    const bool grey = source == Source::Grey16 || source == Source::Grey8;
    std::ostringstream head;
    if (source == Source::Bilevel) {
        head << "P4\n" << Width << ' ' << Height << '\n';
    } else if (source == Source::ColourAlpha8) {
        head << "P7\nWIDTH " << Width << "\nHEIGHT " << Height
             << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    } else {
        head << (grey ? "P5\n" : "P6\n") << Width << ' ' << Height << '\n'
             << (wide ? 65535 : 255) << '\n';
    }
    const std::string text = head.str();
    ByteVec out(text.begin(), text.end());
    auto put = [&](uint16_t v) {
        if (wide) out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v));
    };
    for (int y = 0; y < Height; ++y) {
        if (source == Source::Bilevel) {
            ByteVec row((Width + 7) / 8, 0);
            for (int x = 0; x < Width; ++x)
                if (ExpectedPixel(source, x, y) == 0) row[x / 8] |= uint8_t(0x80 >> x % 8);
            Append(out, row);
            continue;
        }
        for (int x = 0; x < Width; ++x) {
            const Sample3 s = PictureSample(x, y);
            const Pixel p = ExpectedPixel(source, x, y);
            if (source == Source::Colour16) {
                put(s.R), put(s.G), put(s.B);
            } else if (source == Source::Grey16) {
                put(GreySample(x, y));
            } else if (grey) {
                put(PixelRed(p));
            } else {
                put(PixelRed(p)), put(PixelGreen(p)), put(PixelBlue(p));
                if (source == Source::ColourAlpha8) put(255);
            }
        }
    }
    return out;
}

const char* SourceName(Source source) {
    switch (source) {
        case Source::Colour16:
            return "colour16.ppm";
        case Source::Colour8:
            return "colour8.ppm";
        case Source::ColourAlpha8:
            return "colour-alpha8.pam";
        case Source::Grey16:
            return "grey16.pgm";
        case Source::Grey8:
            return "grey8.pgm";
        case Source::Palette:
            return "palette.ppm";
        case Source::Bilevel:
            return "bilevel.pbm";
    }
    return "";
}

struct OracleCase {
    const char* Name;
    const char* Extension;  // of the file written, which decides the class that loads it
    Source From;
    // A shell command run in the folder of the sources: {in} is the source, {out} the file to
    // write.
    std::string Command;
    int Tolerance = 0;  // the largest channel difference a lossy format may show
};

// Pillow (Debian's python3-pil) saving the source, converted as asked, with the options given.
std::string Pillow(const std::string& options, const std::string& conversion = "") {
    std::string command = "/usr/bin/python3 -c 'import sys; from PIL import Image; ";
    command += "Image.open(sys.argv[1])" + conversion + ".save(sys.argv[2]" + options;
    command += ")' {in} {out}";
    return command;
}

const OracleCase Cases[] = {
    // Targa: netpbm's rows run from the bottom (the format's default origin), Pillow's from
    // the top when asked.
    {"TargaTrueColour", "tga", Source::Colour8, "pamtotga -rgb -norle {in} > {out}"},
    {"TargaTrueColourRunLength", "tga", Source::Colour8, "pamtotga -rgb {in} > {out}"},
    {"TargaWithAlphaRunLength", "tga", Source::ColourAlpha8, "pamtotga {in} > {out}"},
    {"TargaMapped", "tga", Source::Palette, "pamtotga -cmap -norle {in} > {out}"},
    {"TargaMappedRunLength", "tga", Source::Palette, "pamtotga -cmap {in} > {out}"},
    {"TargaGrey", "tga", Source::Grey8, "pamtotga -mono -norle {in} > {out}"},
    {"TargaGreyRunLength", "tga", Source::Grey8, "pamtotga -mono {in} > {out}"},
    {"TargaFromTheTop", "tga", Source::Colour8, Pillow(", orientation=1")},
    {"TargaFromTheTopRunLength", "tga", Source::Colour8,
     Pillow(", orientation=1, compression=\"tga_rle\"")},
    {"TargaGreyFromTheTopRunLength", "tga", Source::Grey8,
     Pillow(", orientation=1, compression=\"tga_rle\"")},
    {"TargaMappedFromTheTopRunLength", "tga", Source::Palette,
     Pillow(", orientation=1, compression=\"tga_rle\"", ".convert(\"P\", palette=Image.ADAPTIVE)")},
    {"TargaFromTheBottomByPillow", "tga", Source::Colour8, Pillow("")},

    // SGI: netpbm, 8 and 16 bits per sample, verbatim and run-length encoded; ImageMagick with
    // a fourth channel.
    {"SgiVerbatim", "sgi", Source::Colour8, "pnmtosgi -verbatim {in} > {out}"},
    {"SgiRunLength", "rgb", Source::Colour8, "pnmtosgi -rle {in} > {out}"},
    {"Sgi16Verbatim", "sgi", Source::Colour16, "pnmtosgi -verbatim {in} > {out}"},
    {"Sgi16RunLength", "rgb", Source::Colour16, "pnmtosgi -rle {in} > {out}"},
    {"SgiGrey", "bw", Source::Grey8, "pnmtosgi {in} > {out}"},
    {"SgiGrey16", "bw", Source::Grey16, "pnmtosgi {in} > {out}"},
    {"SgiWithAlpha", "rgba", Source::ColourAlpha8, "convert {in} sgi:{out}"},

    // Photoshop: ImageMagick, raw and PackBits, 8 and 16 bits, grey and indexed.
    {"PhotoshopRaw", "psd", Source::Colour8, "convert {in} -compress None {out}"},
    {"PhotoshopPackBits", "psd", Source::Colour8, "convert {in} -compress RLE {out}"},
    {"Photoshop16Raw", "psd", Source::Colour16, "convert {in} -depth 16 -compress None {out}"},
    {"Photoshop16PackBits", "psd", Source::Colour16, "convert {in} -depth 16 -compress RLE {out}"},
    {"PhotoshopGrey16", "psd", Source::Grey16, "convert {in} -depth 16 {out}"},
    {"PhotoshopIndexed", "pdd", Source::Palette, "convert {in} -type Palette psd:{out}"},

    // Portable maps: netpbm, binary and text, at maxima of 1, 255, 3855 and 65535.
    {"PixelMap255", "ppm", Source::Colour16, "pamdepth 255 {in} > {out}"},
    {"PixelMap3855", "ppm", Source::Colour16, "pamdepth 3855 {in} > {out}"},
    {"PixelMap65535", "ppm", Source::Colour16, "pamdepth 3855 {in} | pamdepth 65535 > {out}"},
    {"PixelMapText", "ppm", Source::Colour8, "pnmtoplainpnm {in} > {out}"},
    {"GreyMap65535Text", "pgm", Source::Grey16, "pnmtoplainpnm {in} > {out}"},
    {"GreyMap3855", "pgm", Source::Grey16, "pamdepth 3855 {in} > {out}"},
    {"BitMap", "pbm", Source::Bilevel, "pnmtopnm {in} > {out}"},
    {"BitMapText", "pbm", Source::Bilevel, "pnmtoplainpnm {in} > {out}"},

    // PCX: netpbm, 24 bits in three planes, 8 bits with a palette, 1 bit.
    {"Pcx24", "pcx", Source::Colour8, "ppmtopcx -24bit {in} > {out}"},
    {"Pcx8", "pcc", Source::Palette, "ppmtopcx -8bit {in} > {out}"},
    {"PcxMono", "pcx", Source::Bilevel, "ppmtopcx {in} > {out}"},

    // TIFF: netpbm writes, libtiff's tiffcp changes compression and layout.
    {"Tiff", "tif", Source::Colour8, "pamtotiff -truecolor {in} > {out}"},
    {"TiffLzw", "tif", Source::Colour8, "pamtotiff -truecolor -lzw {in} > {out}"},
    {"TiffDeflate", "tiff", Source::Colour8, "pamtotiff -truecolor -flate {in} > {out}"},
    {"TiffPackBits", "tif", Source::Colour8, "pamtotiff -truecolor -packbits {in} > {out}"},
    {"TiffTiledPlanar", "tif", Source::Colour8,
     "pamtotiff -truecolor {in} > a.{out} && tiffcp -t -w 16 -l 16 -p separate a.{out} {out}"},
    {"Tiff16", "tif", Source::Colour16, "pamtotiff -truecolor {in} > {out}"},
    {"Tiff16Tiled", "tif", Source::Colour16,
     "pamtotiff -truecolor {in} > a.{out} && tiffcp -t -w 16 -l 16 a.{out} {out}"},
    {"TiffGrey", "tif", Source::Grey8, "pamtotiff {in} > {out}"},
    {"TiffGrey16", "tif", Source::Grey16, "pamtotiff {in} > {out}"},
    {"TiffGrey16MinIsWhiteTiled", "tif", Source::Grey16,
     "pamtotiff -miniswhite {in} > a.{out} && tiffcp -t -w 16 -l 16 a.{out} {out}"},
    {"TiffPalette", "tif", Source::Palette, "pamtotiff {in} > {out}"},
    {"TiffGroup4", "tif", Source::Bilevel, "pamtotiff -g4 {in} > {out}"},
    // JPEG in TIFF as RGB, without subsampling: only the transform's rounding (1 seen).
    {"TiffJpeg", "tif", Source::Colour8,
     "pamtotiff -truecolor {in} > a.{out} && tiffcp -c jpeg:r:100 -r 16 a.{out} {out}", 2},

    // GIF, PNG and Windows bitmaps and icons: netpbm; run-length bitmaps: ImageMagick.
    {"Gif", "gif", Source::Palette, "pamtogif {in} > {out}"},
    {"GifInterlaced", "gif", Source::Palette, "pamtogif -interlace {in} > {out}"},
    {"Png", "png", Source::Colour8, "pnmtopng {in} > {out}"},
    {"Png16", "png", Source::Colour16, "pnmtopng {in} > {out}"},
    {"PngGrey16Interlaced", "png", Source::Grey16, "pnmtopng -interlace {in} > {out}"},
    {"PngPalette", "png", Source::Palette, "pnmtopng {in} > {out}"},
    {"Bmp24", "bmp", Source::Colour8, "ppmtobmp -windows {in} > {out}"},
    {"Bmp8", "dib", Source::Palette, "ppmtobmp -windows -bpp 8 {in} > {out}"},
    {"Bmp1", "bmp", Source::Bilevel, "ppmtobmp -windows {in} > {out}"},
    {"BmpOs2", "bmp", Source::Colour8, "ppmtobmp -os2 {in} > {out}"},
    {"BmpRunLength8", "rle", Source::Palette,
     "convert {in} -type Palette -compress RLE bmp3:{out}"},
    {"Icon", "ico", Source::Colour8, "pamtowinicon {in} > {out}"},
    {"IconWithPngEntry", "ico", Source::Colour8, "pamtowinicon -pngthreshold=1 {in} > {out}"},
    {"NoExtensionBmp", "", Source::Colour8, "ppmtobmp {in} > {out}"},
    {"NoExtensionGif", "", Source::Palette, "pamtogif {in} > {out}"},

    // Lossy formats, through ImageMagick: JPEG at quality 100 with full colour resolution; WebP
    // at 90 (at 100 it writes lossless WebP), HEIC and AVIF at 100, all three with colour at half
    // resolution, which blurs the colour edges. Each tolerance is the largest channel difference
    // seen (4, 2, 45, 56, 56) with a margin: far below what a flipped, mirrored or shifted
    // picture shows at the rectangle and the disc.
    {"Jpeg", "jpg", Source::Colour8, "convert {in} -quality 100 -sampling-factor 1x1 {out}", 6},
    {"JpegProgressive", "jpeg", Source::Colour8,
     "convert {in} -quality 100 -sampling-factor 1x1 -interlace Plane {out}", 6},
    {"JpegGrey", "jpg", Source::Grey8, "convert {in} -quality 100 {out}", 4},
    {"WebPLossless", "webp", Source::Colour8, "convert {in} -define webp:lossless=true {out}"},
    {"WebP", "webp", Source::Colour8, "convert {in} -quality 90 {out}", 56},
    {"Heic", "heic", Source::Colour8, "convert {in} -quality 100 {out}", 64},
    {"Avif", "avif", Source::Colour8, "convert {in} -quality 100 {out}", 64},
};

class OutsideEncoder : public ::testing::TestWithParam<OracleCase> {
  protected:
    static void SetUpTestSuite() {
        Folder = new TempDir;
        for (Source s : {Source::Colour16, Source::Colour8, Source::ColourAlpha8, Source::Grey16,
                         Source::Grey8, Source::Palette, Source::Bilevel})
            Folder->Write(SourceName(s), SourceFile(s));
    }
    static void TearDownTestSuite() {
        delete Folder;
        Folder = nullptr;
    }
    static TempDir* Folder;
};
TempDir* OutsideEncoder::Folder = nullptr;

void PrintTo(const OracleCase& c, std::ostream* out) {
    *out << c.Name;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), to);
    return text;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the decoded picture differs from the expected one: the number of pixels, the first of
// them, and whether it is the picture upside down or mirrored instead.
std::string Differences(const PixelRows& got, const PixelRows& want) {
    std::ostringstream out;
    size_t count = 0;
    for (size_t y = 0; y < want.size(); ++y)
        for (size_t x = 0; x < want[y].size(); ++x)
            if (got[y][x] != want[y][x] && count++ == 0)
                out << "first at (" << x << ", " << y << "): " << std::hex << got[y][x] << " for "
                    << want[y][x] << std::dec << "; ";
    out << count << " pixels differ, by up to " << MaxChannelDifference(got, want);
    const PixelRows upsideDown(want.rbegin(), want.rend());
    PixelRows mirrored = want;
    for (auto& row : mirrored) std::reverse(row.begin(), row.end());
    if (got == upsideDown) out << "; it is the picture upside down";
    if (got == mirrored) out << "; it is the picture mirrored";
    return out.str();
}

TEST_P(OutsideEncoder, DecodesAsThePicture) {
    const OracleCase& c = GetParam();
    const std::string out = std::string(c.Name) + (*c.Extension ? "." : "") + c.Extension;
    const std::string command =
        Replaced(Replaced(c.Command, "{in}", SourceName(c.From)), "{out}", out);
    const std::filesystem::path log = Folder->Path() / (std::string(c.Name) + ".log");
    std::string shell = "cd '";
    shell += Folder->Path().string() + "' && { " + command + "; } 2> '" + log.string() + "'";
    const int status = std::system(shell.c_str());
    ASSERT_EQ(status, 0) << command << "\n"
                         << FileText(log) << "(the encoders come with scripts/install-deps.sh)";

    const PixelRows want = ExpectedPicture(c.From);
    const PixelRows got = Rows(LoadPictureBitmap((Folder->Path() / out).string()));
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(got[0].size(), want[0].size());
    if (c.Tolerance == 0)
        EXPECT_TRUE(got == want) << Differences(got, want);
    else
        EXPECT_LE(MaxChannelDifference(got, want), c.Tolerance) << Differences(got, want);
}

INSTANTIATE_TEST_SUITE_P(Formats, OutsideEncoder, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<OracleCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace corvane
