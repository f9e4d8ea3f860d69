/*
 * Checks the shared generator's exact results from state 0 and that its results stay in range. It
 * also checks that FixedRandomState restores the state when an exception leaves its scope, and
 * that threads drawing at once each advance the state one step. Finally it checks that
 * TRandomSequence repeats the generator's draws on its own state.
 */
#include "effects/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "effects/RandomSequence.h"

namespace corvane {
namespace {

TEST(Random, FollowsItsExactArithmetic) {
    SetRandomState(0);
    // Each result is the top 32 bits of the new state times 100. For example, 134775814 × 100 /
    // 2^32 ≈ 3.14 gives 3, and state 1 gives 0.
    const struct { uint32_t State; int32_t Result; } expected[] = {
        {1, 0}, {134775814, 3}, {3698175007u, 86}, {870078620, 20}};
    for (const auto& e : expected) {
        EXPECT_EQ(Random(100), e.Result);
        EXPECT_EQ(RandomState(), e.State);
    }
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random(0), 0);
        EXPECT_EQ(Random(1), 0);
        int32_t r = Random(7);
        EXPECT_TRUE(r >= 0 && r < 7);
    }
}

TEST(Random, FixedStateIsRestoredOnEveryWayOut) {
    SetRandomState(42);
    try {
        FixedRandomState fixed(7);
        EXPECT_EQ(RandomState(), 7u);
        Random(10);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(RandomState(), 42u);
}

// Draws from several threads at once (several screens' slideshows): each takes a step of the
// sequence of its own, none is lost, and the generator ends where as many draws in a row leave it.
TEST(Random, DrawsFromSeveralThreadsEachTakeAStepOfTheirOwn) {
    constexpr int Threads = 4, Draws = 20000;
    SetRandomState(99);
    TRandomSequence alone(99);
    // The expected end state is 80000 steps of a separate sequence from the same seed, so a step
    // lost between threads would leave the shared state elsewhere.
    for (int i = 0; i < Threads * Draws; ++i) alone.Next(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < Draws; ++i) Random(1000);
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(RandomState(), alone.State());
}

TEST(RandomSequence, DrawsWhatTheGeneratorDrawsFromTheSameStateAndLeavesItAlone) {
    const int32_t limits[] = {100, 7, 0, 1, 1000, 65536};
    SetRandomState(123456);
    TRandomSequence sequence(777);
    std::vector<int32_t> own;
    for (int32_t n : limits) own.push_back(sequence.Next(n));
    // Drawing from the sequence left the shared state untouched.
    EXPECT_EQ(RandomState(), 123456u);
    SetRandomState(777);
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(Random(limits[i]), own[i]) << i;
    EXPECT_EQ(RandomState(), sequence.State());
}

}  // namespace
}  // namespace corvane
