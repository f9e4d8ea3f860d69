/*
 * Builds, copies, moves and resizes a bitmap's pixel store. A copy takes the size, row order and
 * pixels, and the target keeps its own canvas. A move also takes the canvas and leaves the source
 * at 0 x 0 with an empty store, so Empty() holds for it. Both sizing methods turn any non-positive
 * dimension into a 0 x 0 bitmap.
 */
#include "platform/raster/Bitmap32.h"

namespace corvane {

Bitmap32::Bitmap32(int32_t width, int32_t height, Pixel fill, RowOrder order) : FOrder(order) {
    SetSize(width, height, fill);
}

Bitmap32::Bitmap32(const Bitmap32& other)
    : FWidth(other.FWidth), FHeight(other.FHeight), FOrder(other.FOrder), FPixels(other.FPixels) {}

Bitmap32& Bitmap32::operator=(const Bitmap32& other) {
    if (this != &other) {
        FWidth = other.FWidth;
        FHeight = other.FHeight;
        FOrder = other.FOrder;
        FPixels = other.FPixels;
    }
    return *this;
}

Bitmap32::Bitmap32(Bitmap32&& other) noexcept
    : FWidth(std::exchange(other.FWidth, 0)),
      FHeight(std::exchange(other.FHeight, 0)),
      FOrder(other.FOrder),
      FPixels(std::move(other.FPixels)),
      FCanvas(std::move(other.FCanvas)) {
    // A moved-from vector is valid but unspecified, so clearing it keeps PixelCount() in step with
    // the zeroed size.
    other.FPixels.clear();
}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept {
    if (this != &other) {
        FWidth = std::exchange(other.FWidth, 0);
        FHeight = std::exchange(other.FHeight, 0);
        FOrder = other.FOrder;
        FPixels = std::move(other.FPixels);
        other.FPixels.clear();
        FCanvas = std::move(other.FCanvas);
    }
    return *this;
}

void Bitmap32::SetSize(int32_t width, int32_t height, Pixel fill) {
    // For example, 5 x -1 becomes 0 x 0, so the product below never converts a negative value.
    if (width <= 0 || height <= 0) width = height = 0;
    FWidth = width;
    FHeight = height;
    FPixels.assign(size_t(width) * size_t(height), fill);
}

void Bitmap32::SetSizeForOverwrite(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) width = height = 0;
    const size_t count = size_t(width) * size_t(height);
    // A larger store is made afresh rather than grown, which would first copy the old pixels.
    if (count > FPixels.capacity()) decltype(FPixels)().swap(FPixels);
    // Within capacity, resize keeps the old pixels, and the allocator leaves any new ones unset.
    FPixels.resize(count);
    FWidth = width;
    FHeight = height;
}

}  // namespace corvane
