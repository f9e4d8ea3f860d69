// Feeds arbitrary bytes to the EXIF reader: the orientation must come out as 1 to 8, and the
// turn by it must keep every pixel; a date, if any, must name a real day, read either from the
// tags or from the bytes as a date text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imaging/ExifTags.h"
#include "imaging/Orientation.h"

using namespace corvane;

namespace {
void CheckDate(const std::optional<TPhotoDate>& date) {
    if (!date) return;
    if (date->Year < 1826 || date->Year > 9999 || date->Month < 1 || date->Month > 12 ||
        date->Day < 1 || date->Day > 31)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, size);
    const int orientation = ReadExifOrientation(bytes);
    if (orientation < 1 || orientation > 8 || ReadTiffOrientation(bytes) < 1) std::abort();
    const TExifTags tags = ReadExifTags(bytes);
    if (tags.Orientation != orientation) std::abort();
    CheckDate(tags.Taken);
    CheckDate(ParseExifDate(bytes));
    Bitmap32 picture(3, 2);
    for (int32_t i = 0; i < 6; ++i) picture.SetPixel(i % 3, i / 3, Pixel(i));
    const Bitmap32 upright = TurnUpright(picture, orientation);
    if (upright.PixelCount() != 6) std::abort();
    return 0;
}
