#include "effects/families/CornerTransitions.h"

// Each routine is a short sequence of block copies: Expand scales the whole picture into a
// growing X x Y rectangle; Slide moves the unscaled picture in diagonally; Reveal uncovers an
// X x Y part in place; Appear and contract magnifies an anchored X x Y part so that it seems to
// come from very close and contract toward its corner or the middle; the quarters come in
// separately.

namespace corvane::CornerTransitions {

void ExpandFromBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                           int32_t Y, int32_t) {
    Screen.Stretch(W - X, H - Y, X, Y, 0, 0, W, H);
}

void ExpandFromTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                        int32_t Y, int32_t) {
    Screen.Stretch(W - X, 0, X, Y, 0, 0, W, H);
}

void ExpandFromTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t Y, int32_t) {
    Screen.Stretch(0, 0, X, Y, 0, 0, W, H);
}

void ExpandFromBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                          int32_t Y, int32_t) {
    Screen.Stretch(0, H - Y, X, Y, 0, 0, W, H);
}

void SlideInFromBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                            int32_t Y, int32_t) {
    Screen.Copy(W - X, H - Y, W, H, 0, 0);
}

void SlideInFromTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t Y, int32_t) {
    Screen.Copy(W - X, Y - H, W, H, 0, 0);
}

void SlideInFromTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                        int32_t Y, int32_t) {
    Screen.Copy(X - W, Y - H, W, H, 0, 0);
}

void SlideInFromBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                           int32_t Y, int32_t) {
    Screen.Copy(X - W, H - Y, W, H, 0, 0);
}

void RevealFromTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t, int32_t, int32_t X,
                       int32_t Y, int32_t) {
    Screen.Copy(0, 0, X, Y, 0, 0);
}

void RevealFromBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t, int32_t H, int32_t X,
                          int32_t Y, int32_t) {
    Screen.Copy(0, H - Y, X, Y, 0, H - Y);
}

void RevealFromBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                           int32_t Y, int32_t) {
    Screen.Copy(W - X, H - Y, X, Y, W - X, H - Y);
}

void RevealFromTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t, int32_t X,
                        int32_t Y, int32_t) {
    Screen.Copy(W - X, 0, X, Y, W - X, 0);
}

void AppearAndContractToTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                int32_t X, int32_t Y, int32_t) {
    Screen.Stretch(0, 0, 2 * W - X, 2 * H - Y, 0, 0, X, Y);
}

void AppearAndContractToBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                   int32_t X, int32_t Y, int32_t) {
    Screen.Stretch(0, Y - H, 2 * W - X, 2 * H - Y, 0, H - Y, X, Y);
}

void AppearAndContractToBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                    int32_t X, int32_t Y, int32_t) {
    Screen.Stretch(X - W, Y - H, 2 * W - X, 2 * H - Y, W - X, H - Y, X, Y);
}

void AppearAndContractToTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                 int32_t X, int32_t Y, int32_t) {
    Screen.Stretch(X - W, 0, 2 * W - X, 2 * H - Y, W - X, 0, X, Y);
}

void AppearAndContractToMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                               int32_t X, int32_t Y, int32_t) {
    Screen.Stretch(X - W, Y - H, 3 * W - 2 * X, 3 * H - 2 * Y, (W - X) / 2, (H - Y) / 2, X, Y);
}

void ExpandOutFromCentre(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t Y, int32_t) {
    Screen.Stretch((W - X) / 2, (H - Y) / 2, X, Y, 0, 0, W, H);
}

void RevealOutFromCentre(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t Y, int32_t) {
    Screen.Copy((W - X) / 2, (H - Y) / 2, X, Y, (W - X) / 2, (H - Y) / 2);
}

void RevealInToCentre(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                      int32_t Y, int32_t) {
    // The new picture fills a border that thickens toward the centre: everything but the
    // shrinking centre rectangle.
    Screen.Reveal(Region::Combine(Region(TRect{0, 0, W, H}),
                                  Region(TRect{X / 2, Y / 2, W - X / 2, H - Y / 2}),
                                  Region::Op::Diff));
}

void QuartersRevealInToMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                              int32_t X, int32_t Y, int32_t) {
    const int32_t x2 = X / 2, y2 = Y / 2;
    Screen.Copy(0, 0, x2, y2, 0, 0);
    Screen.Copy(0, H - y2, x2, y2, 0, H - y2);
    Screen.Copy(W - x2, H - y2, x2, y2, W - x2, H - y2);
    Screen.Copy(W - x2, 0, x2, y2, W - x2, 0);
}

void QuartersExpandToMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                            int32_t Y, int32_t) {
    const int32_t w2 = W / 2, h2 = H / 2, x2 = X / 2, y2 = Y / 2;
    Screen.Stretch(0, 0, x2, y2, 0, 0, w2, h2);
    Screen.Stretch(0, H - y2, x2, y2, 0, h2, w2, h2);
    Screen.Stretch(W - x2, H - y2, x2, y2, w2, h2, w2, h2);
    Screen.Stretch(W - x2, 0, x2, y2, w2, 0, w2, h2);
}

void QuartersSlideInToMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                             int32_t X, int32_t Y, int32_t) {
    // Each quarter is cut at its own place and slides in from a different side, like a pinwheel.
    const int32_t w2 = W / 2, h2 = H / 2, x2 = X / 2, y2 = Y / 2;
    Screen.Copy(x2 - w2, 0, w2, h2, 0, 0);    // top left, from the left
    Screen.Copy(w2, y2 - h2, w2, h2, w2, 0);  // top right, from the top
    Screen.Copy(W - x2, h2, w2, h2, w2, h2);  // bottom right, from the right
    Screen.Copy(0, H - y2, w2, h2, 0, h2);    // bottom left, from the bottom
}

}  // namespace corvane::CornerTransitions
