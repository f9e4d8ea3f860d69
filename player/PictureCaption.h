#pragma once
// The caption the show draws into a picture: the day the photo was taken, its file name, or both
// (the date above the name), in the lower left corner of the picture's visible part, in the
// desktop's font at about CaptionShare of the window's height, white with a soft dark shadow so
// that it reads on any photo. The date is written as the user's locale writes a long date,
// without the weekday ("13 December 2026"). Lines too long for the picture are shortened with an
// ellipsis (a name in its middle, so that the file's own name stays).
//
// Qt paints into images on any thread: the caption is drawn on the picture loader's thread, into
// an image of the caption's own area, which then replaces that area of the picture; nothing
// outside it changes. The font is the one the main thread read from the desktop.

#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

#include "imaging/PhotoDate.h"
#include "platform/raster/Bitmap32.h"

namespace corvane {

// What the caption shows, as the settings' values 0 to 3 say: a bit for each part.
inline constexpr int CaptionDate = 1;
inline constexpr int CaptionName = 2;

// The text's height as a share of the window's height.
inline constexpr double CaptionShare = 0.025;

// The locale's long date format without its weekday.
QString LongDateFormat(const QLocale& locale);
// The date written in that format.
QString LongDate(const TPhotoDate& date, const QLocale& locale);

// The caption's lines: the date, where asked for and known; then the name, where asked for and
// not empty.
QStringList CaptionLines(int caption, const std::optional<TPhotoDate>& date, const QString& name,
                         const QLocale& locale);

// The text's size in pixels in a window of that height.
int CaptionPixelSize(int32_t windowHeight);

// Draws the lines into the lower left corner of `area` of the picture (the part of it the window
// shows), at the size for a window windowHeight pixels high. Draws nothing when the lines are
// empty or the area is too small to hold a line.
void DrawCaption(Bitmap32& picture, const TRect& area, const QStringList& lines, const QFont& font,
                 int32_t windowHeight);

}  // namespace corvane
