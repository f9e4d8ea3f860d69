#pragma once
// The generator's sequence on a state of its own, for the routines whose pattern depends only on
// the picture's size: they start it from a value they compute, and draw once per pixel, row,
// column or cell. The shared generator (Random.h) is left untouched.

#include <cstdint>

namespace corvane {

class TRandomSequence {
  public:
    static constexpr uint32_t Multiplier = 134775813u;

    explicit TRandomSequence(uint32_t state) : FState(state) {}

    // The value Random(n) would give from this state: r with 0 <= r < n for n >= 1, else 0.
    int32_t Next(int32_t n) {
        FState = FState * Multiplier + 1u;
        return Scale(FState, n);
    }
    // The state itself, for the pixel runs that draw in bulk.
    uint32_t& State() { return FState; }

    // The draw of a state already advanced: the high 32 bits of state * n.
    static int32_t Scale(uint32_t state, int32_t n) {
        return n <= 0 ? 0 : int32_t((uint64_t(state) * uint64_t(uint32_t(n))) >> 32);
    }

  private:
    uint32_t FState;
};

}  // namespace corvane
