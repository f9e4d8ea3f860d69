#pragma once
// What the show makes of a picture beyond fitting it to its window: the fill around it
// (PictureFill.h) and the caption drawn into it (PictureCaption.h). Both are made on the picture
// loader's thread right after the fitting, and both need a fitted picture, so a look that asks
// for either fits the picture whatever the smooth scaling says.
//
// With the fill, what reaches the player is the whole window: TFitTarget's FrameWidth is then
// the border the composition draws, and the player, which shows the composition over its whole
// client area, has no border of its own. A picture that leaves nothing of the window uncovered
// is shown as it is without the fill (fitted, with its caption), which then also has the
// window's size.
//
// Everything here is a value: the main thread resolves colours and reads the desktop's font and
// the user's locale before the request travels to the loader.

#include <QFont>
#include <QLocale>
#include <QString>

#include <memory>

#include "imaging/Graphic.h"
#include "player/PictureFit.h"

namespace corvane {

struct TPictureLook {
    bool Fill = false;
    Pixel FrameColor = 0;  // the border the fill's composition draws
    int Caption = 0;       // CaptionDate and CaptionName (PictureCaption.h)
    QString Name;          // the file's name as the caption shows it
    QFont Font;            // the desktop's
    QLocale Locale;        // the user's
    // Whether the look adds nothing to the fitting.
    bool Plain() const { return !Fill && Caption == 0; }
};

// The graphic fitted to the target (FitGraphic) and given the look: a TFittedPicture of the
// placement's size with the caption drawn in, or, with the fill, of the window's size.
std::unique_ptr<TGraphic> ApplyLook(std::unique_ptr<TGraphic> graphic, const TFitTarget& target,
                                    const TPictureLook& look);

}  // namespace corvane
