#pragma once
// Entries 145 to 148 and 153 to 158: grids of full-length bands that thicken about fixed lines
// together with strips that march across the picture; one triangle (a V) whose base lies on an
// edge and whose point travels across; and two such triangles from opposite edges (bow ties).

#include "effects/EffectCatalog.h"

namespace corvane::GridsAndVReveals {

TEffectRoutine RectanglesFromLeft;    // 145
TEffectRoutine RectanglesFromRight;   // 146
TEffectRoutine RectanglesFromTop;     // 147
TEffectRoutine RectanglesFromBottom;  // 148
TEffectRoutine RevealVFromLeft;       // 153
TEffectRoutine RevealVFromRight;      // 154
TEffectRoutine RevealVFromTop;        // 155
TEffectRoutine RevealVFromBottom;     // 156
TEffectRoutine BowTieHorizontal;      // 157
TEffectRoutine BowTieVertical;        // 158

}  // namespace corvane::GridsAndVReveals
