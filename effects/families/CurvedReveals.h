#pragma once
// Entries 58, 59, 69, 70 and 80 to 85: the new picture is uncovered in place behind a curved
// front that sweeps in from an edge, grows from a corner, or opens out of or closes on the
// centre.

#include "effects/EffectCatalog.h"

namespace corvane::CurvedReveals {

TEffectRoutine CurvedRevealFromLeft;         // 58
TEffectRoutine CurvedRevealFromRight;        // 59
TEffectRoutine CurvedRevealFromTop;          // 69
TEffectRoutine CurvedRevealFromBottom;       // 70
TEffectRoutine CurvedRevealFromTopLeft;      // 80
TEffectRoutine CurvedRevealFromTopRight;     // 81
TEffectRoutine CurvedRevealFromBottomLeft;   // 82
TEffectRoutine CurvedRevealFromBottomRight;  // 83
TEffectRoutine EllipticRevealOutFromCentre;  // 84
TEffectRoutine EllipticRevealInToCentre;     // 85

}  // namespace corvane::CurvedReveals
