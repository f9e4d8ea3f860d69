#pragma once
// The fill around a picture that does not cover its window: the same picture scaled to cover the
// whole window, strongly blurred and darkened, so that the sharp picture stands out in front of
// it. The show hands the player the whole window at once (the fill, the border around the
// picture's place, the picture in its place), so the player shows it over its whole client area
// without scaling, and every such composition has the window's size.
//
// The blur is made at a reduced size (the longer side ReducedSide pixels at most): the cover is
// averaged down to it, blurred there by three box passes reaching about FillBlurReach of the
// longer side each way, darkened to FillBrightness, and enlarged to the window bilinearly with an
// ordered dither, which keeps slow gradients free of bands. Its cost hardly depends on the
// picture. Plain C++: it runs on the picture loader's thread.

#include "platform/raster/Bitmap32.h"
#include "platform/raster/Geometry.h"

namespace corvane {

// How far the blur reaches, as a share of the window's longer side.
inline constexpr double FillBlurReach = 0.04;
// The fill's brightness against the picture's.
inline constexpr double FillBrightness = 0.4;

// The picture scaled (its aspect ratio kept, cropped in the middle) to cover width x height,
// blurred and darkened. A picture or a size without pixels gives an empty bitmap.
Bitmap32 BlurredCover(const Bitmap32& picture, int32_t width, int32_t height);

// Whether the picture at `place` with a border of frameWidth around it leaves any pixel of a
// window of width x height uncovered.
bool NeedsFill(const TRect& place, int32_t frameWidth, int32_t width, int32_t height);

// The window as the show presents the picture: the cover as the ground, the border of frameWidth
// in frameColor around place, the picture at place (which may reach past the window; what lies
// outside is cut off). cover has the window's size.
Bitmap32 ComposeFill(Bitmap32 cover, const Bitmap32& picture, const TRect& place,
                     int32_t frameWidth, Pixel frameColor);

}  // namespace corvane
