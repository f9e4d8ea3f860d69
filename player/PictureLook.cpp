#include "player/PictureLook.h"

#include "player/FittedPicture.h"
#include "player/PictureCaption.h"
#include "player/PictureFill.h"

namespace corvane {

std::unique_ptr<TGraphic> ApplyLook(std::unique_ptr<TGraphic> graphic, const TFitTarget& target,
                                    const TPictureLook& look) {
    if (look.Plain()) return FitGraphic(std::move(graphic), target);
    const TRect place = FittedRect(target, graphic->Width(), graphic->Height());
    Bitmap32 picture = FittedBitmap(*graphic, target);
    if (picture.Empty()) return FitGraphic(std::move(graphic), target);
    const std::optional<TPhotoDate> taken = graphic->DateTaken();
    graphic.reset();  // its pixels are not needed any more

    const int32_t width = target.ClientWidth, height = target.ClientHeight;
    const bool fill = look.Fill && NeedsFill(place, target.FrameWidth, width, height);
    // The fill is made from the picture before the caption is drawn into it.
    Bitmap32 cover = fill ? BlurredCover(picture, width, height) : Bitmap32();
    if (look.Caption != 0) {
        // The part of the picture the window shows, in the picture's own coordinates.
        const TRect seen = Intersect(place, TRect{0, 0, width, height});
        DrawCaption(picture,
                    TRect{seen.Left - place.Left, seen.Top - place.Top, seen.Right - place.Left,
                          seen.Bottom - place.Top},
                    CaptionLines(look.Caption, taken, look.Name, look.Locale), look.Font, height);
    }
    // With the fill the player gets the whole window; a picture that covers it exactly is that
    // already, one that covers it otherwise (larger than the window, or with its border) is cut
    // to it.
    const bool whole = place == TRect{0, 0, width, height};
    if (look.Fill && (fill || !whole)) {
        if (!fill) cover = Bitmap32(width, height, target.Background);
        picture = ComposeFill(std::move(cover), picture, place, target.FrameWidth, look.FrameColor);
    }
    return std::make_unique<TFittedPicture>(std::move(picture));
}

}  // namespace corvane
