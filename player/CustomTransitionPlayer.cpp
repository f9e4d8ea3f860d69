/*
 * Implements the player control's property setters, its start, stop and clear operations, its
 * automatic size, the applying of stored properties and the raising of its events. Setters return
 * early on an unchanged value and otherwise go through a few shared recomputations:
 * PlacementChanged for where the frame goes, BackgroundChanged for the background and
 * AdjustAutoSize for the size. Execute marks the control Busy and advances the transition and run
 * counters before Prepare and Animate, so that code running after a handler can tell whether its
 * own transition is still current. FinishTransition clears Busy, ends the compositor and raises
 * the end events. Destruction goes through StopForDestruction, which detaches the picture
 * callbacks before stopping.
 */
#include "player/CustomTransitionPlayer.h"

#include <QMetaProperty>
#include <QVariant>

#include <algorithm>

#include "player/AnimateThread.h"

namespace corvane {

TCustomTransitionPlayer::TCustomTransitionPlayer(QWidget* parent) : QWidget(parent) {
    // The control covers every pixel itself: no system background, no erasing before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // A background change matters only while a background mode is in use.
    FPicture.OnChange = [this](TPicture&) { PictureChanged(); };
    FBgPicture.OnChange = [this](TPicture&) {
        if (FBgMode != bmNone) BackgroundChanged();
    };
    resize(100, 100);
}

TCustomTransitionPlayer::~TCustomTransitionPlayer() { StopForDestruction(); }

void TCustomTransitionPlayer::StopForDestruction() {
    // Every destructor down the hierarchy calls this, so later calls must do nothing; FDestroying
    // also keeps FinishTransition and PictureChanged from raising events.
    if (FDestroying) return;
    FDestroying = true;
    // Detached first, so that a picture change during Stop cannot call back into a control being
    // torn down.
    FPicture.OnChange = nullptr;
    FBgPicture.OnChange = nullptr;
    try {
        Stop();
    } catch (...) {
        // Nothing may leave a destructor.
    }
}

// --- Look ---

void TCustomTransitionPlayer::SetBgMode(TBackgroundMode value) {
    if (value == FBgMode) return;
    FBgMode = value;
    // Without a background graphic the mode changes nothing that is painted, so nothing is
    // redrawn.
    if (FBgPicture.Graphic()) BackgroundChanged();
}

void TCustomTransitionPlayer::SetCenter(bool value) {
    if (value == FCenter) return;
    FCenter = value;
    PlacementChanged();
}

void TCustomTransitionPlayer::SetStretch(bool value) {
    if (value == FStretch) return;
    FStretch = value;
    PlacementChanged();
}

void TCustomTransitionPlayer::SetProportional(bool value) {
    if (value == FProportional) return;
    FProportional = value;
    PlacementChanged();
}

void TCustomTransitionPlayer::SetFrameColor(TColor value) {
    if (value == FFrameColor) return;
    FFrameColor = value;
    // The border is painted only with a nonzero width and a frame shown.
    if (FFrameWidth != 0 && !FCompositor.Frame().Empty()) update();
}

void TCustomTransitionPlayer::SetFrameWidth(int32_t value) {
    // Negative widths become 0, e.g. -3 gives 0, which returns early when no border is set.
    value = std::max<int32_t>(0, value);
    if (value == FFrameWidth) return;
    FFrameWidth = value;
    // The width counts twice in the automatic size (see CanAutoSize), so the size is adjusted
    // before the placement is computed again.
    AdjustAutoSize();
    PlacementChanged();
}

void TCustomTransitionPlayer::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    update();
}

void TCustomTransitionPlayer::PlacementChanged() {
    CalcRects();
    if (!FCompositor.Frame().Empty()) update();
}

void TCustomTransitionPlayer::BackgroundChanged() {
    // While a transition drawing from the background runs, the new background is rendered so that
    // the next frame uses it.
    if (FFromBackground && FCompositor.Running()) RenderBackground();
    update();
}

// --- Running ---

void TCustomTransitionPlayer::SetStyle(int value) {
    // Values outside 0..TEffectCatalog::Count, both ends included, and the current style are
    // ignored.
    if (value < 0 || value > TEffectCatalog::Count || value == FStyle) return;
    // A frame being composed has read the style already: it is wholly of the old effect, and the
    // next one wholly of the new.
    FStyle = TShowStyle(value);
    // Only a busy Manual transition that is not being stopped is composed again here; a worker
    // reads the new style with its next frame.
    if (!FBusy || !FManual || FStopping) return;
    // In Manual mode no worker runs: the caller's frame is composed again at once.
    {
        // FFrameLock is held only for the composition; the repaint is requested after it is
        // released, as no lock may be held across a repaint request.
        std::lock_guard lock(FFrameLock);
        UpdateFrame();
    }
    UpdateDevice(FPlacementRect);
}

std::string TCustomTransitionPlayer::StyleName() const {
    // Reads the atomic once, so that the test and the lookup see the same style.
    const int style = FStyle;
    return style == 0 ? std::string("Custom") : std::string(Effects[style].Name);
}

void TCustomTransitionPlayer::SetStyleName(const std::string& value) {
    const int number = EffectNumberOfName(value);
    // An unknown name (a negative number) leaves the style unchanged.
    if (number >= 0) SetStyle(number);
}

// Clamped to 1..100, e.g. 0 gives 1 and 250 gives 100.
void TCustomTransitionPlayer::SetStep(int value) { FStep = uint16_t(std::clamp(value, 1, 100)); }

void TCustomTransitionPlayer::SetDelay(int value) {
    // Clamped before the narrowing cast so it cannot wrap, e.g. 70000 gives 65535 and -5 gives 0.
    FDelay = uint16_t(std::clamp(value, 0, 0xFFFF));
}

// No worker: the progress is set from the control's thread.
void TCustomTransitionPlayer::SetProgress(int value) { SetProgressFrom(value, nullptr); }

// --- Operations ---

void TCustomTransitionPlayer::Execute() {
    // A graphic without pixels would hand the effects a frame of no width or height.
    const TGraphic* graphic = FPicture.Graphic();
    // An Execute while Busy is ignored, not queued.
    if (!graphic || graphic->Empty() || FBusy) return;
    FBusy = true;
    // Advanced before Prepare, so that handlers run from it already see the new transition.
    const uint64_t transition = ++FTransitionId;
    ++FRunId;
    try {
        Prepare();
        // An OnStart handler may have stopped this transition, or finished it and begun another.
        if (FTransitionId == transition && FBusy && !FManual && !FStopping) Animate();
    } catch (...) {
        // Only if a handler has not already finished this transition and begun another.
        if (FTransitionId == transition) {
            // On failure Busy ends without OnComplete or OnStop, and the exception goes on to the
            // caller.
            FCompositor.End();
            FBusy = false;
        }
        throw;
    }
}

void TCustomTransitionPlayer::Stop() {
    TAnimateThread* worker = TAnimateThread::Current();
    // Called from a handler on this control's own worker.
    if (worker && &worker->Player() == this) {
        // A handler on the worker: the worker cannot wait for itself. It ends after this frame,
        // and its completion finishes the transition as stopped.
        if (FBusy) {
            FStopRequested = true;
            worker->Terminate();
        }
        return;
    }
    // A Stop from a handler while stopping returns here.
    if (!FBusy || FStopping) return;
    FStopping = true;
    // Clears FStopping on every way out, an exception from a handler in FinishTransition included.
    struct TStopMark {
        bool& Mark;
        ~TStopMark() { Mark = false; }
    } mark{FStopping};
    // Manual mode has no worker, so it finishes at once; when WaitForThread returns true the
    // transition is not finished here.
    if (FManual || !WaitForThread()) FinishTransition();
}

void TCustomTransitionPlayer::Clear() {
    // A busy control keeps its frame, and an empty frame has nothing to clear.
    if (FBusy || FCompositor.Frame().Empty()) return;
    FCompositor.Clear();
    FPlacementRect = TRect{};
    FSourceRect = TRect{};
    update();
}

int TCustomTransitionPlayer::GetStyleNames(QStringList& list) const {
    // Appends to what the list already holds.
    list.reserve(list.size() + TEffectCatalog::Count);
    for (const TEffect& effect : Effects) list.append(QString::fromUtf8(effect.Name));
    return TEffectCatalog::Count;
}

void TCustomTransitionPlayer::FinishTransition() {
    // Busy ends before the events, so that a handler may call Execute again.
    FBusy = false;
    FCompositor.End();
    if (FDestroying) return;
    // A stopped transition raises only OnStop; a finished one raises OnComplete, then OnStop.
    if (!FStopping) DoComplete();
    DoStop();
}

// --- Pictures and automatic size ---

void TCustomTransitionPlayer::PictureChanged() {
    if (FDestroying) return;
    if (FPicture.Graphic()) AdjustAutoSize();
    // Called even without a graphic, so that layouts ask for the size hint again.
    updateGeometry();
    DoChange();
}

void TCustomTransitionPlayer::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    AdjustAutoSize();
}

void TCustomTransitionPlayer::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    AdjustAutoSize();
}

bool TCustomTransitionPlayer::CanAutoSize(int& newWidth, int& newHeight) const {
    // A control aligned to the client fills its parent and takes no size from the picture.
    if (!FPicture.Graphic() || FAlign == alClient) return false;
    const QMargins margins = contentsMargins();
    // Top and bottom alignment set the width, left and right the height. E.g. a 200x100 picture
    // with FrameWidth 3 and no margins gives 206x106 under alNone.
    if (FAlign != alTop && FAlign != alBottom)
        newWidth = FPicture.Width() + 2 * FFrameWidth + margins.left() + margins.right();
    if (FAlign != alLeft && FAlign != alRight)
        newHeight = FPicture.Height() + 2 * FFrameWidth + margins.top() + margins.bottom();
    return true;
}

QSize TCustomTransitionPlayer::sizeHint() const {
    // Starts from the current size, so that an axis CanAutoSize leaves alone keeps it.
    int w = width(), h = height();
    if (CanAutoSize(w, h)) return QSize(w, h);
    return QWidget::sizeHint();
}

void TCustomTransitionPlayer::AdjustAutoSize() {
    if (!FAutoSize) return;
    int w = width(), h = height();
    // Resizes only when the size differs.
    if (CanAutoSize(w, h) && (w != width() || h != height())) resize(w, h);
}

bool TCustomTransitionPlayer::ApplyStoredProperty(const QString& name, const QVariant& value) {
    // An older name of Proportional, read but never written.
    if (name == QLatin1String("StretchFine")) {
        // A value that does not convert to a Boolean is rejected instead of reading as false.
        if (!value.canConvert<bool>()) return false;
        SetProportional(value.toBool());
        return true;
    }
    const QMetaObject* meta = metaObject();
    // Looks the name up among the Qt properties; unknown and read-only ones are rejected, and the
    // result of the write is returned as it is.
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0) return false;
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable()) return false;
    return property.write(this, value);
}

// --- Events ---

void TCustomTransitionPlayer::DoChange() {
    // Each Do method raises its event only when a handler is set; being virtual, a subclass can
    // change what happens.
    if (OnChange) OnChange(*this);
}
void TCustomTransitionPlayer::DoProgress() {
    if (OnProgress) OnProgress(*this);
}
void TCustomTransitionPlayer::DoCustomDraw(Bitmap32& picture, Bitmap32& screen) {
    if (OnCustomDraw) OnCustomDraw(*this, picture, screen);
}
void TCustomTransitionPlayer::DoBeforeNewFrame(Bitmap32& picture, Bitmap32& screen) {
    if (OnBeforeNewFrame) OnBeforeNewFrame(*this, picture, screen);
}
void TCustomTransitionPlayer::DoAfterNewFrame(Bitmap32& picture, Bitmap32& screen) {
    if (OnAfterNewFrame) OnAfterNewFrame(*this, picture, screen);
}
void TCustomTransitionPlayer::DoComplete() {
    if (OnComplete) OnComplete(*this);
}
void TCustomTransitionPlayer::DoStart(Bitmap32& picture, Bitmap32& screen) {
    if (OnStart) OnStart(*this, picture, screen);
}
void TCustomTransitionPlayer::DoStop() {
    if (OnStop) OnStop(*this);
}
void TCustomTransitionPlayer::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}
void TCustomTransitionPlayer::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

void TCustomTransitionPlayer::enterEvent(QEnterEvent* event) {
    // The base handling runs first, then the handler.
    QWidget::enterEvent(event);
    DoMouseEnter();
}

void TCustomTransitionPlayer::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    DoMouseLeave();
}

}  // namespace corvane
