/*
 * Fills the frame for one step of an edge transition by copying or stretching blocks of the new
 * picture. Copy takes a destination corner, a size and a source corner; Stretch takes a
 * destination rectangle, then a source rectangle. X is the horizontal extent uncovered so far and
 * Y the vertical one: the left and right routines read only X, the top and bottom ones only Y, and
 * none reads the passed bitmap or the progress value. The unroll routines share RollWidth and
 * kRollShade, draw their mirrored band before the uncovered part, and shade the band last.
 */
#include "effects/families/EdgeTransitions.h"

#include <algorithm>

#include "effects/PixelHelpers.h"

// Each routine is one to three block copies from the picture to the frame. The kinds: Expand
// scales the whole picture into a growing strip; Slide shifts the unscaled picture in; Reveal
// uncovers it in place; Expand in magnifies a growing part so that it shrinks to natural size;
// Build up shows the uncovered part and smears the next few columns over the rest; Unroll shows
// the uncovered part with a mirrored, shaded band ahead of it, like a sheet unrolled from a roll.

namespace corvane::EdgeTransitions {

namespace {

// The one shade argument that all four unroll routines pass to ShadeColumns and ShadeRows, so
// changing it changes every roll.
constexpr uint8_t kRollShade = 48;

// Width of the roll: a tenth of the side, no wider than what is uncovered, and half of what is
// left when less than twice its width remains ahead of it.
int32_t RollWidth(int32_t side, int32_t extent) {
    // Example with side 100: s starts at 10. An extent of 5 gives 5. An extent of 85 leaves 15,
    // which is under 20, so s becomes 7. An extent of 100 leaves 0, so the roll vanishes at the
    // end.
    int32_t s = side / 10;
    if (extent < s)
        s = extent;
    else if (side - extent < 2 * s)
        s = (side - extent) / 2;
    return s;
}

}  // namespace

void ExpandFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                     int32_t, int32_t) {
    // The whole picture is squeezed into the X rightmost columns, and reaches natural size at X =
    // W.
    Screen.Stretch(W - X, 0, X, H, 0, 0, W, H);
}

void ExpandFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                    int32_t, int32_t) {
    Screen.Stretch(0, 0, X, H, 0, 0, W, H);
}

void SlideInFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                      int32_t, int32_t) {
    Screen.Copy(W - X, 0, W, H, 0, 0);
}

void SlideInFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                     int32_t, int32_t) {
    Screen.Copy(X - W, 0, W, H, 0, 0);
}

void RevealFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t, int32_t H, int32_t X, int32_t,
                    int32_t) {
    Screen.Copy(0, 0, X, H, 0, 0);
}

void RevealFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                     int32_t, int32_t) {
    Screen.Copy(W - X, 0, X, H, W - X, 0);
}

void ExpandInFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t, int32_t) {
    // The picture's first X columns are stretched over 2W - X pixels, and the frame keeps the
    // first W of them. With W 100 and X 50, columns 0 to 33 fill the frame at three times size; at
    // X = W the scale is 1.
    Screen.Stretch(0, 0, 2 * W - X, H, 0, 0, X, H);
}

void ExpandInFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                      int32_t, int32_t) {
    // Mirror of ExpandInFromRight: the last X columns, stretched to 2W - X pixels that end at the
    // right edge.
    Screen.Stretch(X - W, 0, 2 * W - X, H, W - X, 0, X, H);
}

void ExpandInToMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                      int32_t, int32_t) {
    // The centred X columns are stretched over 3W - 2X pixels starting at X - W, which leaves an
    // overhang of W - X on each side. At X = W, source and destination both become the whole
    // frame.
    Screen.Stretch(X - W, 0, 3 * W - 2 * X, H, (W - X) / 2, 0, X, H);
}

void ExpandOutFromMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t, int32_t) {
    // The whole picture is squeezed into an X-wide strip centred in the frame.
    Screen.Stretch((W - X) / 2, 0, X, H, 0, 0, W, H);
}

void RevealOutFromMiddle(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                         int32_t, int32_t) {
    Screen.Copy((W - X) / 2, 0, X, H, (W - X) / 2, 0);
}

void RevealInFromSides(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t, int32_t) {
    // Each side gets X / 2 columns in place, so an odd X uncovers one column fewer than X.
    Screen.Copy(0, 0, X / 2, H, 0, 0);
    Screen.Copy(W - X / 2, 0, X / 2, H, W - X / 2, 0);
}

void ExpandInFromSides(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                       int32_t, int32_t) {
    // The picture's left half is squeezed into the X / 2 left columns, and its right half into the
    // X / 2 right columns.
    Screen.Stretch(0, 0, X / 2, H, 0, 0, W / 2, H);
    Screen.Stretch(W - X / 2, 0, X / 2, H, W / 2, 0, W / 2, H);
}

void UnrollFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                    int32_t, int32_t) {
    // s is the mirrored band's width. It drops to 0 once X reaches W, so the band below is then
    // empty.
    const int32_t s = RollWidth(W, X);
    // The negative width mirrors the s source columns that start at X + s. The band just past the
    // uncovered edge therefore shows the next part of the picture reversed, like the underside of
    // a roll.
    Screen.Stretch(X + s - 1, 0, -s, H, X + s, 0, s, H);
    Screen.Copy(0, 0, X, H, 0, 0);
    // Shading runs after both copies and only over the band's rectangle, so the uncovered part
    // keeps its colours.
    ShadeColumns(Screen.Pixels(TRect{X, 0, X + s, H}), kRollShade, X, s);
}

void UnrollFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                     int32_t, int32_t) {
    const int32_t s = RollWidth(W, X);
    // The same band on the other side: mirrored columns ending at W - X - 1, taken from the
    // picture further left.
    Screen.Stretch(W - X - 1, 0, -s, H, W - X - 2 * s - 1, 0, s, H);
    Screen.Copy(W - X, 0, X, H, W - X, 0);
    ShadeColumns(Screen.Pixels(TRect{W - X - s, 0, W - X, H}), kRollShade, W - X - s, s);
}

void BuildUpFromRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                      int32_t, int32_t) {
    Screen.Copy(0, 0, X, H, 0, 0);
    // The next min(W - X, W / 10) columns are smeared across the rest of the frame. With W 100 and
    // X 40, columns 40 to 49 fill 40 to 99 at six times width. Near the end the two widths match,
    // and the smear becomes a plain copy.
    Screen.Stretch(X, 0, W - X, H, X, 0, std::min(W - X, W / 10), H);
}

void BuildUpFromLeft(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                     int32_t, int32_t) {
    Screen.Copy(W - X, 0, X, H, W - X, 0);
    // m is clamped at 0 so the source never starts left of the picture. With W 100 and X 40,
    // columns 50 to 59 are stretched over 0 to 59; at X 95, m is 0 and columns 0 to 4 are copied
    // at natural size.
    const int32_t m = std::max(W - X - W / 10, 0);
    Screen.Stretch(0, 0, W - X, H, m, 0, W - X - m, H);
}

// The routines from here on repeat the column routines above, with Y, H and rows in place of X, W
// and columns.
void ExpandFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                      int32_t Y, int32_t) {
    Screen.Stretch(0, H - Y, W, Y, 0, 0, W, H);
}

void ExpandFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t, int32_t Y,
                   int32_t) {
    Screen.Stretch(0, 0, W, Y, 0, 0, W, H);
}

void SlideInFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                       int32_t Y, int32_t) {
    Screen.Copy(0, H - Y, W, H, 0, 0);
}

void SlideInFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                    int32_t Y, int32_t) {
    Screen.Copy(0, Y - H, W, H, 0, 0);
}

void RevealFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t, int32_t, int32_t Y,
                   int32_t) {
    Screen.Copy(0, 0, W, Y, 0, 0);
}

void RevealFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                      int32_t Y, int32_t) {
    Screen.Copy(0, H - Y, W, Y, 0, H - Y);
}

void ExpandInFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                        int32_t Y, int32_t) {
    Screen.Stretch(0, 0, W, 2 * H - Y, 0, 0, W, Y);
}

void ExpandInFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                     int32_t Y, int32_t) {
    Screen.Stretch(0, Y - H, W, 2 * H - Y, 0, H - Y, W, Y);
}

void ExpandInToMiddleHoriz(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                           int32_t Y, int32_t) {
    Screen.Stretch(0, Y - H, W, 3 * H - 2 * Y, 0, (H - Y) / 2, W, Y);
}

void ExpandOutFromMiddleHoriz(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                              int32_t Y, int32_t) {
    Screen.Stretch(0, (H - Y) / 2, W, Y, 0, 0, W, H);
}

void RevealFromMiddleHoriz(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                           int32_t Y, int32_t) {
    Screen.Copy(0, (H - Y) / 2, W, Y, 0, (H - Y) / 2);
}

void RevealInFromTopBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                           int32_t Y, int32_t) {
    Screen.Copy(0, 0, W, Y / 2, 0, 0);
    Screen.Copy(0, H - Y / 2, W, Y / 2, 0, H - Y / 2);
}

void ExpandInFromTopBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                           int32_t Y, int32_t) {
    Screen.Stretch(0, 0, W, Y / 2, 0, 0, W, H / 2);
    Screen.Stretch(0, H - Y / 2, W, Y / 2, 0, H / 2, W, H / 2);
}

void UnrollFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t, int32_t Y,
                   int32_t) {
    // s is found as in UnrollFromLeft, but from the height. The negative height mirrors the rows
    // from Y + s into the band below the uncovered rows.
    const int32_t s = RollWidth(H, Y);
    Screen.Stretch(0, Y + s - 1, W, -s, 0, Y + s, W, s);
    Screen.Copy(0, 0, W, Y, 0, 0);
    ShadeRows(Screen.Pixels(TRect{0, Y, W, Y + s}), kRollShade, Y, s);
}

void UnrollFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                      int32_t Y, int32_t) {
    const int32_t s = RollWidth(H, Y);
    Screen.Stretch(0, H - Y - 1, W, -s, 0, H - Y - 2 * s - 1, W, s);
    Screen.Copy(0, H - Y, W, Y, 0, H - Y);
    ShadeRows(Screen.Pixels(TRect{0, H - Y - s, W, H - Y}), kRollShade, H - Y - s, s);
}

void BuildUpFromBottom(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                       int32_t Y, int32_t) {
    Screen.Copy(0, 0, W, Y, 0, 0);
    // Smears the next min(H - Y, H / 10) rows over every row not yet uncovered.
    Screen.Stretch(0, Y, W, H - Y, 0, Y, W, std::min(H - Y, H / 10));
}

void BuildUpFromTop(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                    int32_t Y, int32_t) {
    Screen.Copy(0, H - Y, W, Y, 0, H - Y);
    // m is clamped at 0 as in BuildUpFromLeft, so the smeared source rows always end at H - Y.
    const int32_t m = std::max(H - Y - H / 10, 0);
    Screen.Stretch(0, 0, W, H - Y, 0, m, W, H - Y - m);
}

}  // namespace corvane::EdgeTransitions
