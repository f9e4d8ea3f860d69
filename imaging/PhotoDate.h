#pragma once
// The day a photo was taken, as the camera recorded it in the file's EXIF data: a day of the
// Gregorian calendar between the first photographs and the year 9999. No time zone is recorded,
// so the day is the one the camera's clock showed.

namespace corvane {

struct TPhotoDate {
    int Year = 0;
    int Month = 0;  // 1 to 12
    int Day = 0;    // 1 to the month's length
    bool operator==(const TPhotoDate&) const = default;
};

}  // namespace corvane
