#pragma once
// Entries 119 to 122 and 128 to 135: the pictures move rather than being uncovered. The pivots
// swing the new picture into place about a corner; the pushes slide it in from one side while
// the old picture slides out of the other side or is squeezed into what is left.

#include "effects/EffectCatalog.h"

namespace corvane::PivotsAndPushes {

TEffectRoutine PivotFromTopLeft;      // 119
TEffectRoutine PivotFromBottomLeft;   // 120
TEffectRoutine PivotFromTopRight;     // 121
TEffectRoutine PivotFromBottomRight;  // 122
TEffectRoutine PushRight;             // 128
TEffectRoutine PushLeft;              // 129
TEffectRoutine PushAndSqueezeRight;   // 130
TEffectRoutine PushAndSqueezeLeft;    // 131
TEffectRoutine PushDown;              // 132
TEffectRoutine PushUp;                // 133
TEffectRoutine PushAndSqueezeDown;    // 134
TEffectRoutine PushAndSqueezeUp;      // 135

}  // namespace corvane::PivotsAndPushes
