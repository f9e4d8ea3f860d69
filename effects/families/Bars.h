#pragma once
// Entries 60 to 64, 71 to 75 and 86 to 99: the new picture is uncovered in place through bars
// that grow in from the edges, horizontal ones along x, vertical ones along y, or both at once
// so that they cross.

#include "effects/EffectCatalog.h"

namespace corvane::Bars {

TEffectRoutine BarsInFromRight;                      // 60
TEffectRoutine BarsInFromLeft;                       // 61
TEffectRoutine BarsLeftThenRight;                    // 62
TEffectRoutine BarsRightThenLeft;                    // 63
TEffectRoutine BarsFromBothSides;                    // 64
TEffectRoutine BarsFromBottom;                       // 71
TEffectRoutine BarsFromTop;                          // 72
TEffectRoutine BarsTopThenBottom;                    // 73
TEffectRoutine BarsBottomThenTop;                    // 74
TEffectRoutine BarsFromTopAndBottom;                 // 75
TEffectRoutine CrissCrossFromBottomRight;            // 86
TEffectRoutine CrissCrossFromTopRight;               // 87
TEffectRoutine CrissCrossFromBottomLeft;             // 88
TEffectRoutine CrissCrossFromTopLeft;                // 89
TEffectRoutine CrissCrossBounceFromTopLeft;          // 90
TEffectRoutine CrissCrossBounceFromBottomLeft;       // 91
TEffectRoutine CrissCrossBounceFromTopRight;         // 92
TEffectRoutine CrissCrossBounceFromBottomRight;      // 93
TEffectRoutine CrissCrossFromRightTopAndBottom;      // 94
TEffectRoutine CrissCrossFromLeftTopAndBottom;       // 95
TEffectRoutine CrissCrossFromLeftRightAndBottom;     // 96
TEffectRoutine CrissCrossFromLeftRightAndTop;        // 97
TEffectRoutine CrissCrossFromTopLeftRightAndBottom;  // 98
TEffectRoutine CrissCrossFromBottomLeftTopRight;     // 99

}  // namespace corvane::Bars
