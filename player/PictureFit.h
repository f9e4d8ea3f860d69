#pragma once
// Fitting a picture to its window once, before it is shown. The window's player places a picture
// of W x H in its client area at a size a x b (its placement); fitting resamples the picture to
// exactly a x b with the Lanczos-3 filter, so that the transition composes at that size and the
// paint copies the frame without scaling. The player's placement of a fitted picture is its own
// size again, so a picture is never fitted twice.
//
// What is fitted is the picture as the player would draw it at its own size: its pixels over the
// player's colour (transparent parts show that colour). A JPEG picture is decoded at the strongest
// of libjpeg's reductions that still gives at least the placement size; a drawing (a metafile) is
// drawn straight at the placement size. Plain C++: it runs on the picture loader's thread.

#include <memory>

#include "imaging/Graphic.h"
#include "platform/raster/Bitmap32.h"

namespace corvane {

// What the placement of a window depends on, in the window's device pixels.
struct TFitTarget {
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    int32_t FrameWidth = 0;
    bool Center = false;
    bool Stretch = false;
    bool Proportional = false;
    Pixel Background = 0;  // the player's colour, under transparent parts of the picture
    bool operator==(const TFitTarget&) const = default;
};

// The size the placement gives a picture of width x height in the target's window.
TRect FittedRect(const TFitTarget& target, int32_t width, int32_t height);

// The picture drawn at its own size over background, as the player's picture bitmap holds it.
// Bitmaps and JPEG pictures give their pixels as they are.
Bitmap32 PictureBitmap(const TGraphic& graphic, Pixel background);

// The picture as PictureBitmap gives it, resampled to width x height (the aspect ratio is not
// kept), decoded at a reduced scale or drawn at that size where the class allows.
Bitmap32 ResampledPicture(const TGraphic& graphic, int32_t width, int32_t height,
                          Pixel background);

// The picture's pixels at its placement size in the target (as PictureBitmap gives them when the
// placement keeps the picture's own size, else as ResampledPicture makes them); empty when the
// picture or its placement has no pixels.
Bitmap32 FittedBitmap(const TGraphic& graphic, const TFitTarget& target);

// The graphic fitted to the target: a TFittedPicture of exactly the placement size; or, when the
// placement keeps the picture's own size (or has no pixels), the graphic itself, decoded.
std::unique_ptr<TGraphic> FitGraphic(std::unique_ptr<TGraphic> graphic, const TFitTarget& target);

}  // namespace corvane
