#pragma once
// The catalogue of the 171 transition effects and the contract of an effect routine.
//
// A routine draws one frame of a transition for one progress value. On entry Screen holds the
// old picture, whole; the routine draws into it, through Screen's operations (EffectScreen.h),
// the parts of the new picture (Picture, same size, read only) that show at this progress. Both
// are W x H, 32 bits per pixel, rows bottom-up. X and Y are the progress-scaled width and height
// (see ProgressExtents). A routine keeps no state between frames and may draw at any
// coordinates: what falls outside the frame is not drawn. Routines are plain functions of the
// seven values; a value a routine does not use is left unnamed in its definition.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "effects/EffectScreen.h"
#include "platform/raster/Bitmap32.h"

namespace corvane {

// An effect routine's type, for declaring the routines of a family: `TEffectRoutine Name;`.
using TEffectRoutine = void(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t H,
                            int32_t X, int32_t Y, int32_t Progress);
using TEffectProc = TEffectRoutine*;

struct TEffect {
    const char* Name;
    TEffectProc Proc;
    // The routine draws from the shared generator (Random.h), a different pattern in every
    // frame; the others draw nothing from it.
    bool DrawsRandom = false;
};

// Effect numbers as the player stores them: 0 is "Custom" (no catalogue entry), 1 to 171 the
// entries of the catalogue.
using TShowStyle = uint8_t;

class TEffectCatalog {
public:
    static constexpr int Count = 171;
    // Entry number 1 to Count.
    const TEffect& operator[](int number) const { return FEntries.at(size_t(number - 1)); }
    auto begin() const { return FEntries.begin(); }
    auto end() const { return FEntries.end(); }

    constexpr explicit TEffectCatalog(const std::array<TEffect, Count>& entries)
        : FEntries(entries) {}

private:
    std::array<TEffect, Count> FEntries;
};

extern const TEffectCatalog Effects;

// The effect number of a name as the player's StyleName reads it: "Custom" is 0, otherwise the
// first catalogue entry whose name matches without regard to letter case (so 18 and 25 win over
// 33 and 34, which share their names); -1 when nothing matches.
int EffectNumberOfName(std::string_view name);

}  // namespace corvane
