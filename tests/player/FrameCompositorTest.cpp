// The frame compositor without a widget: every frame it composes is bit for bit the frame of a
// fresh composition (ComposeFrame on new bitmaps), whatever it keeps between frames, and what it
// reports as changed covers every pixel that changed.

#include "player/FrameCompositor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "effects/EffectCatalog.h"
#include "effects/FrameComposer.h"
#include "effects/Random.h"
#include "platform/raster/Drawing.h"
#include "player/FrameFixtures.h"

namespace corvane {
namespace {

using test::Fresh;
using test::Identical;
using test::PatternBitmap;

constexpr Pixel Background = 0x00406080;

// Whether every pixel in which after differs from before lies inside changed.
::testing::AssertionResult ChangesInside(const Bitmap32& before, const Bitmap32& after,
                                         const TRect& changed) {
    for (int32_t y = 0; y < after.Height(); ++y)
        for (int32_t x = 0; x < after.Width(); ++x)
            if (before.GetPixel(x, y) != after.GetPixel(x, y) && !changed.Contains(x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " changed outside the changed rectangle";
    return ::testing::AssertionSuccess();
}

TTransitionBitmap Shared(const Bitmap32& pixels) {
    TTransitionBitmap bitmap;
    bitmap.SetShared(std::make_shared<const Bitmap32>(pixels));
    return bitmap;
}

// The frames of a transition through a run of progress values, each checked against a fresh
// composition and against what the compositor says changed. Gives the number of mismatches.
int CheckTransition(TFrameCompositor& compositor, const Bitmap32& old, const Bitmap32& picture,
                    int style, const std::vector<int>& progresses) {
    int mismatches = 0;
    Bitmap32 before = compositor.Frame();
    compositor.TakeChanged();
    for (int p : progresses) {
        const uint32_t state = RandomState();
        compositor.Compose(style, p);
        const Bitmap32& frame = compositor.Frame();
        if (!Identical(frame, Fresh(old, picture, style, p, state))) {
            ADD_FAILURE() << "style " << style << " at " << p << " on " << picture.Width() << "x"
                          << picture.Height();
            ++mismatches;
        }
        EXPECT_TRUE(ChangesInside(before, frame, compositor.TakeChanged()))
            << "style " << style << " at " << p;
        before = frame;
    }
    return mismatches;
}

// Every effect, on frames whose rows break into more than 32 spans (bars and squares one or two
// pixels wide), from a background of one colour and then from the last picture shown, forward
// and in jumps both ways.
TEST(FrameCompositor, EveryEffectComposesAsAFreshCompositionFrameByFrame) {
    const std::pair<int32_t, int32_t> sizes[] = {{67, 45}, {130, 49}, {45, 97}, {201, 151}};
    std::vector<int> forward;
    for (int p = 7; p < 100; p += 7) forward.push_back(p);
    forward.push_back(100);
    const std::vector<int> jumps = {90, 10, 55, 56, 3, 97, 40, 60, 20, 100, 0, 70};
    SetRandomState(20240611);
    int mismatches = 0;
    for (const auto& [w, h] : sizes) {
        const Bitmap32 first = PatternBitmap(w, h, 3), second = PatternBitmap(w, h, 4);
        const Bitmap32 plain(w, h, Background);
        for (int style = 0; style <= TEffectCatalog::Count; ++style) {
            TFrameCompositor compositor;
            EXPECT_TRUE(compositor.Begin(Shared(first), true));
            compositor.SetBackground(Background);
            compositor.Start(true);
            mismatches += CheckTransition(compositor, plain, first, style, forward);
            compositor.End();
            // The frame shown is the first picture: the next transition starts from it.
            EXPECT_FALSE(compositor.Begin(Shared(second), true));
            compositor.Start(true);
            mismatches += CheckTransition(compositor, first, second, style, jumps);
            compositor.End();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FrameCompositor, AFrameOfOneColourIsFilledByTheFirstFrameOrAtTheEnd) {
    const Bitmap32 picture = PatternBitmap(90, 60, 7);
    for (const bool composed : {true, false}) {
        TFrameCompositor compositor;
        compositor.Begin(Shared(picture), true);
        compositor.SetBackground(Background);
        compositor.Start(true);
        // Until a frame is composed, the frame stands for the colour.
        ASSERT_EQ(compositor.FramePlain(), Background);
        if (composed) compositor.Compose(5, 4);
        compositor.End();
        EXPECT_FALSE(compositor.FramePlain().has_value());
        const Bitmap32 expected = composed ? Fresh(Bitmap32(90, 60, Background), picture, 5, 4, 0)
                                           : Bitmap32(90, 60, Background);
        EXPECT_TRUE(Identical(compositor.Frame(), expected)) << (composed ? "composed" : "not");
    }
}

// A new background handed over while the frames run, from another thread, is the old frame of
// the frames after it; and a frame being composed meanwhile is wholly of one old frame.
TEST(FrameCompositor, ABackgroundHandedOverMeanwhileBecomesTheNextFramesOldFrame) {
    const Bitmap32 picture = PatternBitmap(160, 90, 9);
    const Bitmap32 backgrounds[] = {PatternBitmap(160, 90, 1), PatternBitmap(160, 90, 2)};
    TFrameCompositor compositor;
    compositor.Begin(Shared(picture), true);
    compositor.SetBackground(std::make_shared<Bitmap32>(backgrounds[0]));
    compositor.Start(false);
    std::atomic<bool> done{false};
    std::thread control([&] {
        for (int i = 0; !done; ++i) {
            compositor.SetBackground(std::make_shared<Bitmap32>(backgrounds[i % 2]));
            compositor.TakeChanged();
            std::this_thread::yield();
        }
    });
    int wrong = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const int progress = 1 + frame % 99;
        compositor.Compose(110, progress);
        std::lock_guard lock(compositor.Frame().Surface().Lock());
        const Bitmap32& shown = compositor.Frame();
        wrong += !Identical(shown, Fresh(backgrounds[0], picture, 110, progress, 0)) &&
                 !Identical(shown, Fresh(backgrounds[1], picture, 110, progress, 0));
    }
    done = true;
    control.join();
    EXPECT_EQ(wrong, 0);
    // The last one handed over is the old frame of the next frame.
    compositor.SetBackground(std::make_shared<Bitmap32>(backgrounds[1]));
    compositor.Compose(110, 50);
    EXPECT_TRUE(Identical(compositor.Frame(), Fresh(backgrounds[1], picture, 110, 50, 0)));
    compositor.End();
}

// With frame handlers the frame is composed whole, and each handler gets the bitmaps to draw on.
TEST(FrameCompositor, HandlersDrawOnFramesCopiedWhole) {
    const Bitmap32 old = PatternBitmap(70, 50, 1), picture = PatternBitmap(70, 50, 2);
    TFrameCompositor compositor;
    compositor.Begin(Shared(old), true);
    compositor.Start(false);
    compositor.Compose(0, 100);  // the frame shown is the old picture
    compositor.End();
    compositor.Begin(Shared(picture), true);
    compositor.Start(false);
    TFrameHandlers handlers;
    int step = 0;
    handlers.BeforeNewFrame = [&](Bitmap32&, Bitmap32& frame) { frame.SetPixel(step, 3, 0x123456); };
    const std::vector<int> progresses = {10, 30, 60, 30};
    for (int p : progresses) {
        compositor.Compose(60, p, handlers);
        Bitmap32 expected;
        ComposeFrame(expected, old, picture, 60, p,
                     {[&] { expected.SetPixel(step, 3, 0x123456); }, {}, {}});
        EXPECT_TRUE(Identical(compositor.Frame(), expected)) << "at " << p;
        ++step;
    }
    // Without handlers again, nothing they drew stays.
    compositor.Compose(60, 30);
    EXPECT_TRUE(Identical(compositor.Frame(), Fresh(old, picture, 60, 30, 0)));
    compositor.End();
}

}  // namespace
}  // namespace corvane
