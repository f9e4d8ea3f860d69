// Building the bitmaps of a transition, composing frames, placing the frame in the client area,
// and painting frame, border and background.

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "effects/FrameComposer.h"
#include "platform/raster/Drawing.h"
#include "player/CustomTransitionPlayer.h"
#include "player/DrawTiled.h"
#include "player/FrameScaler.h"
#include "player/Placement.h"
#include "player/SystemColors.h"

namespace corvane {

Pixel TCustomTransitionPlayer::PixelOf(TColor color) const {
    return PixelOfColor(color, palette());
}

namespace {

// The one pixel value of a bitmap all of whose pixels are equal.
std::optional<Pixel> PlainPixel(const Bitmap32& bitmap) {
    if (bitmap.Empty()) return std::nullopt;
    const Pixel* p = bitmap.Bits();
    const Pixel first = p[0];
    for (size_t i = 0, n = bitmap.PixelCount(); i < n; ++i)
        if (p[i] != first) return std::nullopt;
    return first;
}

}  // namespace

void TCustomTransitionPlayer::Prepare() {
    FPreparing = true;
    struct TPreparingMark {
        bool& Mark;
        ~TPreparingMark() { Mark = false; }
    } mark{FPreparing};

    const int32_t W = FPicture.Width(), H = FPicture.Height();
    const TGraphic& graphic = *FPicture.Graphic();
    // The new picture over the control's colour, drawn at its own size; or, when drawing it so
    // would only copy its own pixels, those pixels themselves.
    TTransitionBitmap picture;
    std::shared_ptr<const Bitmap32> image = graphic.OwnSizeImage();
    if (image && image->Width() == W && image->Height() == H) {
        picture.SetShared(std::move(image));
    } else {
        auto own = std::make_shared<Bitmap32>(W, H, PixelOf(FColor));
        {
            TPicture::ChangeSuspension quiet(FPicture);
            graphic.Draw(*own, TRect{0, 0, W, H});
        }
        picture.SetOwn(std::move(own));
    }
    FFromBackground = FCompositor.Begin(std::move(picture), FOverDraw);
    FSourceRect = TRect{0, 0, W, H};
    // Paints the old frame from the background when the transition starts from it.
    CalcRects();
    // Filling a large picture's frame from a plain colour would hold up this thread; the first
    // frame fills it as it goes, on the worker, unless someone gets the frame before.
    FCompositor.Start(!FManual && !OnStart);
    FProgress = FReverse ? 100 : 0;
    update();
    if (OnStart) DoStart(FCompositor.WritablePicture(), FCompositor.WritableOldFrame());
}

TFitTarget TCustomTransitionPlayer::FitTarget() const {
    TFitTarget target;
    const TRect client = ClientRect();
    target.ClientWidth = client.Right;
    target.ClientHeight = client.Bottom;
    target.FrameWidth = DeviceFrameWidth();
    target.Center = FCenter;
    target.Stretch = FStretch;
    target.Proportional = FProportional;
    target.Background = PixelOf(FColor);
    return target;
}

void TCustomTransitionPlayer::CalcRects() {
    const TRect client = ClientRect();
    FPlacedClient = client;
    TPlacementInput in;
    in.ClientWidth = client.Right;
    in.ClientHeight = client.Bottom;
    in.FrameWidth = DeviceFrameWidth();
    in.SourceWidth = int32_t(FSourceRect.Width());
    in.SourceHeight = int32_t(FSourceRect.Height());
    in.Proportional = FProportional;
    in.Stretch = FStretch;
    in.Center = FCenter;
    FPlacementRect = CalcPlacement(in);
    if (FFromBackground && FCompositor.Running()) RenderBackground();
}

void TCustomTransitionPlayer::RenderBackground() {
    const TRect place = FPlacementRect;
    Bitmap32 under(int32_t(place.Width()), int32_t(place.Height()));
    // The part of the background that lies under the placement.
    under.Surface().SetOrigin(TPoint{-place.Left, -place.Top});
    PaintBackground(under, ClientRect());
    under.Surface().SetOrigin(TPoint{});
    if (!under.Empty()) {
        // Made here and handed over, so that a frame being composed meanwhile keeps the old frame
        // it started from and this thread does not wait for it.
        if (const std::optional<Pixel> plain = PlainPixel(under)) {
            // A background of one colour scaled onto the old frame is that colour everywhere.
            FCompositor.SetBackground(*plain);
        } else {
            const int32_t W = int32_t(FSourceRect.Width()), H = int32_t(FSourceRect.Height());
            auto oldFrame = std::make_shared<Bitmap32>(W, H);
            StretchBlt(*oldFrame, 0, 0, W, H, under, 0, 0, under.Width(), under.Height());
            FCompositor.SetBackground(std::move(oldFrame));
        }
    }
    RecomposeIfManual();
}

void TCustomTransitionPlayer::RecomposeIfManual() {
    // While a transition is being prepared there is no frame to compose yet.
    if (!FBusy || !FManual || FStopping || FPreparing) return;
    {
        std::lock_guard lock(FFrameLock);
        UpdateFrame();
    }
    UpdateDevice(FPlacementRect);
}

void TCustomTransitionPlayer::UpdateFrame() {
    TFrameHandlers handlers;
    if (OnBeforeNewFrame)
        handlers.BeforeNewFrame = [this](Bitmap32& picture, Bitmap32& frame) {
            DoBeforeNewFrame(picture, frame);
        };
    if (OnCustomDraw)
        handlers.CustomDraw = [this](Bitmap32& picture, Bitmap32& frame) {
            DoCustomDraw(picture, frame);
        };
    if (OnAfterNewFrame)
        handlers.AfterNewFrame = [this](Bitmap32& picture, Bitmap32& frame) {
            DoAfterNewFrame(picture, frame);
        };
    // The style is read once: the frame is wholly of one effect, whenever the style changes.
    FCompositor.Compose(FStyle, FProgress, handlers);
}

void TCustomTransitionPlayer::PaintFrame(Bitmap32& canvas) {
    const Bitmap32& frame = FCompositor.Frame();
    if (frame.Empty()) {
        PaintBackground(canvas, ClientRect());
        return;
    }
    const TRect place = FPlacementRect;
    if (RectVisible(canvas, place)) {
        std::lock_guard lock(frame.Surface().Lock());
        canvas.Surface().SetStretchMode(COLORONCOLOR);
        if (const std::optional<Pixel> plain = FCompositor.FramePlain())
            FillRect(canvas, place, *plain);
        else
            StretchBlt(canvas, place.Left, place.Top, int32_t(place.Width()),
                       int32_t(place.Height()), frame, FSourceRect.Left, FSourceRect.Top,
                       int32_t(FSourceRect.Width()), int32_t(FSourceRect.Height()));
    }
    TRect outline = place;
    const int32_t frameWidth = DeviceFrameWidth();
    if (frameWidth != 0) {
        outline = TRect{place.Left - frameWidth, place.Top - frameWidth, place.Right + frameWidth,
                        place.Bottom + frameWidth};
        if (RectVisible(canvas, outline))
            FrameRectInside(canvas, outline, frameWidth, PixelOf(FFrameColor));
    }
    SavedClipState saved(canvas);
    ExcludeClipRect(canvas, outline.Left, outline.Top, outline.Right, outline.Bottom);
    PaintBackground(canvas, ClientRect());
}

void TCustomTransitionPlayer::PaintBackground(Bitmap32& canvas, const TRect& rect) {
    if (!RectVisible(canvas, rect)) return;
    const TGraphic* graphic = FBgPicture.Graphic();
    const TBackgroundMode mode = graphic && !graphic->Empty() ? FBgMode : bmNone;
    const Pixel color = PixelOf(FColor);
    TPicture::ChangeSuspension quiet(FBgPicture);
    switch (mode) {
        case bmTiled:
            DrawTiled(canvas, rect, *graphic);
            break;
        case bmStretched:
            graphic->Draw(canvas, rect);
            break;
        case bmCentered: {
            const int32_t w = graphic->Width(), h = graphic->Height();
            const int32_t x = int32_t((rect.Width() - w) / 2), y = int32_t((rect.Height() - h) / 2);
            const TRect area{x, y, x + w, y + h};
            graphic->Draw(canvas, area);
            SavedClipState saved(canvas);
            ExcludeClipRect(canvas, area.Left, area.Top, area.Right, area.Bottom);
            FillRect(canvas, rect, color);
            break;
        }
        case bmNone:
            FillRect(canvas, rect, color);
            break;
    }
}

void TCustomTransitionPlayer::paintEvent(QPaintEvent* event) {
    if (FPainting) return;
    FPainting = true;
    struct TPaintingMark {
        bool& Mark;
        ~TPaintingMark() { Mark = false; }
    } mark{FPainting};

    const double ratio = Ratio();
    const TRect client = ClientRect();
    if (client != FPlacedClient) CalcRects();
    if (FPaintBuffer.Width() != client.Right || FPaintBuffer.Height() != client.Bottom)
        FPaintBuffer = Bitmap32(client.Right, client.Bottom, 0, Bitmap32::RowOrder::TopDown);
    const TRect area = Intersect(DeviceRect(event->rect(), ratio), client);
    if (area.IsEmpty()) return;
    // A frame of a large picture takes a while to compose; rather than wait for it, the window
    // keeps what it shows there until the repaint that follows the frame.
    const Bitmap32& frame = FCompositor.Frame();
    std::unique_lock frameLock(frame.Surface().Lock(), std::try_to_lock);
    if (!frameLock.owns_lock()) {
        FMissedPaint += event->region();
        return;
    }

    const TRect place = FPlacementRect;
    if (!frame.Empty() && Intersect(area, place) == area) {
        // The repaint the frame loop asks for after each frame: only the frame, scaled; straight
        // into the window's own pixels where they can be reached.
        const std::optional<Pixel> plain = FCompositor.FramePlain();
        if (!plain && PaintFrameDirectly(area)) return;
        FPaintBuffer.Surface().SetStretchMode(COLORONCOLOR);
        if (plain)
            FillRect(FPaintBuffer, area, *plain);
        else
            ScaleOpaque(FPaintBuffer, place, frame, area);
    } else {
        std::vector<TRect> rects;
        for (const QRect& r : event->region()) rects.push_back(DeviceRect(r, ratio));
        const Region clip = Region::FromRects(rects);
        {
            ClipSelection selection(FPaintBuffer, clip);
            PaintFrame(FPaintBuffer);
        }
        MakeOpaque(FPaintBuffer, area);
    }
    QImage image(reinterpret_cast<const uchar*>(FPaintBuffer.Bits()), FPaintBuffer.Width(),
                 FPaintBuffer.Height(), qsizetype(FPaintBuffer.Width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    if (ratio == 1) {
        painter.drawImage(ToQRect(area).topLeft(), image, ToQRect(area));
    } else {
        // The buffer's pixels are the screen's: drawn at the ratio, one buffer pixel lands on
        // one device pixel.
        image.setDevicePixelRatio(ratio);
        const QRectF source(area.Left, area.Top, double(area.Width()), double(area.Height()));
        painter.drawImage(QRectF(source.topLeft() / ratio, source.size() / ratio), image, source);
    }
}

bool TCustomTransitionPlayer::PaintFrameDirectly(const TRect& area) {
    QPainter painter(this);
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    // Our pixels as they are, made opaque: what the backing store of a window holds.
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (image->bytesPerLine() % qsizetype(sizeof(Pixel)) != 0) return false;
    // The control's device pixels must map onto the image's one to one, at a whole offset.
    const QTransform transform = painter.deviceTransform();
    const double ratio = Ratio();
    if (transform.type() > QTransform::TxScale || std::abs(transform.m11() - ratio) > 1e-9 ||
        std::abs(transform.m22() - ratio) > 1e-9)
        return false;
    const double dx = transform.dx(), dy = transform.dy();
    if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
    const QPoint offset{int(dx), int(dy)};
    const ptrdiff_t stride = image->bytesPerLine() / ptrdiff_t(sizeof(Pixel));
    // The image's pixels in the control's device coordinates.
    const TRect inImage = Intersect(TRect{-offset.x(), -offset.y(), image->width() - offset.x(),
                                          image->height() - offset.y()},
                                    ClientRect());
    if (inImage.IsEmpty()) return true;
    Pixel* origin = reinterpret_cast<Pixel*>(image->bits()) + ptrdiff_t(offset.y()) * stride +
                    offset.x();
    // Only what the window lets this paint reach (the system clip, in the image's pixels).
    const QRegion reach =
        engine->systemClip().isEmpty() ? QRegion(image->rect()) : engine->systemClip();
    const TRect place = FPlacementRect;
    for (const QRect& r : reach) {
        const TRect part = Intersect(Intersect(ToTRect(r.translated(-offset)), area), inImage);
        if (part.IsEmpty()) continue;
        // Rows from the part's top left corner, so that no pointer leaves the image.
        const TPixelRows rows{origin + ptrdiff_t(part.Top) * stride + part.Left, stride,
                              int32_t(part.Width()), int32_t(part.Height())};
        ScaleOpaque(rows,
                    TRect{place.Left - part.Left, place.Top - part.Top, place.Right - part.Left,
                          place.Bottom - part.Top},
                    FCompositor.Frame(),
                    TRect{0, 0, int32_t(part.Width()), int32_t(part.Height())});
    }
    return true;
}

bool TCustomTransitionPlayer::event(QEvent* event) {
    // Moved to a screen of another pixel ratio: the client area has another size in device
    // pixels.
    if (event->type() == QEvent::ScreenChangeInternal) {
        CalcRects();
        update();
    }
    return QWidget::event(event);
}

void TCustomTransitionPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CalcRects();
    if (!FCompositor.Frame().Empty()) update();
}

}  // namespace corvane
