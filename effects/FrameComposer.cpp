/*
 * Turns a style number and a progress percentage into one frame: ComposeFrame copies the old frame
 * into Screen and wraps it in a TBitmapScreen, then DrawOverOldFrame runs the hooks and the
 * catalogue routine with extents from ProgressExtents. NextProgress steps the percentage towards
 * 100 or back to 0.
 */
#include "effects/FrameComposer.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "effects/BitmapScreen.h"
#include "effects/EffectCatalog.h"
#include "effects/Random.h"
#include "platform/MulDiv.h"
#include "platform/raster/Drawing.h"

namespace corvane {

// The longer side is scaled by Progress and the other follows the aspect ratio: W=800, H=600 and
// Progress 50 give X=400, Y=300.
TExtents ProgressExtents(int32_t W, int32_t H, int32_t Progress) {
    TExtents e;
    if (W <= 0 || H <= 0) return e;
    if (H > W) {
        e.Y = MulDiv(H, Progress, 100);
        e.X = MulDiv(e.Y, W, H);
    } else {
        e.X = MulDiv(W, Progress, 100);
        e.Y = MulDiv(e.X, H, W);
    }
    return e;
}

namespace {
void CheckStyle(int Style) {
    if (Style < 0 || Style > TEffectCatalog::Count)
        throw std::out_of_range("effect " + std::to_string(Style) + " does not exist");
}
}  // namespace

void ComposeFrame(Bitmap32& Screen, const Bitmap32& OldFrame, const Bitmap32& Picture, int Style,
                  int32_t Progress, const TFrameHooks& Hooks) {
    CheckStyle(Style);
    const int32_t W = Picture.Width(), H = Picture.Height();
    if (Screen.Width() != W || Screen.Height() != H) Screen.SetSize(W, H);
    {
        // The old frame's surface stays locked only for this copy.
        std::lock_guard lock(OldFrame.Surface().Lock());
        BitBlt(Screen, 0, 0, W, H, OldFrame, 0, 0);
    }
    Screen.Surface().SetStretchMode(COLORONCOLOR);
    TBitmapScreen screen(Screen, Picture);
    DrawOverOldFrame(screen, Picture, Style, Progress, Hooks);
}

void DrawOverOldFrame(TEffectScreen& Screen, const Bitmap32& Picture, int Style, int32_t Progress,
                      const TFrameHooks& Hooks) {
    CheckStyle(Style);
    const int32_t W = Picture.Width(), H = Picture.Height();
    if (Hooks.BeforeNewFrame) Hooks.BeforeNewFrame();
    // Progress 100 or more shows the whole picture whatever the style, and 0 or less draws
    // nothing; both hooks still run.
    if (Progress >= 100) {
        Screen.Copy(0, 0, W, H, 0, 0);
    } else if (Progress > 0) {
        if (Style == 0) {
            if (Hooks.CustomDraw) Hooks.CustomDraw();
        } else {
            const TEffect& effect = Effects[Style];
            const TExtents e = ProgressExtents(W, H, Progress);
            if (effect.DrawsRandom) {
                RandomTurn turn;
                effect.Proc(Screen, Picture, W, H, e.X, e.Y, Progress);
            } else {
                effect.Proc(Screen, Picture, W, H, e.X, e.Y, Progress);
            }
        }
    }
    if (Hooks.AfterNewFrame) Hooks.AfterNewFrame();
}

int32_t NextProgress(int32_t p, int32_t s, bool reverse) {
    // Never steps past the end: p=95, s=10 gives 100; in reverse, p=5, s=10 gives 0.
    if (!reverse) return p < 100 - s ? p + s : 100;
    return s < p ? p - s : 0;
}

}  // namespace corvane
