#pragma once
// Entries 35 to 57: the new picture moves in along both axes at once, from a corner, out of the
// centre, in toward the centre, or as four quarters.

#include "effects/EffectCatalog.h"

namespace corvane::CornerTransitions {

TEffectRoutine ExpandFromBottomRight;           // 35
TEffectRoutine ExpandFromTopRight;              // 36
TEffectRoutine ExpandFromTopLeft;               // 37
TEffectRoutine ExpandFromBottomLeft;            // 38
TEffectRoutine SlideInFromBottomRight;          // 39
TEffectRoutine SlideInFromTopRight;             // 40
TEffectRoutine SlideInFromTopLeft;              // 41
TEffectRoutine SlideInFromBottomLeft;           // 42
TEffectRoutine RevealFromTopLeft;               // 43
TEffectRoutine RevealFromBottomLeft;            // 44
TEffectRoutine RevealFromBottomRight;           // 45
TEffectRoutine RevealFromTopRight;              // 46
TEffectRoutine AppearAndContractToTopLeft;      // 47
TEffectRoutine AppearAndContractToBottomLeft;   // 48
TEffectRoutine AppearAndContractToBottomRight;  // 49
TEffectRoutine AppearAndContractToTopRight;     // 50
TEffectRoutine AppearAndContractToMiddle;       // 51
TEffectRoutine ExpandOutFromCentre;             // 52
TEffectRoutine RevealOutFromCentre;             // 53
TEffectRoutine RevealInToCentre;                // 54
TEffectRoutine QuartersRevealInToMiddle;        // 55
TEffectRoutine QuartersExpandToMiddle;          // 56
TEffectRoutine QuartersSlideInToMiddle;         // 57

}  // namespace corvane::CornerTransitions
