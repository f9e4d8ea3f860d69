/*
 * Declares entries 1 to 34, each as a function of type TEffectRoutine, so all share the signature
 * the other families' routines are defined with: the screen, the new picture, the frame's width
 * and height, X, Y and the progress. The number after each declaration is its entry.
 */
#pragma once
// Entries 1 to 34: the new picture comes in across the whole height (1 to 17) or the whole width
// (18 to 34) of the frame, from one edge, from both edges or from the middle.

#include "effects/EffectCatalog.h"

namespace corvane::EdgeTransitions {

TEffectRoutine ExpandFromRight;           // 1
TEffectRoutine ExpandFromLeft;            // 2
TEffectRoutine SlideInFromRight;          // 3
TEffectRoutine SlideInFromLeft;           // 4
TEffectRoutine RevealFromLeft;            // 5
TEffectRoutine RevealFromRight;           // 6
TEffectRoutine ExpandInFromRight;         // 7
TEffectRoutine ExpandInFromLeft;          // 8
TEffectRoutine ExpandInToMiddle;          // 9
TEffectRoutine ExpandOutFromMiddle;       // 10
TEffectRoutine RevealOutFromMiddle;       // 11
TEffectRoutine RevealInFromSides;         // 12
TEffectRoutine ExpandInFromSides;         // 13
TEffectRoutine UnrollFromLeft;            // 14
TEffectRoutine UnrollFromRight;           // 15
TEffectRoutine BuildUpFromRight;          // 16
TEffectRoutine BuildUpFromLeft;           // 17
// The second half follows the first in order by name: entry n + 17 matches entry n, with Right
// read as Bottom, Left as Top and Sides as TopBottom. A change to one routine has its counterpart
// seventeen entries away.
TEffectRoutine ExpandFromBottom;          // 18
TEffectRoutine ExpandFromTop;             // 19
TEffectRoutine SlideInFromBottom;         // 20
TEffectRoutine SlideInFromTop;            // 21
TEffectRoutine RevealFromTop;             // 22
TEffectRoutine RevealFromBottom;          // 23
TEffectRoutine ExpandInFromBottom;        // 24
TEffectRoutine ExpandInFromTop;           // 25
TEffectRoutine ExpandInToMiddleHoriz;     // 26
TEffectRoutine ExpandOutFromMiddleHoriz;  // 27
TEffectRoutine RevealFromMiddleHoriz;     // 28
TEffectRoutine RevealInFromTopBottom;     // 29
TEffectRoutine ExpandInFromTopBottom;     // 30
TEffectRoutine UnrollFromTop;             // 31
TEffectRoutine UnrollFromBottom;          // 32
TEffectRoutine BuildUpFromBottom;         // 33
TEffectRoutine BuildUpFromTop;            // 34

}  // namespace corvane::EdgeTransitions
