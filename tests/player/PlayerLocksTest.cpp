// What the threads of the player wait for. The control's thread never waits for a frame being
// composed: a new style, a new size or background and a paint all return while the worker holds
// a frame. A frame of an effect that draws nothing from the generator never waits for the
// generator's turn, so the screens of the show compose at the same time. Each test would hang
// (and then fail on a time limit) if the wait it rules out happened.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "effects/Random.h"
#include "player/PlayerFixtures.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::WaitUntil;

TEST(PlayerLocks, TheControlsThreadDoesNotWaitForAFrameBeingComposed) {
    TTransitionPlayer player;
    player.resize(120, 90);
    player.SetStretch(true);
    player.SetProportional(true);
    player.SetBgMode(bmStretched);
    player.SetBgPicture(test::PatternPicture(9, 7, 1));
    player.show();
    player.SetDelay(0);
    player.SetStep(20);
    // The worker's first frame holds on until this thread has done its part.
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true}, heldTooLong{false};
    player.OnBeforeNewFrame = [&](TCustomTransitionPlayer&, Bitmap32&, Bitmap32&) {
        if (!first.exchange(false)) return;
        entered.set_value();
        if (released.wait_for(20s) != std::future_status::ready) heldTooLong = true;
    };
    player.SetPicture(test::PatternPicture(80, 60, 2));
    player.Execute();
    ASSERT_EQ(entered.get_future().wait_for(20s), std::future_status::ready);
    player.SetStyle(5);
    player.resize(130, 95);
    player.SetBgPicture(test::PatternPicture(7, 5, 3));
    player.repaint();
    release.set_value();
    EXPECT_FALSE(heldTooLong);
    ASSERT_TRUE(WaitUntil([&] { return !player.Busy(); }));
    // The transition ran on to its end: the frame is the picture.
    EXPECT_TRUE(test::SamePixels(player.ScreenBitmap(), test::PatternBitmap(80, 60, 2)));
}

TEST(PlayerLocks, AFrameThatDrawsNothingFromTheGeneratorDoesNotWaitForItsTurn) {
    // Another screen's worker holds the generator's turn for a routine that draws from it.
    std::promise<void> held, release;
    std::thread other([&] {
        RandomTurn turn;
        held.set_value();
        release.get_future().wait_for(20s);
    });
    held.get_future().wait();
    TTransitionPlayer player;
    player.resize(80, 60);
    player.show();
    player.SetDelay(0);
    player.SetStep(25);
    player.SetStyle(60);  // bars
    player.SetPicture(test::PatternPicture(80, 60, 4));
    player.Execute();
    const bool finished = WaitUntil([&] { return !player.Busy(); }, 10000);
    // The cycle's draws need no turn either.
    Random(10);
    release.set_value();
    other.join();
    EXPECT_TRUE(finished);
    // A shred, which draws from the generator, takes its turn (free again now) and runs too.
    player.SetStyle(65);
    player.SetPicture(test::PatternPicture(80, 60, 5));
    player.Execute();
    EXPECT_TRUE(WaitUntil([&] { return !player.Busy(); }));
}

}  // namespace
}  // namespace corvane
