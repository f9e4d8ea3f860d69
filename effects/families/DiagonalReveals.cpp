#include "effects/families/DiagonalReveals.h"

#include <vector>

#include "effects/families/TriangleReveals.h"
#include "platform/MulDiv.h"

// Each routine lists its triangles, vertices in the order they are passed, and reveals their
// union. The corner triangles reach twice the extents, so that their diagonal edge passes
// through (X, Y); what lies beyond the frame is cut off.

namespace corvane::DiagonalReveals {

void RevealDiagonalFromTopLeft(TEffectScreen& Screen, const Bitmap32&, int32_t, int32_t, int32_t X,
                               int32_t Y, int32_t) {
    RevealTriangles(Screen, {{0, 0, 2 * X, 0, 0, 2 * Y}});
}

void RevealDiagonalFromTopRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t,
                                int32_t X, int32_t Y, int32_t) {
    RevealTriangles(Screen, {{W, 0, W - 2 * X, 0, W, 2 * Y}});
}

void RevealDiagonalFromBottomLeft(TEffectScreen& Screen, const Bitmap32&, int32_t, int32_t H,
                                  int32_t X, int32_t Y, int32_t) {
    RevealTriangles(Screen, {{0, H, 2 * X, H, 0, H - 2 * Y}});
}

void RevealDiagonalFromBottomRight(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                   int32_t X, int32_t Y, int32_t) {
    RevealTriangles(Screen, {{W, H, W - 2 * X, H, W, H - 2 * Y}});
}

void DiagonalSweepAnticlockwise(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H,
                                int32_t X, int32_t, int32_t) {
    RevealTriangles(Screen, {{0, H, 0, 0, X, H},        // hinged at the top-left corner
                             {W, H, W, 0, W - X, 0}});  // hinged at the bottom-right corner
}

void DiagonalSweepClockwise(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t,
                            int32_t Y, int32_t) {
    RevealTriangles(Screen, {{W, 0, 0, 0, W, Y},        // free edge from the top-left corner
                             {W, H, 0, H, 0, H - Y}});  // free edge from the bottom-right corner
}

void StarburstClockwise(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t X,
                        int32_t Y, int32_t) {
    const int32_t mx = W / 2, my = H / 2;
    RevealTriangles(Screen, {{mx, my, 0, 0, X, 0},      // along the top, from the left
                             {mx, my, 0, H, 0, H - Y},  // along the left, from the bottom
                             {mx, my, W, H, W - X, H},  // along the bottom, from the right
                             {mx, my, W, 0, W, Y}});    // along the right, from the top
}

void TriangularShred(TEffectScreen& Screen, const Bitmap32&, int32_t W, int32_t H, int32_t, int32_t,
                     int32_t Progress) {
    // Downward-pointing triangles on a lattice of cells a tenth of the frame; at progress 50
    // each spans its whole cell pair. The last row's centres may lie below the frame.
    const int32_t cw = W / 10 + 1, ch = H / 10 + 1;
    const int32_t dx = MulDiv(cw, Progress, 50), dy = MulDiv(ch, Progress, 50);
    std::vector<TTriangle> triangles;
    for (int32_t i = 0; 2 * i * cw < W; ++i) {
        const int32_t cx = (2 * i + 1) * cw;
        for (int32_t j = 0; 2 * j * ch < H + ch; ++j) {
            const int32_t cy = (2 * j + 1) * ch;
            triangles.push_back({cx - dx, cy - dy, cx, cy + dy, cx + dx, cy - dy});
        }
    }
    if (triangles.empty()) return;  // no triangle, nothing to reveal
    RevealTriangles(Screen, triangles);
}

}  // namespace corvane::DiagonalReveals
