#pragma once
// Entries 65 to 68, 76 to 79 and 100 to 109: the new picture is uncovered in place through thin
// strips of random, uneven length, so that the moving edge looks torn; horizontal strips reach
// along x, vertical ones along y, and the combined entries use both.

#include "effects/EffectCatalog.h"

namespace corvane::UnevenShreds {

TEffectRoutine UnevenShredFromRight;                // 65
TEffectRoutine UnevenShredFromLeft;                 // 66
TEffectRoutine UnevenShredOutFromMiddleHoriz;       // 67
TEffectRoutine UnevenShredInToMiddleHoriz;          // 68
TEffectRoutine UnevenShredFromBottom;               // 76
TEffectRoutine UnevenShredFromTop;                  // 77
TEffectRoutine UnevenShredFromHorizon;              // 78
TEffectRoutine UnevenShredInToHorizon;              // 79
TEffectRoutine UnevenShredFromBottomAndRight;       // 100
TEffectRoutine UnevenShredFromTopAndRight;          // 101
TEffectRoutine UnevenShredFromBottomAndLeft;        // 102
TEffectRoutine UnevenShredFromTopAndLeft;           // 103
TEffectRoutine UnevenShredFromHorizAndRight;        // 104
TEffectRoutine UnevenShredFromHorizAndLeft;         // 105
TEffectRoutine UnevenShredFromBottomAndVertMiddle;  // 106
TEffectRoutine UnevenShredFromTopAndVertMiddle;     // 107
TEffectRoutine UnevenShredFromCentre;               // 108
TEffectRoutine UnevenShredToCentre;                 // 109

}  // namespace corvane::UnevenShreds
