#pragma once
// Entries 159, 160, 162, 163 and 165 to 167: the new picture shows through a few polygons
// anchored on the frame's centre lines: triangles on the side midpoints that leave or make a
// diagonal cross, a zigzag band along the middle that thickens, and diamonds that grow from the
// centre, close in on it, or widen out of the diamond through the side midpoints.

#include "effects/EffectCatalog.h"

namespace corvane::CrossesAndDiamonds {

TEffectRoutine DiagonalCrossIn;             // 159
TEffectRoutine DiagonalCrossOut;            // 160
TEffectRoutine ZigzagHorizontal;            // 162
TEffectRoutine ZigzagVertical;              // 163
TEffectRoutine RevealDiamondOutFromCentre;  // 165
TEffectRoutine RevealDiamondInToCentre;     // 166
TEffectRoutine DiagonalBoxOut;              // 167

}  // namespace corvane::CrossesAndDiamonds
