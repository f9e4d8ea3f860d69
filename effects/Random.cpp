/*
 * Keeps the shared generator: one atomic state, advanced once per draw, and the recursive mutex
 * that a RandomTurn holds for a routine's call.
 */
#include "effects/Random.h"

#include <atomic>

#include "effects/RandomSequence.h"

namespace corvane {

namespace {
std::atomic<uint32_t> RandSeed{0};
std::recursive_mutex Turns;
}  // namespace

RandomTurn::RandomTurn() : FLock(Turns) {}

int32_t Random(int32_t n) {
    uint32_t s = RandSeed.load(std::memory_order_relaxed);
    uint32_t next = 0;
    // A failed exchange reloads s, so the step is retried from the newer state.
    do {
        next = s * TRandomSequence::Multiplier + 1u;
    } while (!RandSeed.compare_exchange_weak(s, next, std::memory_order_relaxed));
    return TRandomSequence::Scale(next, n);
}

uint32_t RandomState() {
    return RandSeed.load(std::memory_order_relaxed);
}

void SetRandomState(uint32_t state) {
    RandSeed.store(state, std::memory_order_relaxed);
}

}  // namespace corvane
