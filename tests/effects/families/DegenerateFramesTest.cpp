// Every family that uncovers the new picture in place through a region, on degenerate frames (one
// pixel, one row, one column, odd and tiny sizes) and at degenerate extents: each run draws on
// bitmaps two pixels larger each way than the frame it is told of, and must show, inside the
// frame, only the old picture or the new one in place, and outside it the old picture; leave no
// clipping behind and the picture untouched; and draw nothing from the generator unless the
// catalogue marks it as drawing. Where a family says so, nothing new shows at X = Y = 0 on the
// first frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/FrameComposer.h"
#include "effects/Random.h"
#include "effects/families/RevealChecks.h"

namespace corvane {
namespace {

using TSize = std::pair<int, int>;

// The extents a run is given, from the player's extents e for the frame W x H.
enum class TExtentsKind { Scaled, NoX, NoY, None, Whole };

std::pair<int, int> ExtentsOf(TExtentsKind kind, const TExtents& e, int W, int H) {
    switch (kind) {
        case TExtentsKind::Scaled:
            return {e.X, e.Y};
        case TExtentsKind::NoX:
            return {0, e.Y};
        case TExtentsKind::NoY:
            return {e.X, 0};
        case TExtentsKind::None:
            return {0, 0};
        case TExtentsKind::Whole:
            return {W, H};
    }
    return {0, 0};
}

struct TFamilyRow {
    const char* Family;
    std::vector<int> Entries;
    std::vector<TSize> Sizes;
    std::vector<int> Progresses;
    std::vector<TExtentsKind> Extents;
    // On which frames of Sizes an entry shows nothing at X = Y = 0 on the first frame.
    std::function<bool(int entry, int W, int H)> BlankAtZero;
    // Further frames on which each entry shows nothing then.
    std::vector<TSize> BlankSizes;
};

std::vector<int> Range(std::initializer_list<std::pair<int, int>> spans) {
    std::vector<int> entries;
    for (auto [first, last] : spans)
        for (int n = first; n <= last; ++n) entries.push_back(n);
    return entries;
}

const std::vector<TSize> kEdgeSizes = {{1, 1}, {1, 500}, {500, 1}, {7, 5}, {333, 201}, {201, 333}};
const std::vector<TSize> kCurvedSizes = {{1, 1}, {1, 500}, {500, 1},   {2, 2},
                                         {3, 2}, {7, 5},   {333, 201}, {201, 333}};
const std::vector<TSize> kTriangleSizes = {{1, 1}, {1, 500}, {500, 1}, {2, 3},
                                           {3, 2}, {41, 17}, {17, 41}, {201, 151}};
const std::vector<TSize> kShapeSizes = {{1, 1}, {1, 500}, {500, 1},  {2, 2},
                                        {7, 5}, {41, 31}, {201, 151}};
const auto kAlways = [](int, int, int) { return true; };
const auto kNever = [](int, int, int) { return false; };
const std::vector<TExtentsKind> kAllButWhole = {TExtentsKind::Scaled, TExtentsKind::NoX,
                                                TExtentsKind::NoY, TExtentsKind::None};

const TFamilyRow kFamilies[] = {
    {"bars and criss-cross reveals",
     Range({{60, 64}, {71, 75}, {86, 99}}),
     kEdgeSizes,
     {1, 49, 50, 51, 99},
     {TExtentsKind::Scaled, TExtentsKind::Whole},
     kAlways,
     {}},
    // Frames below 10 pixels have no jitter.
    {"uneven shreds",
     Range({{65, 68}, {76, 79}, {100, 109}}),
     kEdgeSizes,
     {1, 50, 99},
     {TExtentsKind::Scaled, TExtentsKind::Whole, TExtentsKind::None},
     [](int, int W, int H) { return W < 10 && H < 10; },
     {}},
    // On a frame one pixel wide or high the shape that entry 85 keeps old has no width or height,
    // so that entry shows the whole new picture from the first frame on.
    {"curved and elliptic reveals",
     Range({{58, 59}, {69, 70}, {80, 85}}),
     kCurvedSizes,
     {1, 50, 99},
     {TExtentsKind::Scaled, TExtentsKind::NoY, TExtentsKind::NoX},
     [](int n, int W, int H) { return !(n == 85 && (W == 1 || H == 1)); },
     {}},
    {"diagonal reveals, sweeps, starburst and triangular shred",
     Range({{110, 117}}),
     kTriangleSizes,
     {1, 25, 50, 75, 99},
     kAllButWhole,
     kNever,
     {}},
    {"blinds", Range({{136, 141}}), kTriangleSizes, {1, 25, 50, 75, 99}, kAllButWhole, kNever, {}},
    {"rectangular shred and sweeps",
     Range({{142, 144}}),
     kTriangleSizes,
     {1, 25, 50, 75, 99},
     kAllButWhole,
     kNever,
     {}},
    {"grids, V reveals and bow ties",
     Range({{145, 148}, {153, 158}}),
     kTriangleSizes,
     {1, 25, 50, 75, 99},
     kAllButWhole,
     kNever,
     {}},
    {"rotating shapes and lattice shreds",
     {149, 150, 151, 152, 161, 164},
     kShapeSizes,
     {1, 50, 99},
     {TExtentsKind::Scaled, TExtentsKind::None},
     kNever,
     {{40, 30}, {41, 31}, {30, 40}}},
    // Of even sides: an odd side leaves the middle of a cross or a diamond in place.
    {"diagonal crosses, zigzags, diamonds and boxes",
     {159, 160, 162, 163, 165, 166, 167},
     kShapeSizes,
     {1, 50, 99},
     {TExtentsKind::Scaled, TExtentsKind::None},
     kNever,
     {{40, 30}, {30, 40}}},
};

// RevealedInsideFrame (the run on bitmaps larger than the frame, RevealChecks.h) from a fixed
// generator state, which only an entry the catalogue marks may change.
int CheckedRun(int n, int W, int H, int X, int Y, int progress) {
    SetRandomState(12345);
    const int revealed = test::RevealedInsideFrame(n, W, H, X, Y, progress);
    if (!Effects[n].DrawsRandom) {
        EXPECT_EQ(RandomState(), 12345u) << "effect " << n << " on " << W << "x" << H << " at "
                                         << progress << ", X=" << X << ", Y=" << Y;
    }
    return revealed;
}

TEST(DegenerateFrames, EveryFamilyDrawsInPlaceInsideTheFrameAndNothingFromTheGenerator) {
    for (const TFamilyRow& row : kFamilies) {
        SCOPED_TRACE(row.Family);
        for (int n : row.Entries) {
            for (auto [W, H] : row.Sizes) {
                for (int progress : row.Progresses) {
                    const TExtents e = ProgressExtents(W, H, progress);
                    for (TExtentsKind kind : row.Extents) {
                        const auto [X, Y] = ExtentsOf(kind, e, W, H);
                        CheckedRun(n, W, H, X, Y, progress);
                    }
                }
                if (row.BlankAtZero(n, W, H)) {
                    EXPECT_EQ(CheckedRun(n, W, H, 0, 0, 1), 0)
                        << "effect " << n << " on " << W << "x" << H;
                }
            }
            for (auto [W, H] : row.BlankSizes)
                EXPECT_EQ(CheckedRun(n, W, H, 0, 0, 1), 0)
                    << "effect " << n << " on " << W << "x" << H;
        }
    }
}

}  // namespace
}  // namespace corvane
