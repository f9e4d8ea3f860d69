#pragma once
// A 32-bit bitmap: one pixel is a 32-bit word with blue in the lowest byte, then green, then red,
// then an unused byte. Rows lie one after the other without padding; by default bottom-up, so
// that the last row (row Height - 1) lies lowest in memory. A top-down bitmap (first row lowest)
// serves as a paint buffer that a display library can show directly.
//
// Pixels are reached in two ways, and only these: Scanline(y) gives row y counted from the top,
// whatever the order in memory, and Bits() the whole store as laid out in memory. The non-const
// forms are the ways to write; the const forms only read. Nothing happens behind an access.
//
// Each bitmap carries its drawing surface: the clip region, the stretch mode, the drawing origin
// and one lock that keeps a painter and a composer apart. The lock is re-entrant: a thread that
// holds it may take it again (a handler called while a frame is composed may paint).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/raster/Region.h"

namespace corvane {

using Pixel = uint32_t;

// Stretch modes of a drawing surface. Scaled copies always pick whole source pixels; the mode is
// kept because callers set and expect it.
enum StretchModeKind { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

class Canvas {
public:
    Canvas() = default;
    // The clip region, stretch mode and origin go with a copy or a move; the lock stays with its
    // surface for the surface's whole life, so that a thread holding it never loses it.
    Canvas(const Canvas& other)
        : FClip(other.FClip), FStretchMode(other.FStretchMode), FOrigin(other.FOrigin) {}
    Canvas(Canvas&& other) noexcept
        : FClip(std::move(other.FClip)), FStretchMode(other.FStretchMode), FOrigin(other.FOrigin) {
        other.FClip.reset();
    }
    Canvas& operator=(const Canvas& other) {
        FClip = other.FClip;
        FStretchMode = other.FStretchMode;
        FOrigin = other.FOrigin;
        return *this;
    }
    Canvas& operator=(Canvas&& other) noexcept {
        FClip = std::move(other.FClip);
        other.FClip.reset();
        FStretchMode = other.FStretchMode;
        FOrigin = other.FOrigin;
        return *this;
    }

    // The clip region in device pixels, or none when the whole surface is drawable.
    const std::optional<Region>& ClipRegion() const { return FClip; }
    void SetClipRegion(std::optional<Region> clip) { FClip = std::move(clip); }

    int StretchMode() const { return FStretchMode; }
    void SetStretchMode(int mode) { FStretchMode = mode; }

    // Logical coordinates map to device pixels by adding the origin.
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }

    std::recursive_mutex& Lock() const { return FLock; }

private:
    std::optional<Region> FClip;
    int FStretchMode = BLACKONWHITE;
    TPoint FOrigin{};
    mutable std::recursive_mutex FLock;
};

// Leaves new pixels as they come from memory: a pixel store is always filled or overwritten right
// after it is sized, so zeroing it first would only cost time.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class Bitmap32 {
public:
    enum class RowOrder { BottomUp, TopDown };

    Bitmap32() = default;
    Bitmap32(int32_t width, int32_t height, Pixel fill = 0, RowOrder order = RowOrder::BottomUp);
    // Copies the pixels; the copy gets a fresh drawing surface. Assigning keeps the target's
    // surface. A move takes the pixels and the clip region, stretch mode and origin, and leaves an
    // empty bitmap; the lock stays with its bitmap either way.
    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&& other) noexcept;
    Bitmap32& operator=(Bitmap32&& other) noexcept;

    // Gives the bitmap a new size, every pixel set to fill. Negative sizes count as 0.
    void SetSize(int32_t width, int32_t height, Pixel fill = 0);
    // Gives the bitmap a new size for a caller that writes every pixel next: the pixels are left
    // undefined, and memory the bitmap already holds is used again when it is large enough.
    void SetSizeForOverwrite(int32_t width, int32_t height);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    RowOrder Order() const { return FOrder; }
    TRect Bounds() const { return TRect{0, 0, FWidth, FHeight}; }

    // Row y counted from the top.
    Pixel* Scanline(int32_t y) { return FPixels.data() + RowOffset(y); }
    const Pixel* Scanline(int32_t y) const { return FPixels.data() + RowOffset(y); }
    // The pixel store as laid out in memory (see Order()).
    Pixel* Bits() { return FPixels.data(); }
    const Pixel* Bits() const { return FPixels.data(); }
    size_t PixelCount() const { return FPixels.size(); }

    Pixel GetPixel(int32_t x, int32_t y) const { return Scanline(y)[x]; }
    void SetPixel(int32_t x, int32_t y, Pixel p) { Scanline(y)[x] = p; }

    Canvas& Surface() { return FCanvas; }
    const Canvas& Surface() const { return FCanvas; }

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    RowOrder FOrder = RowOrder::BottomUp;
    std::vector<Pixel, UninitializedAllocator<Pixel>> FPixels;
    Canvas FCanvas;

    size_t RowOffset(int32_t y) const {
        size_t row = FOrder == RowOrder::BottomUp ? size_t(FHeight - 1 - y) : size_t(y);
        return row * size_t(FWidth);
    }
};

// A colour 0x00BBGGRR as a pixel.
constexpr Pixel ColorToPixel(uint32_t color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
constexpr Pixel MakePixel(uint8_t r, uint8_t g, uint8_t b) {
    return (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr uint8_t PixelRed(Pixel p) {
    return uint8_t(p >> 16);
}
constexpr uint8_t PixelGreen(Pixel p) {
    return uint8_t(p >> 8);
}
constexpr uint8_t PixelBlue(Pixel p) {
    return uint8_t(p);
}

}  // namespace corvane
