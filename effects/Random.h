#pragma once
// The one pseudo-random generator of the program. Its state is one unsigned 32-bit value S; each
// draw advances S to S * 134775813 + 1 (mod 2^32) and returns the high 32 bits of the 64-bit
// product S * N. The slideshow cycle draws from it between transitions and the effect routines
// marked in the catalogue during them (the shreds and the speckles); in a single window never
// both at once, so the sequence of draws is the one the design gives.
//
// Every draw is one atomic step of the state: where several slideshows run at once (one per
// screen), each draw still takes a step of its own and nobody ever waits for a draw. A routine
// that draws takes its turn with the generator (RandomTurn) for the call, so that the draws of
// one frame are one unbroken stretch of the sequence, as in a window of its own; the cycle's
// single draws need no turn (the turn's place among the player's locks:
// player/CustomTransitionPlayer.h). The routines that set the state to a value of their own
// draw from a sequence of their own instead (RandomSequence.h), which leaves the state as the
// design's save and restore does, without a moment in which another draw could see their value.

#include <cstdint>
#include <mutex>

namespace corvane {

// A value r with 0 <= r < n for n >= 1, and 0 for n <= 0.
int32_t Random(int32_t n);

uint32_t RandomState();
void SetRandomState(uint32_t state);

// Sets the generator to a fixed state for a scope and restores the previous state on every way
// out (for repeating a sequence, as the tests do).
class FixedRandomState {
public:
    explicit FixedRandomState(uint32_t state) : FSaved(RandomState()) { SetRandomState(state); }
    ~FixedRandomState() { SetRandomState(FSaved); }
    FixedRandomState(const FixedRandomState&) = delete;
    FixedRandomState& operator=(const FixedRandomState&) = delete;

private:
    uint32_t FSaved;
};

// Holds the generator for the draws of one routine call, so that no other routine's draws fall
// in between. Re-entrant on its thread; held only while the routine runs, never while a thread
// waits for anything else.
class RandomTurn {
public:
    RandomTurn();
    RandomTurn(const RandomTurn&) = delete;
    RandomTurn& operator=(const RandomTurn&) = delete;

private:
    std::lock_guard<std::recursive_mutex> FLock;
};

}  // namespace corvane
