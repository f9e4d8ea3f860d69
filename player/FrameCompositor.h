#pragma once
// Composes the frames of the player's transitions: it holds the frame shown, and during a
// transition the new picture's bitmap and the old frame; it composes the frame for a style and a
// progress and tells what of the frame changed. All three bitmaps of a transition have the new
// picture's size.
//
// What it saves without changing a pixel of any frame (each frame is what ComposeFrame on fresh
// bitmaps gives):
//  - the picture's own decoded pixels serve as the picture bitmap, and the last picture as the
//    next old frame, when the frame shown is known to be exactly that picture;
//  - an old frame painted from a background of one colour is that colour alone, without pixels,
//    and the first frame of a transition from it fills the frame as it draws, row by row;
//  - each frame starts from the old frame without a copy of it: the effect draws through the
//    restoring screen (RestoringScreen.h), which brings back only what the last frame changed
//    and leaves out copies of the picture the frame holds already (FrameRestorer.h). Frame
//    handlers, which may draw anything anywhere, get a frame copied whole from the old frame.
//
// Threads: the frames are composed on one thread at a time (the player's worker, or the control's
// thread when no worker runs), under the frame's drawing lock. The control's thread may, while a
// frame is composed, hand over a new old frame (SetBackground) and take what has changed
// (TakeChanged): both go through a hand-over lock that is held only to pass them, never while a
// frame is composed. Everything else runs while no frame is being composed. Frame() is read under
// the frame's drawing lock. The order of all the player's locks: CustomTransitionPlayer.h.
//
// Qt-free: the player widget owns one, and tests use it without a widget.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/raster/Bitmap32.h"
#include "player/FrameRestorer.h"
#include "player/TransitionBitmap.h"

namespace corvane {

// Handlers raised as a frame is composed, each given the picture bitmap and the frame to draw on.
struct TFrameHandlers {
    using THandler = std::function<void(Bitmap32& picture, Bitmap32& frame)>;
    THandler BeforeNewFrame;  // after the old frame has been copied in
    THandler CustomDraw;      // style 0 at progress 1 to 99
    THandler AfterNewFrame;   // when the frame is complete
    bool Any() const { return BeforeNewFrame || CustomDraw || AfterNewFrame; }
};

class TFrameCompositor {
  public:
    // --- The frame shown ---
    const Bitmap32& Frame() const { return FFrame; }
    // The colour the frame stands for while its pixels are not yet filled in (the first frame of
    // a transition from a background of one colour fills them); none once they are.
    std::optional<Pixel> FramePlain() const { return FFramePlain; }
    // Empties the frame (no transition may run).
    void Clear();

    // --- A transition ---
    // Begins a transition to picture. The old frame is the frame shown if overDraw is set and
    // the frame has the picture's size; otherwise it is the background, which SetBackground
    // gives (until then, colour 0). Gives whether the transition starts from the background.
    bool Begin(TTransitionBitmap picture, bool overDraw);
    // The background under the picture's place, at the picture's size, becomes the old frame:
    // one colour, or a bitmap of its own. Callable while a frame is being composed: the next
    // frame starts from it.
    void SetBackground(Pixel plain);
    void SetBackground(std::shared_ptr<Bitmap32> pixels);
    // Makes the frame the old frame. With deferFill an old frame of one colour is not filled in
    // here: the first composed frame fills it, and until then FramePlain() stands for it.
    void Start(bool deferFill);
    // Whether a transition has begun and not yet ended.
    bool Running() const { return FRunning; }
    // The bitmaps of the transition for a handler to draw on before the first frame, made the
    // compositor's own. Whatever is drawn on the old frame there is in every frame after.
    Bitmap32& WritablePicture() { return FPicture.Writable(); }
    Bitmap32& WritableOldFrame();
    // Composes the frame for the progress with the style (0 custom drawing, 1 to 171 the
    // catalogue). Raises std::out_of_range for another style.
    void Compose(int style, int progress, const TFrameHandlers& handlers = {});
    // Ends the transition: its bitmaps go; a frame never composed is filled in.
    void End();

    // What of the frame has changed since the last call (the whole frame after an error).
    TRect TakeChanged();
    void ChangedAll();

  private:
    Bitmap32 FFrame;
    std::optional<Pixel> FFramePlain;  // guarded by the frame's drawing lock
    // The shared bitmap whose pixels the frame holds exactly, when that is known.
    std::shared_ptr<const Bitmap32> FFrameSource;
    std::atomic<bool> FRunning{false};
    TTransitionBitmap FPicture;
    TTransitionBitmap FOldFrame;
    // The one colour of an old frame without pixels.
    std::optional<Pixel> FOldFramePlain;
    // The frame held the old frame when the transition began.
    bool FFrameHoldsOld = false;
    // The old frame changed since the last frame: the next one brings all of it back.
    bool FOldFrameChanged = false;
    TFrameRestorer FRestorer;

    std::mutex FHandOver;
    // Guarded by FHandOver: an old frame handed over and not yet taken, and what has changed.
    bool FPending = false;
    std::shared_ptr<Bitmap32> FPendingPixels;
    std::optional<Pixel> FPendingPlain;
    TRect FChanged{};

    // Takes an old frame handed over, if there is one.
    void TakeBackground();
    void FillUnfilledFrame();
    void NoteChanged(const TRect& changed);
};

}  // namespace corvane
