#include "effects/families/PivotsAndPushes.h"

#include <numbers>

#include "effects/PixelHelpers.h"

// The pivots turn the picture about a point given in bottom-up coordinates: (-1, -1) is the
// bottom-left corner, (W, H) the top-right one. A positive angle turns it anticlockwise; it
// starts just short of a quarter turn and ends just short of none.
//
// Each push first moves or squeezes the old picture within the frame, reading the frame as it
// stood on entry although source and destination overlap, then copies in a slice of the new
// picture.

namespace corvane::PivotsAndPushes {

namespace {

// (100 - Progress) quarter turns of a hundredth each, in radians.
long double Turn(int32_t Progress) {
    return (100 - Progress) * std::numbers::pi_v<long double> / 200;
}

}  // namespace

void PivotFromTopLeft(TEffectScreen& Screen, const Bitmap32& Picture, int32_t, int32_t, int32_t,
                      int32_t, int32_t Progress) {
    RotateBitmap(Screen.Pixels(), Picture, -1, -1, Turn(Progress));
}

void PivotFromBottomLeft(TEffectScreen& Screen, const Bitmap32& Picture, int32_t, int32_t H,
                         int32_t, int32_t, int32_t Progress) {
    RotateBitmap(Screen.Pixels(), Picture, -1, H, -Turn(Progress));
}

void PivotFromTopRight(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t, int32_t,
                       int32_t, int32_t Progress) {
    RotateBitmap(Screen.Pixels(), Picture, W, -1, -Turn(Progress));
}

void PivotFromBottomRight(TEffectScreen& Screen, const Bitmap32& Picture, int32_t W, int32_t H,
                          int32_t, int32_t, int32_t Progress) {
    RotateBitmap(Screen.Pixels(), Picture, W, H, Turn(Progress));
}

void PushRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X, int32_t,
               int32_t) {
    Screen.CopyWithin(X, 0, W - X, H, 0, 0);
    Screen.Copy(0, 0, X, H, W - X, 0);
}

void PushLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X, int32_t,
              int32_t) {
    Screen.CopyWithin(0, 0, W - X, H, X, 0);
    Screen.Copy(W - X, 0, X, H, 0, 0);
}

void PushAndSqueezeRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t, int32_t) {
    Screen.StretchWithin(X, 0, W - X, H, 0, 0, W, H);
    Screen.Copy(0, 0, X, H, W - X, 0);
}

void PushAndSqueezeLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                        int32_t, int32_t) {
    Screen.StretchWithin(0, 0, W - X, H, 0, 0, W, H);
    Screen.Copy(W - X, 0, X, H, 0, 0);
}

void PushDown(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t, int32_t Y,
              int32_t) {
    Screen.CopyWithin(0, Y, W, H - Y, 0, 0);
    Screen.Copy(0, 0, W, Y, 0, H - Y);
}

void PushUp(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t, int32_t Y,
            int32_t) {
    Screen.CopyWithin(0, 0, W, H - Y, 0, Y);
    Screen.Copy(0, H - Y, W, Y, 0, 0);
}

void PushAndSqueezeDown(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                        int32_t Y, int32_t) {
    Screen.StretchWithin(0, Y, W, H - Y, 0, 0, W, H);
    Screen.Copy(0, 0, W, Y, 0, H - Y);
}

void PushAndSqueezeUp(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                      int32_t Y, int32_t) {
    Screen.StretchWithin(0, 0, W, H - Y, 0, 0, W, H);
    Screen.Copy(0, H - Y, W, Y, 0, 0);
}

}  // namespace corvane::PivotsAndPushes
