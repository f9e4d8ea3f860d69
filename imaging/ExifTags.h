#pragma once
// What the program reads from a picture's EXIF data, which is a TIFF structure: the Orientation
// (274) of the first image directory, and the day the photo was taken: DateTimeOriginal (36867)
// of the Exif directory that the first directory points to (34665), else the first directory's
// DateTime (306).
//
// The data is untrusted: every offset and count is checked against it before it is read, a value
// that is not of the tag's type and count counts as missing, and a date that names no real day
// ("0000:00:00", a 30th of February, a 25th hour) is no date. Only the first directory and the
// one Exif directory it names are read, so offsets that point back into each other cannot make
// the reader go round. Nothing here throws.

#include <optional>

#include "imaging/ByteReader.h"
#include "imaging/PhotoDate.h"

namespace corvane {

struct TExifTags {
    int Orientation = 1;  // 1 to 8 (Orientation.h); 1 when missing or out of range
    std::optional<TPhotoDate> Taken;
};

// The tags of TIFF-structured data: the byte-order mark "II" or "MM", 42, the first directory's
// offset.
TExifTags ReadTiffTags(Bytes tiff);
// The same from an EXIF block as picture files carry it, with or without the "Exif\0\0" header
// that JPEG's APP1 segment puts in front.
TExifTags ReadExifTags(Bytes exif);

// An EXIF date and time, "YYYY:MM:DD HH:MM:SS" (dashes between the date's parts are taken too;
// the time may be blank), as the day it names; none when it names no real day and time.
std::optional<TPhotoDate> ParseExifDate(Bytes text);

}  // namespace corvane
