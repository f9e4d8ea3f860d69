#include "imaging/ExifTags.h"

#include <cstring>

namespace corvane {

namespace {

constexpr uint16_t OrientationTag = 274;
constexpr uint16_t DateTimeTag = 306;
constexpr uint16_t ExifDirectoryTag = 34665;
constexpr uint16_t DateTimeOriginalTag = 36867;

constexpr uint16_t TypeAscii = 2;
constexpr uint16_t TypeShort = 3;
constexpr uint16_t TypeLong = 4;  // not what the standard says for Orientation; some writers use it
constexpr uint16_t TypeIfd = 13;  // a directory's offset, as some writers type the Exif pointer
constexpr size_t DirectoryEntrySize = 12;

// The first photographs; an earlier year is a clock that was never set or a value made up.
constexpr int FirstYear = 1826;

// Reads 16- and 32-bit values in the byte order the data declares.
struct TiffReader {
    Bytes Data;
    bool BigEndian;

    bool U16(uint64_t at, uint16_t& out) const {
        if (!InRange(Data, at, 2)) return false;
        const uint8_t* p = Data.data() + at;
        out = BigEndian ? Be16(p) : Le16(p);
        return true;
    }
    bool U32(uint64_t at, uint32_t& out) const {
        if (!InRange(Data, at, 4)) return false;
        const uint8_t* p = Data.data() + at;
        out = BigEndian ? Be32(p) : Le32(p);
        return true;
    }
};

// One entry of a directory: its tag, type, count, and where its value field lies.
struct TEntry {
    uint16_t Tag = 0;
    uint16_t Type = 0;
    uint32_t Count = 0;
    uint64_t Value = 0;  // the offset of the entry's own 4-byte value field
};

// Calls visit(entry) for each entry of the directory at `offset` that lies wholly inside the data.
template <typename Visit>
void ForEachEntry(const TiffReader& reader, uint64_t offset, Visit visit) {
    uint16_t count = 0;
    if (!reader.U16(offset, count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        TEntry entry;
        const uint64_t at = offset + 2 + DirectoryEntrySize * i;
        if (!reader.U16(at, entry.Tag) || !reader.U16(at + 2, entry.Type) ||
            !reader.U32(at + 4, entry.Count) || !InRange(reader.Data, at + 8, 4))
            return;  // the directory runs past the data
        entry.Value = at + 8;
        if (!visit(entry)) return;
    }
}

// A single SHORT or LONG value (or a directory's offset, where that is allowed).
std::optional<uint32_t> SingleNumber(const TiffReader& reader, const TEntry& entry,
                                     bool offset = false) {
    if (entry.Count != 1) return std::nullopt;
    uint16_t shortValue = 0;
    uint32_t value = 0;
    if (entry.Type == TypeShort && reader.U16(entry.Value, shortValue)) return shortValue;
    if ((entry.Type == TypeLong || (offset && entry.Type == TypeIfd)) &&
        reader.U32(entry.Value, value))
        return value;
    return std::nullopt;
}

// A date held as ASCII text, its count within the data.
std::optional<TPhotoDate> DateValue(const TiffReader& reader, const TEntry& entry) {
    if (entry.Type != TypeAscii) return std::nullopt;
    uint64_t at = entry.Value;  // counts of up to four bytes are held in the entry
    if (entry.Count > 4) {
        uint32_t offset = 0;
        if (!reader.U32(entry.Value, offset)) return std::nullopt;
        at = offset;
    }
    if (!InRange(reader.Data, at, entry.Count)) return std::nullopt;
    return ParseExifDate(reader.Data.subspan(at, entry.Count));
}

bool Digits(Bytes text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool Blank(Bytes text, size_t at, size_t count) {
    for (size_t i = at; i < at + count; ++i)
        if (text[i] != ' ') return false;
    return true;
}

int DaysIn(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<TPhotoDate> ParseExifDate(Bytes text) {
    // The text ends at its first zero byte (the count includes the terminating zero).
    const auto* zero = static_cast<const uint8_t*>(std::memchr(text.data(), 0, text.size()));
    if (zero) text = text.first(size_t(zero - text.data()));
    if (text.size() < 10) return std::nullopt;
    const uint8_t separator = text[4];
    if ((separator != ':' && separator != '-') || text[7] != separator) return std::nullopt;
    TPhotoDate date;
    if (!Digits(text, 0, 4, date.Year) || !Digits(text, 5, 2, date.Month) ||
        !Digits(text, 8, 2, date.Day))
        return std::nullopt;
    if (date.Year < FirstYear || date.Month < 1 || date.Month > 12 || date.Day < 1 ||
        date.Day > DaysIn(date.Year, date.Month))
        return std::nullopt;
    if (text.size() == 10) return date;
    // " HH:MM:SS": each part two digits in range, or blank where the camera did not know it.
    if (text.size() < 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    static constexpr int limits[3] = {23, 59, 60};  // 60: a leap second
    for (int part = 0; part < 3; ++part) {
        const size_t at = 11 + size_t(part) * 3;
        int value = 0;
        if (Blank(text, at, 2)) continue;
        if (!Digits(text, at, 2, value) || value > limits[part]) return std::nullopt;
    }
    return date;
}

TExifTags ReadTiffTags(Bytes tiff) {
    TExifTags tags;
    if (tiff.size() < 8) return tags;
    TiffReader reader{tiff, false};
    if (tiff[0] == 'M' && tiff[1] == 'M')
        reader.BigEndian = true;
    else if (tiff[0] != 'I' || tiff[1] != 'I')
        return tags;
    uint16_t magic = 0;
    uint32_t directory = 0;
    if (!reader.U16(2, magic) || magic != 42 || !reader.U32(4, directory)) return tags;

    // The first entry of each tag counts.
    bool orientationSeen = false, dateTimeSeen = false, exifSeen = false;
    std::optional<TPhotoDate> dateTime;
    std::optional<uint32_t> exifDirectory;
    ForEachEntry(reader, directory, [&](const TEntry& entry) {
        if (entry.Tag == OrientationTag && !orientationSeen) {
            orientationSeen = true;
            const std::optional<uint32_t> value = SingleNumber(reader, entry);
            if (value && *value >= 1 && *value <= 8) tags.Orientation = int(*value);
        } else if (entry.Tag == DateTimeTag && !dateTimeSeen) {
            dateTimeSeen = true;
            dateTime = DateValue(reader, entry);
        } else if (entry.Tag == ExifDirectoryTag && !exifSeen) {
            exifSeen = true;
            exifDirectory = SingleNumber(reader, entry, true);
        }
        return true;
    });
    // The Exif directory is read once; its own pointers are not followed.
    if (exifDirectory)
        ForEachEntry(reader, *exifDirectory, [&](const TEntry& entry) {
            if (entry.Tag != DateTimeOriginalTag) return true;
            tags.Taken = DateValue(reader, entry);
            return false;
        });
    if (!tags.Taken) tags.Taken = dateTime;
    return tags;
}

TExifTags ReadExifTags(Bytes exif) {
    // "Exif", a zero byte and a padding byte (zero, or 0xFF from some writers).
    if (exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0", 5) == 0) exif = exif.subspan(6);
    return ReadTiffTags(exif);
}

}  // namespace corvane
