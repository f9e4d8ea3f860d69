#pragma once
// Entries 110 to 117: the new picture shows through triangles: a corner triangle that grows
// along the diagonal, two triangles hinged on opposite corners, four blades turning about the
// centre, or a lattice of small triangles that grow until they merge.

#include "effects/EffectCatalog.h"

namespace corvane::DiagonalReveals {

TEffectRoutine RevealDiagonalFromTopLeft;      // 110
TEffectRoutine RevealDiagonalFromTopRight;     // 111
TEffectRoutine RevealDiagonalFromBottomLeft;   // 112
TEffectRoutine RevealDiagonalFromBottomRight;  // 113
TEffectRoutine DiagonalSweepAnticlockwise;     // 114
TEffectRoutine DiagonalSweepClockwise;         // 115
TEffectRoutine StarburstClockwise;             // 116
TEffectRoutine TriangularShred;                // 117

}  // namespace corvane::DiagonalReveals
