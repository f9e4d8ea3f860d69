// The day a photo was taken, read from EXIF data: the date texts that name a real day and those
// that do not, DateTimeOriginal before DateTime, damaged and lying blocks, and the date of files
// of every format that carries EXIF data, written by the libraries' own encoders.
#include "imaging/ExifTags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "imaging/JPEGImage.h"
#include "imaging/OleGraphic.h"
#include "imaging/formats/AVIFGraphic.h"
#include "imaging/formats/HEIFGraphic.h"
#include "imaging/formats/PNGGraphic.h"
#include "imaging/formats/TIFFGraphic.h"
#include "imaging/formats/WebPGraphic.h"
#include "tests/imaging/formats/PhotoFixtures.h"
#include "tests/imaging/formats/PhotoTesting.h"

namespace corvane {

// Lets gtest print a TPhotoDate as year-month-day in the messages of failed EXPECT_EQ checks,
// instead of as raw bytes.
void PrintTo(const TPhotoDate& d, std::ostream* os) {
    *os << d.Year << '-' << d.Month << '-' << d.Day;
}

namespace {

using namespace corvane::testing;

// Wraps the text's own storage without copying it, so the string must outlive the call. The size
// comes from the string and not from a terminator, so the 24-byte case keeps its NUL and the
// "junk" after it.
std::optional<TPhotoDate> Parse(const std::string& text) {
    return ParseExifDate(Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(ExifTags, ADateTextNamesARealDayOrNothing) {
    // Accepted: colon or dash between the date fields, a leap second of 60, a blank time, and
    // anything after a NUL. 2000 is divisible by 400, so February 29 exists; 1900 is divisible by
    // 100 but not by 400, so it does not. Rejected: years before 1826, hour 24, minute 60, a
    // missing seconds field, a 'T' or slashes, mixed separators, and a bare digit run.
    const struct {
        std::string Text;
        std::optional<TPhotoDate> Date;
    } cases[] = {
        {"2026:12:13 09:30:15", TPhotoDate{2026, 12, 13}},
        {"2026-12-13 09:30:15", TPhotoDate{2026, 12, 13}},
        {"2024:02:29 23:59:60", TPhotoDate{2024, 2, 29}},
        {"2000:02:29 00:00:00", TPhotoDate{2000, 2, 29}},
        {"1826:06:01", TPhotoDate{1826, 6, 1}},
        {"2026:12:13   :  :  ", TPhotoDate{2026, 12, 13}},
        {std::string("2026:12:13 09:30:15\0junk", 24), TPhotoDate{2026, 12, 13}},
        // No real day, or no real time.
        {"0000:00:00 00:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"2023:02:29 12:00:00", std::nullopt},
        {"1900:02:29 12:00:00", std::nullopt},
        {"2026:13:01 12:00:00", std::nullopt},
        {"2026:00:10 12:00:00", std::nullopt},
        {"2026:04:31 12:00:00", std::nullopt},
        {"1825:12:31 12:00:00", std::nullopt},
        {"2026:12:13 24:00:00", std::nullopt},
        {"2026:12:13 10:60:00", std::nullopt},
        {"2026:12:13 10:20", std::nullopt},
        {"2026:12:13T10:20:30", std::nullopt},
        {"2026/12/13 10:20:30", std::nullopt},
        {"2026:12-13 10:20:30", std::nullopt},
        {"2026:1x:13 10:20:30", std::nullopt},
        {"20261213", std::nullopt},
        {"", std::nullopt},
    };
    // Each failure names the text it came from, so the row that broke is clear.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.Text), c.Date) << "\"" << c.Text << "\"";
}

// The two texts fall on different days, so the date read back shows which tag won.
const std::string Original = "2026:12:13 09:30:15";
const std::string Modified = "2027:03:04 18:00:00";
constexpr TPhotoDate OriginalDay{2026, 12, 13};
constexpr TPhotoDate ModifiedDay{2027, 3, 4};

// The ExifFields are given in the order orientation, DateTime, DateTimeOriginal. The fourth case
// shows that a DateTimeOriginal naming no real day falls back to DateTime and is not taken as no
// date.
TEST(ExifTags, DateTimeOriginalComesFirstThenDateTimeInEitherByteOrder) {
    const struct {
        ExifFields Fields;
        std::optional<TPhotoDate> Date;
        const char* What;
    } cases[] = {
        {{6, Modified, Original}, OriginalDay, "both"},
        {{std::nullopt, Modified, std::nullopt}, ModifiedDay, "DateTime alone"},
        {{std::nullopt, std::nullopt, Original}, OriginalDay, "DateTimeOriginal alone"},
        {{std::nullopt, Modified, "0000:00:00 00:00:00"}, ModifiedDay,
         "a DateTimeOriginal of no real day"},
        {{3, std::nullopt, std::nullopt}, std::nullopt, "no date"},
    };
    // Each case is read four times, in both byte orders and with the header flag off and on, so
    // neither choice may change the date or the orientation.
    for (const auto& c : cases)
        for (bool bigEndian : {false, true})
            for (bool header : {false, true}) {
                const TExifTags tags = ReadExifTags(ExifBlockOf(c.Fields, bigEndian, header));
                EXPECT_EQ(tags.Taken, c.Date) << c.What << (bigEndian ? ", big-endian" : "");
                // An absent Orientation must read as 1.
                EXPECT_EQ(tags.Orientation, c.Fields.Orientation.value_or(1)) << c.What;
            }
}

// Little-endian blocks of ExifBlockOf, laid out as: the header; the first directory at 8 (its
// count, 12-byte entries, the next directory's offset); the Exif directory right after it; the
// texts after the directories.
size_t Find(const ByteVec& bytes, std::initializer_list<uint8_t> what) {
    const ByteVec needle(what);
    for (size_t i = 0; i + needle.size() <= bytes.size(); ++i)
        if (std::equal(needle.begin(), needle.end(), bytes.begin() + ptrdiff_t(i))) return i;
    ADD_FAILURE() << "not in the block";
    return 0;
}
// Writes value little-endian, to match the block, with its low byte first: 4000 (0x00000FA0)
// becomes A0 0F 00 00. It does no bounds check, so at + 4 must not pass the block's size.
void PutLe32(ByteVec& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

TEST(ExifTags, DamagedAndLyingBlocksGiveNoDateAndNoError) {
    // No byte-order argument is given, which yields the little-endian layout that PutLe32 and the
    // offsets below assume.
    const ByteVec original = ExifBlockOf({6, std::nullopt, Original});
    // In a TIFF directory entry, the type sits at +2, the count at +4, and the value or offset at
    // +8. So exifPointer + 8 holds the Exif directory's offset, and dateEntry + 4 and + 8 hold the
    // text's length and position.
    const size_t exifPointer = Find(original, {0x69, 0x87, 4, 0});     // tag 34665, LONG
    const size_t dateEntry = Find(original, {0x03, 0x90, 2, 0});       // tag 36867, ASCII
    const size_t dateText = Find(original, {'2', '0', '2', '6', ':'});
    // Copies the pristine block before each change, so every case differs from the original in
    // exactly one way.
    auto patched = [&](auto change) {
        ByteVec block = original;
        change(block);
        return block;
    };
    // Cutting at dateText + 8 leaves only "2026:12:". Cutting at dateEntry + 6 stops in the middle
    // of the count field.
    const struct {
        ByteVec Block;
        const char* What;
    } cases[] = {
        {ByteVec(original.begin(), original.begin() + ptrdiff_t(dateText + 8)), "cut in the text"},
        {ByteVec(original.begin(), original.begin() + ptrdiff_t(dateEntry + 6)),
         "cut in the entry"},
        {patched([&](ByteVec& b) { PutLe32(b, dateEntry + 4, 4000); }), "a count past the end"},
        {patched([&](ByteVec& b) { PutLe32(b, dateEntry + 8, 0xFFFFFFF0); }),
         "a text offset past the end"},
        {patched([&](ByteVec& b) { PutLe32(b, dateEntry + 8, 0); }),
         "a text offset into the header"},
        {patched([&](ByteVec& b) { b[dateEntry + 2] = 3; }), "a number type"},
        {patched([&](ByteVec& b) { PutLe32(b, exifPointer + 8, 0xFFFFFF00); }),
         "an Exif directory past the end"},
        {patched([&](ByteVec& b) { PutLe32(b, exifPointer + 8, 8); }),
         "an Exif directory that is the first one again"},
        {patched([&](ByteVec& b) { PutLe32(b, exifPointer + 4, 2); }),
         "an Exif pointer of two values"},
        {patched([&](ByteVec& b) {
             // The date entry is the first entry of the Exif directory, so its directory's
             // two-byte count sits right before it.
             b[dateEntry - 2] = 0xFF;  // the Exif directory's count
             b[dateEntry - 1] = 0xFF;
             b[dateEntry] = 0x01;  // and its one entry no longer the date
         }),
         "an Exif directory counting more entries than there are"},
        {patched([&](ByteVec& b) { b[dateText + 6] = '4'; }),
         "month 14"},
    };
    // Each broken block must load without throwing and must simply give no date. Case 6 moves only
    // the Exif directory out of reach, so the orientation from the first directory must still be
    // 6.
    for (const auto& c : cases) {
        TExifTags tags;
        EXPECT_NO_THROW(tags = ReadExifTags(c.Block)) << c.What;
        EXPECT_EQ(tags.Taken, std::nullopt) << c.What;
    }
    // The orientation of the first directory does not depend on the Exif directory.
    EXPECT_EQ(ReadExifTags(cases[6].Block).Orientation, 6);
}

// A picture of each format that carries EXIF data, dated as its block says; without EXIF data,
// and with a block cut short, it loads undated.
struct TFormat {
    const char* Name;
    // Given an empty block, Write encodes the picture with no EXIF data at all, not with an empty
    // block.
    std::function<ByteVec(const ByteVec& exif)> Write;  // an empty block: none
    std::function<std::unique_ptr<TGraphic>(const ByteVec&)> Load;
};

// BlockPicture(3, 2, 16) is 48 pixels wide, as the Width check below expects.
std::vector<TFormat> Formats() {
    const Bitmap32 picture = BlockPicture(3, 2, 16);
    // Only the JPEG encoder is handed the block with an "Exif\0\0" prefix; every other encoder
    // gets the bare TIFF-style block.
    auto withHeader = [](const ByteVec& exif) {
        ByteVec block = {'E', 'x', 'i', 'f', 0, 0};
        Append(block, exif);
        return block;
    };
    // An empty block selects the plain encoder, so the undated file carries no EXIF container at
    // all.
    auto png = [=](const ByteVec& exif) {
        return exif.empty() ? EncodePngOf(picture, {}, PngOptions()) : EncodePngWithExif(picture, exif);
    };
    auto webp = [=](const ByteVec& exif) {
        return exif.empty() ? EncodeWebP(picture, {}, WebPOptions())
                            : EncodeWebPWithExif(picture, exif);
    };
    auto jpeg = [=](const ByteVec& exif) {
        return exif.empty() ? EncodeJpeg(picture, false)
                            : EncodeJpegWithExifBlock(picture, withHeader(exif));
    };
    // JPEG appears twice with the same writer but different loaders, so both TJPEGImage and
    // TOleGraphic must read the date. HEIC and AVIF differ only in EncodeHeif's second argument.
    return {
        {"JPEG", jpeg, [](const ByteVec& b) { return LoadAs<TJPEGImage>(b); }},
        {"JPEG without extension", jpeg, [](const ByteVec& b) { return LoadAs<TOleGraphic>(b); }},
        {"PNG", png, [](const ByteVec& b) { return LoadAs<TPNGGraphic>(b); }},
        {"WebP", webp, [](const ByteVec& b) { return LoadAs<TWebPGraphic>(b); }},
        {"HEIC", [=](const ByteVec& exif) { return EncodeHeif(picture, false, 1, false, exif); },
         [](const ByteVec& b) { return LoadAs<THEIFGraphic>(b); }},
        {"AVIF", [=](const ByteVec& exif) { return EncodeHeif(picture, true, 1, false, exif); },
         [](const ByteVec& b) { return LoadAs<TAVIFGraphic>(b); }},
    };
}

TEST(ExifTags, PicturesOfEveryFormatWithEXIFDataCarryTheirDate) {
    // The big-endian block covers the other byte order. Its DateTimeOriginal must win over
    // DateTime.
    const ByteVec dated = ExifBlockOf({std::nullopt, Modified, Original}, true);
    // Keeps the first half of the block's bytes, so the file still holds an EXIF block, but one
    // that ends partway through.
    const ByteVec cut(dated.begin(), dated.begin() + ptrdiff_t(dated.size() / 2));
    for (const TFormat& format : Formats()) {
        SCOPED_TRACE(format.Name);
        EXPECT_EQ(format.Load(format.Write(dated))->DateTaken(), OriginalDay);
        EXPECT_EQ(format.Load(format.Write({}))->DateTaken(), std::nullopt);
        std::unique_ptr<TGraphic> damaged;
        // A damaged block must not stop the picture from loading. Its width stays 48 because the
        // orientation is absent here, and the pixels are still decoded.
        ASSERT_NO_THROW(damaged = format.Load(format.Write(cut)));
        EXPECT_EQ(damaged->DateTaken(), std::nullopt);
        EXPECT_EQ(damaged->Width(), 48);
        // A copy keeps the date.
        EXPECT_EQ(format.Load(format.Write(dated))->Clone()->DateTaken(), OriginalDay);
    }
}

// In TIFF the EXIF tags sit in the file's own directories, so the same fields are written straight
// into the file.
TEST(ExifTags, ATiffFileCarriesItsDateInItsOwnDirectories) {
    const Bitmap32 picture = BlockPicture(3, 2, 16);
    const struct {
        ExifFields Fields;
        std::optional<TPhotoDate> Date;
    } cases[] = {
        {{std::nullopt, Modified, Original}, OriginalDay},
        {{std::nullopt, Modified, std::nullopt}, ModifiedDay},
        {{6, std::nullopt, Original}, OriginalDay},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto tiff = LoadAs<TTIFFGraphic>(EncodeTiff(picture, c.Fields));
        EXPECT_EQ(tiff->DateTaken(), c.Date);
        // Turned upright by the Orientation the same directory holds.
        EXPECT_EQ(tiff->Width(), c.Fields.Orientation == 6 ? 32 : 48);
    }
}

// The third argument of ExifBlockOf is true here because a JPEG needs the header form of the
// block.
TEST(ExifTags, AJpegIsTurnedAndDatedByTheSameBlock) {
    const ByteVec exif = ExifBlockOf({6, std::nullopt, Original}, false, true);
    auto jpeg = LoadAs<TJPEGImage>(EncodeJpegWithExifBlock(BlockPicture(3, 2, 16), exif));
    EXPECT_EQ(jpeg->DateTaken(), OriginalDay);
    EXPECT_EQ(jpeg->Width(), 32);
    // Each expected row pairs one block from each of the picture's two former rows. The 3-by-2
    // blocks now stand 2 by 3, which shows that the same block that gave the date also turned the
    // pixels.
    EXPECT_EQ(BlockLetters(jpeg->DecodedImage(), 16, 40),
              (std::vector<std::string>{"DA", "EB", "FC"}));
}

}  // namespace
}  // namespace corvane
