#pragma once
// Entries 118 and 123 to 127: the new picture arrives without a clean edge. The fade blends the
// two pictures; the speckles advance a solid band with random squares scattered ahead of it; the
// random squares fill a fixed grid in an order that is the same in every frame.

#include "effects/EffectCatalog.h"

namespace corvane::FadeAndSpeckles {

TEffectRoutine Fade;                     // 118
TEffectRoutine SpeckleAppearFromRight;   // 123
TEffectRoutine SpeckleAppearFromLeft;    // 124
TEffectRoutine SpeckleAppearFromBottom;  // 125
TEffectRoutine SpeckleAppearFromTop;     // 126
TEffectRoutine RandomSquaresAppear;      // 127

}  // namespace corvane::FadeAndSpeckles
