// The resampler on small known pictures, and on pictures of many sizes against the formula written
// out pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/ResampleBitmap.h"

namespace corvane {
namespace {

Bitmap32 Filled(int32_t w, int32_t h, Pixel p) {
    return Bitmap32(w, h, p);
}

// A picture with detail in every channel: gradients and a diagonal pattern.
Bitmap32 Detailed(int32_t w, int32_t h) {
    Bitmap32 b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       MakePixel(uint8_t(x * 255 / std::max(1, w - 1)),
                                 uint8_t(y * 255 / std::max(1, h - 1)),
                                 uint8_t(((x / 8 + y / 8) % 2) * 200 + 20)));
    return b;
}

// The mask drops the fourth byte, so p must have its top byte clear, or the check fails on every
// pixel.
bool AllPixels(const Bitmap32& b, Pixel p) {
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x)
            if ((b.GetPixel(x, y) & 0xFFFFFF) != p) return false;
    return true;
}

struct TSizes {
    int32_t SourceW, SourceH, TargetW, TargetH;
};

// Gives failure messages a readable size such as "640x480 to 152x112".
void PrintTo(const TSizes& s, std::ostream* out) {
    *out << s.SourceW << "x" << s.SourceH << " to " << s.TargetW << "x" << s.TargetH;
}

class ConstantPicture : public ::testing::TestWithParam<TSizes> {};

// Every weighted sum of equal values divided by its own total gives back that value, so a constant
// picture must stay exact at every size, even from a 1-by-1 source or down to a 1-by-1 target.
TEST_P(ConstantPicture, StaysConstant) {
    const TSizes s = GetParam();
    const Pixel colour = MakePixel(200, 17, 99);
    Bitmap32 target;
    ResampleBitmap(s.TargetW, s.TargetH, Filled(s.SourceW, s.SourceH, colour), target);
    ASSERT_EQ(target.Width(), s.TargetW);
    ASSERT_EQ(target.Height(), s.TargetH);
    EXPECT_TRUE(AllPixels(target, colour));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConstantPicture,
                         ::testing::Values(TSizes{640, 480, 152, 112}, TSizes{20, 10, 152, 112},
                                           TSizes{1, 1, 152, 112}, TSizes{1, 7, 5, 3},
                                           TSizes{2, 2, 3, 3}, TSizes{300, 200, 1, 1},
                                           TSizes{9, 4, 1, 4}, TSizes{152, 112, 152, 112}),
                         [](const ::testing::TestParamInfo<TSizes>& info) {
                             // Test names may not hold spaces, so "to" joins the sizes:
                             // "640x480to152x112".
                             const TSizes& s = info.param;
                             return std::to_string(s.SourceW) + "x" + std::to_string(s.SourceH) +
                                    "to" + std::to_string(s.TargetW) + "x" +
                                    std::to_string(s.TargetH);
                         });

TEST(ResampleBitmap, AOnePixelSourceFillsTheTarget) {
    Bitmap32 source(1, 1, MakePixel(1, 2, 3));
    Bitmap32 target;
    ResampleBitmap(152, 112, source, target);
    EXPECT_TRUE(AllPixels(target, MakePixel(1, 2, 3)));
    // A one-pixel-wide column keeps its rows.
    Bitmap32 column(1, 3);
    // Reds 0, 50 and 100 down the column. Only the last target column is checked, where stretching
    // the width may not mix the rows.
    for (int y = 0; y < 3; ++y) column.SetPixel(0, y, MakePixel(uint8_t(50 * y), 0, 0));
    ResampleBitmap(4, 3, column, target);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(target.GetPixel(3, y), MakePixel(uint8_t(50 * y), 0, 0));
}

TEST(ResampleBitmap, ScalingUpKeepsTheSourcePixelsWhereTheGridsMeet) {
    // 3 to 5 pixels: target pixels 0, 2 and 4 stand exactly on source pixels 0, 1 and 2, where
    // the kernel is 1 at its centre and 0 at every other whole distance.
    const Bitmap32 source = Detailed(3, 3);
    Bitmap32 target;
    ResampleBitmap(5, 5, source, target);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target.GetPixel(2 * x, 2 * y), source.GetPixel(x, y) & 0xFFFFFF)
                << x << "," << y;
}

// A zero width empties a target that held 4 by 4 pixels. An empty source still gives a target of
// the requested size; its content is not checked.
TEST(ResampleBitmap, NoPixelsGiveNothingMore) {
    Bitmap32 target(4, 4, 0x123456);
    ResampleBitmap(0, 112, Detailed(10, 10), target);
    EXPECT_TRUE(target.Empty());
    ResampleBitmap(3, 2, Bitmap32(), target);
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.Height(), 2);
}

// The design's formula written out pixel by pixel: the kernel's weights in 256ths, the same
// mirroring, the first pass kept in bytes, sums divided and truncated.
double Lanczos3(double x) {
    auto sinc = [](double v) {
        return v == 0 ? 1.0 : std::sin(std::numbers::pi * v) / (std::numbers::pi * v);
    };
    return std::abs(x) < 3 ? sinc(x) * sinc(x / 3) : 0;
}

using TWeights = std::vector<std::pair<int, int>>;  // source pixel, weight in 256ths

// The scale (target - 1) / (source - 1) lines up the first and last pixels of both grids: for 3 to
// 5, s = 2 and target pixel 2 maps to c = 1. When shrinking, the kernel is stretched by 1 / s and
// scaled by s. For 640 to 152, s = 151 / 639, about 0.236, so the reach is about 12.7 source
// pixels. Source counts of 1 or target counts of 1 are never passed here.
TWeights ReferenceWeights(int i, int target, int source) {
    const double s = double(target - 1) / double(source - 1);
    const double c = i / s;
    const double reach = s >= 1 ? 3 : 3 / s;
    TWeights weights;
    for (int j = int(std::floor(c - reach)); j <= int(std::ceil(c + reach)); ++j) {
        const double w = s >= 1 ? Lanczos3(c - j) : Lanczos3((c - j) * s) * s;
        const int quantised = int(std::lround(w * 256));
        // Out-of-range indices fold back into the picture: with source 10, j = -2 becomes 2, j =
        // 10 becomes 9 and j = 11 becomes 8. Weights that round to 0 are dropped.
        const int mirrored = j < 0 ? -j : j >= source ? 2 * source - 1 - j : j;
        if (quantised != 0) weights.push_back({mirrored, quantised});
    }
    return weights;
}

// Each weight was rounded on its own, so the total need not be 256; dividing by the actual total
// keeps flat areas flat. Integer division truncates: weights of 255 on values of 100 give 25500 /
// 255 = 100. Negative lobes can push the sum out of range, hence the clamp. A zero total falls
// back to 256.
uint8_t ReferenceChannel(const TWeights& weights, const std::function<uint8_t(int)>& at) {
    int64_t sum = 0, total = 0;
    for (const auto& [j, w] : weights) {
        sum += int64_t(w) * at(j);
        total += w;
    }
    return uint8_t(std::clamp<int64_t>(sum / (total != 0 ? total : 256), 0, 255));
}

// Every pixel of the fast passes against the formula, shrinking and enlarging, by small and
// large factors, with sizes whose rows are not a multiple of the vector width.
class FollowsTheFormula : public ::testing::TestWithParam<TSizes> {};

// The default call gives the baseline. Every narrower unit must then match it byte for byte, row
// by row.
TEST_P(FollowsTheFormula, Exactly) {
    const TSizes s = GetParam();
    const Bitmap32 source = Detailed(s.SourceW, s.SourceH);
    Bitmap32 target;
    ResampleBitmap(s.TargetW, s.TargetH, source, target);
    ASSERT_EQ(target.Width(), s.TargetW);
    ASSERT_EQ(target.Height(), s.TargetH);
    // Every narrower vector unit this processor has gives the same pixels.
    for (TVectorUnit unit = TVectorUnit::None; unit < WidestVectorUnit();
         unit = TVectorUnit(int(unit) + 1)) {
        Bitmap32 narrower;
        ResampleBitmap(s.TargetW, s.TargetH, source, narrower, unit);
        for (int32_t y = 0; y < s.TargetH; ++y)
            ASSERT_EQ(std::memcmp(narrower.Scanline(y), target.Scanline(y),
                                  size_t(s.TargetW) * sizeof(Pixel)),
                      0)
                << "unit " << int(unit) << ", row " << y;
    }

    using Channel = uint8_t (*)(Pixel);
    int mismatches = 0;
    for (Channel channel : {Channel(PixelRed), Channel(PixelGreen), Channel(PixelBlue)}) {
        // Holds the horizontal pass as TargetW by SourceH bytes, rounded to whole bytes exactly as
        // the fast passes keep it, so the two rounding steps match.
        std::vector<uint8_t> work(size_t(s.TargetW) * size_t(s.SourceH));
        for (int x = 0; x < s.TargetW; ++x) {
            const TWeights weights = ReferenceWeights(x, s.TargetW, s.SourceW);
            for (int y = 0; y < s.SourceH; ++y)
                work[size_t(y) * size_t(s.TargetW) + size_t(x)] = ReferenceChannel(
                    weights, [&](int j) { return channel(source.GetPixel(j, y)); });
        }
        for (int y = 0; y < s.TargetH; ++y) {
            const TWeights weights = ReferenceWeights(y, s.TargetH, s.SourceH);
            for (int x = 0; x < s.TargetW; ++x) {
                const uint8_t expected = ReferenceChannel(weights, [&](int j) {
                    return work[size_t(j) * size_t(s.TargetW) + size_t(x)];
                });
                // Counts mismatches instead of failing on each, so a broken size gives one message
                // and not thousands.
                mismatches += channel(target.GetPixel(x, y)) != expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The unused byte is 0 everywhere.
    for (int y = 0; y < s.TargetH; ++y)
        for (int x = 0; x < s.TargetW; ++x) ASSERT_EQ(target.GetPixel(x, y) >> 24, 0u);
}

// The rows of a bitmap handed over one after another; a row asked for out of turn fails.
class TBitmapRows : public TRowSource {
  public:
    explicit TBitmapRows(const Bitmap32& bitmap) : FBitmap(bitmap) {}
    int32_t Width() const override { return FBitmap.Width(); }
    int32_t Height() const override { return FBitmap.Height(); }
    // ASSERT_LT returns early from this void method, so a row asked for past the end is reported
    // as a failure and out is left untouched.
    void ReadRow(Pixel* out) override {
        ASSERT_LT(FNext, FBitmap.Height());
        std::memcpy(out, FBitmap.Scanline(FNext++), size_t(FBitmap.Width()) * sizeof(Pixel));
    }
    int32_t RowsRead() const { return FNext; }

  private:
    // Holds a reference, so the bitmap must outlive the row source.
    const Bitmap32& FBitmap;
    int32_t FNext = 0;
};

// Reading row by row must give the same bytes as resampling the whole bitmap. It must also read
// exactly SourceH rows, each once.
TEST_P(FollowsTheFormula, ReadRowByRowGivesTheSamePixels) {
    const TSizes s = GetParam();
    const Bitmap32 source = Detailed(s.SourceW, s.SourceH);
    Bitmap32 whole, streamed;
    ResampleBitmap(s.TargetW, s.TargetH, source, whole);
    TBitmapRows rows(source);
    ResampleRows(s.TargetW, s.TargetH, rows, streamed);
    EXPECT_EQ(rows.RowsRead(), s.SourceH);
    ASSERT_EQ(streamed.Width(), s.TargetW);
    ASSERT_EQ(streamed.Height(), s.TargetH);
    for (int32_t y = 0; y < s.TargetH; ++y)
        ASSERT_EQ(std::memcmp(streamed.Scanline(y), whole.Scanline(y),
                              size_t(s.TargetW) * sizeof(Pixel)),
                  0)
            << "row " << y;
}

// The sizes mix large and small shrinks and enlargements, one axis shrinking while the other grows
// (40x900 to 333x7), and widths such as 611 and 643 that leave a remainder after whole vectors.
INSTANTIATE_TEST_SUITE_P(Sizes, FollowsTheFormula,
                         ::testing::Values(TSizes{640, 480, 152, 112}, TSizes{2000, 1300, 611, 397},
                                           TSizes{97, 61, 643, 401}, TSizes{300, 200, 299, 203},
                                           TSizes{1203, 50, 501, 171}, TSizes{40, 900, 333, 7}),
                         [](const ::testing::TestParamInfo<TSizes>& info) {
                             const TSizes& s = info.param;
                             return std::to_string(s.SourceW) + "x" + std::to_string(s.SourceH) +
                                    "to" + std::to_string(s.TargetW) + "x" +
                                    std::to_string(s.TargetH);
                         });

TEST(ResampleBitmap, ASinglePixelTargetIsAWeightedMeanOfTheSource) {
    // A one-pixel-wide target scales by target / source, like a one-pixel source.
    Bitmap32 source(9, 1);
    for (int x = 0; x < 9; ++x) source.SetPixel(x, 0, MakePixel(uint8_t(20 * x + 10), 0, 0));
    Bitmap32 target;
    ResampleBitmap(1, 1, source, target);
    // The source reds run from 10 to 170, so the mean must stay within that range despite the
    // kernel's negative lobes.
    const int red = PixelRed(target.GetPixel(0, 0));
    EXPECT_GE(red, 10);
    EXPECT_LE(red, 170);
}

}  // namespace
}  // namespace corvane
