#include "player/PictureFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster/Drawing.h"

namespace corvane {

namespace {

// The longer side of the reduced cover: the blur's reach is some ten of its pixels, and a
// bilinear enlargement of something that smooth shows no steps.
constexpr int32_t ReducedSide = 240;

// Three colour planes of a small picture, in floating point.
struct TPlanes {
    int32_t Width = 0, Height = 0;
    std::vector<float> Channel[3];  // red, green, blue; rows from the top
    TPlanes(int32_t width, int32_t height) : Width(width), Height(height) {
        for (auto& c : Channel) c.assign(size_t(width) * size_t(height), 0.0f);
    }
};

// The middle part of the picture that has the aspect ratio of width x height, averaged down (or
// sampled up) to width x height.
TPlanes ReducedCover(const Bitmap32& picture, int32_t width, int32_t height) {
    const double a = picture.Width(), b = picture.Height();
    const double scale = std::max(width / a, height / b);
    const double cropWidth = width / scale, cropHeight = height / scale;
    const double left = (a - cropWidth) / 2, top = (b - cropHeight) / 2;
    // Source columns and rows of each reduced pixel: at least one.
    auto span = [](double from, double to, int32_t limit) {
        int32_t first = std::clamp(int32_t(std::floor(from)), 0, limit - 1);
        int32_t last = std::clamp(int32_t(std::ceil(to)), first + 1, limit);
        return std::pair{first, last};
    };
    std::vector<std::pair<int32_t, int32_t>> columns(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x)
        columns[size_t(x)] = span(left + x * cropWidth / width, left + (x + 1) * cropWidth / width,
                                  picture.Width());
    TPlanes out(width, height);
    std::vector<uint32_t> sums(size_t(width) * 3);
    for (int32_t y = 0; y < height; ++y) {
        const auto [top0, top1] =
            span(top + y * cropHeight / height, top + (y + 1) * cropHeight / height, picture.Height());
        std::fill(sums.begin(), sums.end(), 0u);
        for (int32_t row = top0; row < top1; ++row) {
            const Pixel* line = picture.Scanline(row);
            for (int32_t x = 0; x < width; ++x) {
                uint32_t r = 0, g = 0, bl = 0;
                for (int32_t c = columns[size_t(x)].first; c < columns[size_t(x)].second; ++c) {
                    r += PixelRed(line[c]);
                    g += PixelGreen(line[c]);
                    bl += PixelBlue(line[c]);
                }
                sums[3 * size_t(x)] += r;
                sums[3 * size_t(x) + 1] += g;
                sums[3 * size_t(x) + 2] += bl;
            }
        }
        for (int32_t x = 0; x < width; ++x) {
            const auto [c0, c1] = columns[size_t(x)];
            const float count = float(c1 - c0) * float(top1 - top0);
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            for (int c = 0; c < 3; ++c) out.Channel[c][at] = float(sums[3 * size_t(x) + size_t(c)]) / count;
        }
    }
    return out;
}

// One pass of a box blur of the given radius along a line of n values `stride` apart; the edge
// values continue past the ends.
void BoxLine(float* line, int32_t n, size_t stride, int32_t radius, std::vector<float>& scratch) {
    scratch.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) scratch[size_t(i)] = line[size_t(i) * stride];
    auto at = [&](int32_t i) { return scratch[size_t(std::clamp(i, 0, n - 1))]; };
    float sum = 0;
    for (int32_t i = -radius; i <= radius; ++i) sum += at(i);
    const float weight = 1.0f / float(2 * radius + 1);
    for (int32_t i = 0; i < n; ++i) {
        line[size_t(i) * stride] = sum * weight;
        sum += at(i + radius + 1) - at(i - radius);
    }
}

// Three box passes each way: close to a Gaussian, reaching three radii.
void Blur(TPlanes& planes, int32_t radius) {
    if (radius < 1) return;
    std::vector<float> scratch;
    const int32_t w = planes.Width, h = planes.Height;
    for (auto& channel : planes.Channel)
        for (int pass = 0; pass < 3; ++pass) {
            for (int32_t y = 0; y < h; ++y)
                BoxLine(channel.data() + size_t(y) * size_t(w), w, 1, radius, scratch);
            for (int32_t x = 0; x < w; ++x)
                BoxLine(channel.data() + size_t(x), h, size_t(w), radius, scratch);
        }
}

// A 4 x 4 ordered dither, in 1/256 of a level.
constexpr uint32_t Dither[4][4] = {
    {8, 136, 40, 168}, {200, 72, 232, 104}, {56, 184, 24, 152}, {248, 120, 216, 88}};

// The planes enlarged bilinearly to width x height (pixel centres mapped onto pixel centres) and
// darkened, into a bitmap.
Bitmap32 Enlarged(const TPlanes& planes, int32_t width, int32_t height) {
    const int32_t w = planes.Width, h = planes.Height;
    // The darkened planes in 8.8 fixed point, red, green and blue side by side.
    std::vector<uint32_t> fixed(size_t(w) * size_t(h) * 3);
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i)
        for (size_t c = 0; c < 3; ++c)
            fixed[3 * i + c] =
                uint32_t(std::lround(std::clamp(planes.Channel[c][i], 0.0f, 255.0f) *
                                     float(FillBrightness) * 256.0f));
    // Each column's left source column and the right one's weight in 1/256.
    auto taps = [](int32_t to, int32_t from, std::vector<int32_t>& first,
                   std::vector<uint32_t>& weight) {
        first.resize(size_t(to));
        weight.resize(size_t(to));
        for (int32_t i = 0; i < to; ++i) {
            const double s = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
            const int32_t f = std::min(int32_t(s), std::max(from - 2, 0));
            first[size_t(i)] = f;
            weight[size_t(i)] = from == 1 ? 0u : uint32_t(std::lround((s - f) * 256));
        }
    };
    std::vector<int32_t> x0, y0;
    std::vector<uint32_t> fx, fy;
    taps(width, w, x0, fx);
    taps(height, h, y0, fy);
    const size_t nextColumn = w > 1 ? 3 : 0;
    const size_t nextRow = h > 1 ? size_t(w) * 3 : 0;

    Bitmap32 out;
    out.SetSizeForOverwrite(width, height);
    std::vector<uint32_t> row(size_t(w) * 3);
    for (int32_t y = 0; y < height; ++y) {
        // The two source rows blended for this row, still in 8.8.
        const uint32_t* upper = fixed.data() + size_t(y0[size_t(y)]) * size_t(w) * 3;
        const uint32_t* lower = upper + nextRow;
        const uint32_t wy = fy[size_t(y)];
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = (upper[i] * (256 - wy) + lower[i] * wy) >> 8;
        const uint32_t* dither = Dither[y & 3];
        Pixel* line = out.Scanline(y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t* left = row.data() + size_t(x0[size_t(x)]) * 3;
            const uint32_t* right = left + nextColumn;
            const uint32_t wx = fx[size_t(x)], d = dither[x & 3];
            uint32_t rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::min(255u, (((left[c] * (256 - wx) + right[c] * wx) >> 8) + d) >> 8);
            line[x] = MakePixel(uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
        }
    }
    return out;
}

}  // namespace

Bitmap32 BlurredCover(const Bitmap32& picture, int32_t width, int32_t height) {
    if (picture.Empty() || width <= 0 || height <= 0) return Bitmap32();
    const int32_t longer = std::max(width, height);
    const int32_t side = std::min(longer, ReducedSide);
    const int32_t w = std::max(1, int32_t(std::lround(double(width) * side / longer)));
    const int32_t h = std::max(1, int32_t(std::lround(double(height) * side / longer)));
    TPlanes planes = ReducedCover(picture, w, h);
    // Three passes reach three radii.
    Blur(planes, int32_t(std::lround(FillBlurReach * side / 3)));
    return Enlarged(planes, width, height);
}

bool NeedsFill(const TRect& place, int32_t frameWidth, int32_t width, int32_t height) {
    const TRect covered{place.Left - frameWidth, place.Top - frameWidth, place.Right + frameWidth,
                        place.Bottom + frameWidth};
    return covered.Left > 0 || covered.Top > 0 || covered.Right < width || covered.Bottom < height;
}

Bitmap32 ComposeFill(Bitmap32 cover, const Bitmap32& picture, const TRect& place,
                     int32_t frameWidth, Pixel frameColor) {
    if (frameWidth > 0)
        FrameRectInside(cover,
                        TRect{place.Left - frameWidth, place.Top - frameWidth,
                              place.Right + frameWidth, place.Bottom + frameWidth},
                        frameWidth, frameColor);
    BitBlt(cover, place.Left, place.Top, picture.Width(), picture.Height(), picture, 0, 0);
    return cover;
}

}  // namespace corvane
