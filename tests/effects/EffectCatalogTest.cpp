#include "effects/EffectCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "effects/BitmapScreen.h"
#include "effects/FrameComposer.h"
#include "effects/Random.h"
#include "effects/RandomSequence.h"

namespace corvane {
namespace {

TEST(Effects, HoldsTheNamesExactlyAsShown) {
    const std::map<int, std::string> samples{
        {1, "Expand from right"},
        {29, "Slide in from top / bottom"},
        {57, "Quarters Slide in to middle"},
        {76, "Unven shred from bottom"},
        {116, "Starburst clockwise from center"},
        {134, "Push and sqeeze down"},
        {135, "Push and sqeeze up"},
        {145, "Rectangles apear from left and disapear to right"},
        {171, "Random Bars Vertical"}};
    for (const auto& [n, name] : samples) EXPECT_EQ(Effects[n].Name, name) << n;

    // Two pairs share a name; every other name is unique.
    std::map<std::string, int> seen;
    int shared = 0;
    for (int n = 1; n <= TEffectCatalog::Count; ++n) {
        auto [it, fresh] = seen.emplace(Effects[n].Name, n);
        if (!fresh) {
            ++shared;
            EXPECT_TRUE((it->second == 18 && n == 33) || (it->second == 25 && n == 34)) << n;
        }
    }
    EXPECT_EQ(shared, 2);
    EXPECT_THROW(Effects[0], std::out_of_range);
    EXPECT_THROW(Effects[172], std::out_of_range);
}

TEST(Effects, NamesLookUpWithoutRegardToCaseAndTheFirstMatchWins) {
    EXPECT_EQ(EffectNumberOfName("custom"), 0);
    EXPECT_EQ(EffectNumberOfName("EXPAND FROM BOTTOM"), 18);
    EXPECT_EQ(EffectNumberOfName("Expand in from top"), 25);
    EXPECT_EQ(EffectNumberOfName("unven shred from bottom"), 76);
    EXPECT_EQ(EffectNumberOfName("Expand from"), -1);
    EXPECT_EQ(EffectNumberOfName(""), -1);
}

TEST(Effects, EveryEntryHasItsRoutine) {
    for (int n = 1; n <= TEffectCatalog::Count; ++n) EXPECT_NE(Effects[n].Proc, nullptr) << n;
}

// How many numbers a routine of the shreds (65 to 68, 76 to 79, 100 to 109) or the speckles
// (123 to 126) draws for one frame: one per strip, and one per candidate square.
int64_t DesignDraws(int n, int32_t W, int32_t H, int32_t X, int32_t Y) {
    const bool across = (n >= 65 && n <= 68) || n >= 100;
    const bool along = (n >= 76 && n <= 79) || n >= 100;
    if (n <= 109) {
        const int32_t s = std::min(W, H) / 200 + 1;
        return (across ? (H + s - 1) / s : 0) + (along ? (W + s - 1) / s : 0);
    }
    // A pass of the speckles: zone g, squares s, rows d apart, n candidates in each row.
    auto pass = [](int32_t side, int32_t extent, int32_t other) -> int64_t {
        const int32_t g = extent < side ? side / 10 : 0;
        const int32_t s = std::max(g / 20, 2), d = s / 2;
        return int64_t((other + d - 1) / d) * (g / s);
    };
    return n <= 124 ? pass(W, X, H) : pass(H, Y, W);
}

// The catalogue marks exactly the routines that draw from the shared generator, and each draws
// the design's numbers from it: with a fixed seed the generator ends as many draws on as the
// design's strips and squares. The others leave it as it was.
TEST(Effects, TheEntriesThatDrawFromTheGeneratorAreMarkedAndDrawAsDesigned) {
    std::map<int, bool> marked;
    for (int n = 1; n <= TEffectCatalog::Count; ++n) marked[n] = Effects[n].DrawsRandom;
    for (int n = 1; n <= TEffectCatalog::Count; ++n) {
        const bool shredsOrSpeckles =
            (n >= 65 && n <= 68) || (n >= 76 && n <= 79) || (n >= 100 && n <= 109) ||
            (n >= 123 && n <= 126);
        EXPECT_EQ(marked[n], shredsOrSpeckles) << "effect " << n;
        for (auto [W, H] : {std::pair{67, 45}, std::pair{201, 151}, std::pair{45, 97}})
            for (int progress : {1, 33, 50, 99}) {
                Bitmap32 screen(W, H, 1), picture(W, H, 2);
                TBitmapScreen frame(screen, picture);
                const TExtents e = ProgressExtents(W, H, progress);
                SetRandomState(4242);
                Effects[n].Proc(frame, picture, W, H, e.X, e.Y, progress);
                TRandomSequence expected(4242);
                if (shredsOrSpeckles)
                    for (int64_t i = DesignDraws(n, W, H, e.X, e.Y); i > 0; --i) expected.Next(1);
                EXPECT_EQ(RandomState(), expected.State())
                    << "effect " << n << " on " << W << "x" << H << " at " << progress;
            }
    }
}

}  // namespace
}  // namespace corvane
