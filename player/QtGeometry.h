#pragma once
// Rectangles between our pixel geometry and Qt's.

#include <QRect>

#include <cmath>

#include "platform/raster/Geometry.h"

namespace corvane {

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, int(r.Width()), int(r.Height()));
}

inline TRect ToTRect(const QRect& r) {
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The device pixels that a logical rectangle covers at the given device pixel ratio, widened to
// whole pixels; the same rectangle at the ratio 1.
inline TRect DeviceRect(const QRect& r, double ratio) {
    if (ratio == 1) return ToTRect(r);
    return TRect{int32_t(std::floor(r.left() * ratio)), int32_t(std::floor(r.top() * ratio)),
                 int32_t(std::ceil((r.left() + r.width()) * ratio)),
                 int32_t(std::ceil((r.top() + r.height()) * ratio))};
}

// The logical rectangle that covers a rectangle of device pixels.
inline QRect LogicalRect(const TRect& r, double ratio) {
    if (ratio == 1) return ToQRect(r);
    const int left = int(std::floor(r.Left / ratio)), top = int(std::floor(r.Top / ratio));
    return QRect(left, top, int(std::ceil(r.Right / ratio)) - left,
                 int(std::ceil(r.Bottom / ratio)) - top);
}

// A logical length in device pixels.
inline int32_t DeviceLength(int logical, double ratio) {
    return ratio == 1 ? logical : int32_t(std::lround(logical * ratio));
}

}  // namespace corvane
