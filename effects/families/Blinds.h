#pragma once
// Entries 136 to 141: the new picture shows through parallel strips. The blinds' slats sit at a
// fixed pitch and open about their centre lines; in the uneven blinds the pitch itself grows
// with the progress and each strip fills the same growing share of it from the named side.

#include "effects/EffectCatalog.h"

namespace corvane::Blinds {

TEffectRoutine BlindVertically;        // 136
TEffectRoutine BlindHorizontally;      // 137
TEffectRoutine UnevenBlindFromLeft;    // 138
TEffectRoutine UnevenBlindFromRight;   // 139
TEffectRoutine UnevenBlindFromTop;     // 140
TEffectRoutine UnevenBlindFromBottom;  // 141

}  // namespace corvane::Blinds
