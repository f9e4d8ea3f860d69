#include "player/FrameCompositor.h"

#include "effects/BitmapScreen.h"
#include "effects/FrameComposer.h"
#include "platform/raster/Drawing.h"
#include "player/RestoringScreen.h"

namespace corvane {

namespace {

bool PlainSurface(const Bitmap32& bitmap) {
    return !bitmap.Surface().ClipRegion() && bitmap.Surface().Origin() == TPoint{};
}

}  // namespace

void TFrameCompositor::Clear() {
    std::lock_guard lock(FFrame.Surface().Lock());
    FFrame.SetSize(0, 0);
    FFramePlain.reset();
    FFrameSource.reset();
}

bool TFrameCompositor::Begin(TTransitionBitmap picture, bool overDraw) {
    // Whatever the frame shown is known to equal; let go of here unless it becomes the old frame.
    std::shared_ptr<const Bitmap32> shown = std::move(FFrameSource);
    const int32_t W = picture.Shared->Width(), H = picture.Shared->Height();
    FPicture = std::move(picture);
    FRunning = true;
    FOldFramePlain.reset();
    FOldFrameChanged = false;
    {
        std::lock_guard lock(FHandOver);
        FPending = false;
        FPendingPixels.reset();
        FPendingPlain.reset();
    }
    const bool sameSize = !FFrame.Empty() && FFrame.Width() == W && FFrame.Height() == H;
    if (overDraw && sameSize) {
        if (shown)
            FOldFrame.SetShared(std::move(shown));
        else
            FOldFrame.SetOwn(std::make_shared<Bitmap32>(FFrame));
        FFrameHoldsOld = true;
        return false;
    }
    // Until the background is given, the old frame is colour 0 alone, without pixels.
    FOldFrame.SetOwn(std::make_shared<Bitmap32>());
    FOldFramePlain = Pixel(0);
    FFrameHoldsOld = false;
    if (!sameSize) {
        std::lock_guard lock(FFrame.Surface().Lock());
        FFrame.SetSizeForOverwrite(W, H);
    }
    return true;
}

void TFrameCompositor::SetBackground(Pixel plain) {
    std::lock_guard lock(FHandOver);
    FPending = true;
    FPendingPixels.reset();
    FPendingPlain = plain;
}

void TFrameCompositor::SetBackground(std::shared_ptr<Bitmap32> pixels) {
    std::lock_guard lock(FHandOver);
    FPending = true;
    FPendingPixels = std::move(pixels);
    FPendingPlain.reset();
}

void TFrameCompositor::TakeBackground() {
    std::lock_guard lock(FHandOver);
    if (!FPending) return;
    FPending = false;
    if (FPendingPixels) {
        FOldFrame.SetOwn(std::move(FPendingPixels));
        FOldFramePlain.reset();
    } else {
        FOldFrame.SetOwn(std::make_shared<Bitmap32>());
        FOldFramePlain = FPendingPlain;
    }
    FOldFrameChanged = true;
}

void TFrameCompositor::Start(bool deferFill) {
    TakeBackground();
    const int32_t W = FPicture.Shared->Width(), H = FPicture.Shared->Height();
    std::lock_guard lock(FFrame.Surface().Lock());
    bool unfilled = false;
    if (!FFrameHoldsOld) {
        const Bitmap32& old = *FOldFrame.Shared;
        if (old.Empty() && FOldFramePlain) {
            if (deferFill)
                unfilled = true;
            else
                FillRect(FFrame, TRect{0, 0, W, H}, *FOldFramePlain);
        } else {
            BitBlt(FFrame, 0, 0, W, H, old, 0, 0);
        }
    }
    FFramePlain = unfilled ? FOldFramePlain : std::nullopt;
    FOldFrameChanged = false;
    // The frame differs from the old frame nowhere, or (unfilled, or with a clip or an origin that
    // may have kept pixels from the copy) anywhere.
    FRestorer.Reset(H, unfilled || !PlainSurface(FFrame) ? TRect{0, 0, W, H} : TRect{});
}

Bitmap32& TFrameCompositor::WritableOldFrame() {
    TakeBackground();
    const int32_t W = FPicture.Shared->Width(), H = FPicture.Shared->Height();
    if (FOldFrame.Shared->Empty()) {
        FOldFrame.SetOwn(std::make_shared<Bitmap32>(W, H, FOldFramePlain.value_or(0)));
        FOldFramePlain.reset();
    }
    // What is drawn on it is to be brought back everywhere.
    FOldFrameChanged = true;
    return FOldFrame.Writable();
}

void TFrameCompositor::FillUnfilledFrame() {
    std::lock_guard lock(FFrame.Surface().Lock());
    if (!FFramePlain) return;
    FillRect(FFrame, FFrame.Bounds(), *FFramePlain);
    FFramePlain.reset();
}

void TFrameCompositor::End() {
    // A transition that ended before its first frame leaves a frame whose pixels were never
    // filled in: they become the colour the frame stood for.
    FillUnfilledFrame();
    FRunning = false;
    FPicture.Reset();
    FOldFrame.Reset();
    std::lock_guard lock(FHandOver);
    FPending = false;
    FPendingPixels.reset();
}

void TFrameCompositor::NoteChanged(const TRect& changed) {
    std::lock_guard lock(FHandOver);
    FChanged = Union(FChanged, changed);
}

TRect TFrameCompositor::TakeChanged() {
    std::lock_guard lock(FHandOver);
    return std::exchange(FChanged, TRect{});
}

void TFrameCompositor::ChangedAll() {
    NoteChanged(FFrame.Bounds());
}

void TFrameCompositor::Compose(int style, int progress, const TFrameHandlers& handlers) {
    // Handlers may draw on the picture bitmap: they get one of the compositor's own.
    if (handlers.Any() && FPicture) FPicture.Writable();
    TakeBackground();
    // Held here, the bitmaps outlive a finish that a handler on this thread might cause.
    const TTransitionBitmap picture = FPicture;
    const TTransitionBitmap oldFrame = FOldFrame;
    const std::optional<Pixel> oldPlain = FOldFramePlain;
    if (!picture || !oldFrame) return;
    const Bitmap32& pixels = *picture.Shared;
    const Bitmap32& old = *oldFrame.Shared;
    // A shared bitmap is never written, so only one of the compositor's own needs its lock.
    std::unique_lock<std::recursive_mutex> pictureLock;
    if (picture.Own) pictureLock = std::unique_lock(pixels.Surface().Lock());
    std::lock_guard frameLock(FFrame.Surface().Lock());
    FFrameSource.reset();
    const int32_t W = pixels.Width(), H = pixels.Height();
    const TRect whole{0, 0, W, H};
    FFrame.Surface().SetStretchMode(COLORONCOLOR);
    const bool restoring =
        !handlers.Any() && PlainSurface(FFrame) && FFrame.Width() == W && FFrame.Height() == H &&
        (old.Empty() ? oldPlain.has_value()
                     : PlainSurface(old) && old.Width() == W && old.Height() == H);
    TRect changed;
    if (restoring) {
        if (FOldFrameChanged) FRestorer.Reset(H, whole);
        FOldFrameChanged = false;
        // The frame starts from the old frame row by row, as the drawing comes to each row; on
        // every way out the rows it left alone are made the old frame again.
        FRestorer.Begin(old, oldPlain, W, true);
        struct TFrameEnd {
            TFrameCompositor& Compositor;
            TRect& Changed;
            ~TFrameEnd() {
                Changed = Compositor.FRestorer.End(Compositor.FFrame);
                Compositor.FFramePlain.reset();
            }
        } end{*this, changed};
        TRestoringScreen screen(FFrame, pixels, FRestorer);
        DrawOverOldFrame(screen, pixels, style, progress);
    } else {
        // The whole old frame, exactly as a fresh composition copies it.
        if (FFrame.Width() != W || FFrame.Height() != H) FFrame.SetSize(W, H);
        if (old.Empty() && oldPlain)
            FillRect(FFrame, whole, *oldPlain);
        else
            BitBlt(FFrame, 0, 0, W, H, old, 0, 0);
        FFramePlain.reset();
        FOldFrameChanged = false;
        // Drawn over anywhere: the next frame brings all of it back.
        FRestorer.Reset(H, whole);
        changed = whole;
        TFrameHooks hooks;
        if (picture.Own) {
            Bitmap32& own = *picture.Own;
            if (handlers.BeforeNewFrame)
                hooks.BeforeNewFrame = [&] { handlers.BeforeNewFrame(own, FFrame); };
            if (handlers.CustomDraw) hooks.CustomDraw = [&] { handlers.CustomDraw(own, FFrame); };
            if (handlers.AfterNewFrame)
                hooks.AfterNewFrame = [&] { handlers.AfterNewFrame(own, FFrame); };
        }
        TBitmapScreen screen(FFrame, pixels);
        DrawOverOldFrame(screen, pixels, style, progress, hooks);
    }
    NoteChanged(changed);
    // A frame that is exactly a shared picture lets the next transition start from it.
    if (PlainSurface(FFrame) && !handlers.AfterNewFrame) {
        if (progress == 100 && !picture.Own)
            FFrameSource = picture.Shared;
        else if (progress == 0 && !handlers.BeforeNewFrame && !oldFrame.Own)
            FFrameSource = oldFrame.Shared;
    }
}

}  // namespace corvane
