// What the show makes of a picture beyond fitting it: the blurred, darkened fill around a picture
// that does not cover its window (the picture itself exact in its place, the border in its
// colour), and the caption with the date the photo was taken and its name, drawn into the
// picture's lower left corner and nowhere else, the date as the user's locale writes it.

#include <gtest/gtest.h>

#include <QDate>
#include <QFontDatabase>

#include <cmath>
#include <cstdlib>

#include "imaging/Bitmap.h"
#include "imaging/JPEGImage.h"
#include "player/FittedPicture.h"
#include "player/PictureCaption.h"
#include "player/PictureFill.h"
#include "player/PictureLook.h"
#include "tests/imaging/formats/PhotoFixtures.h"
#include "tests/imaging/formats/PhotoTesting.h"
#include "tools/samples/Patterns.h"

namespace corvane {
namespace {

using testing::LoadAs;

std::unique_ptr<TGraphic> GraphicOf(const Bitmap32& pixels) {
    auto graphic = std::make_unique<TBitmap>();
    graphic->SetImage(pixels);
    return graphic;
}

// A landscape window, centred, the aspect ratio kept, pictures stretched to fit.
TFitTarget Window(int32_t width = 320, int32_t height = 180, int32_t frameWidth = 0) {
    TFitTarget target;
    target.ClientWidth = width;
    target.ClientHeight = height;
    target.FrameWidth = frameWidth;
    target.Center = target.Stretch = target.Proportional = true;
    target.Background = 0x00FF00FF;  // a colour no test picture has
    return target;
}

TPictureLook FillLook(Pixel frameColor = 0x00FF0000) {
    TPictureLook look;
    look.Fill = true;
    look.FrameColor = frameColor;
    return look;
}

Bitmap32 PixelsOf(const TGraphic& graphic) {
    return PictureBitmap(graphic, 0);
}

bool Same(const Bitmap32& a, const Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

double Luma(Pixel p) {
    return 0.299 * PixelRed(p) + 0.587 * PixelGreen(p) + 0.114 * PixelBlue(p);
}

// What of a picture is fine detail: the mean difference of each 4 x 4 block's brightness from
// the mean of its four neighbouring blocks, over the blocks that lie wholly where `counts` says.
// (Blocks, so that the fill's ordered dither, which evens out over 4 x 4 pixels, does not count.)
template <typename Counts>
double DetailEnergy(const Bitmap32& b, Counts counts) {
    const int32_t w = b.Width() / 4, h = b.Height() / 4;
    std::vector<double> block(size_t(w) * size_t(h));
    std::vector<bool> kept(block.size(), true);
    for (int32_t y = 0; y < h * 4; ++y)
        for (int32_t x = 0; x < w * 4; ++x) {
            const size_t at = size_t(y / 4) * size_t(w) + size_t(x / 4);
            block[at] += Luma(b.GetPixel(x, y)) / 16;
            if (!counts(x, y)) kept[at] = false;
        }
    double sum = 0;
    int64_t n = 0;
    auto at = [&](int32_t x, int32_t y) { return size_t(y) * size_t(w) + size_t(x); };
    for (int32_t y = 1; y + 1 < h; ++y)
        for (int32_t x = 1; x + 1 < w; ++x) {
            if (!kept[at(x, y)] || !kept[at(x - 1, y)] || !kept[at(x + 1, y)] ||
                !kept[at(x, y - 1)] || !kept[at(x, y + 1)])
                continue;
            const double around = (block[at(x - 1, y)] + block[at(x + 1, y)] +
                                   block[at(x, y - 1)] + block[at(x, y + 1)]) /
                                  4;
            sum += std::abs(block[at(x, y)] - around);
            ++n;
        }
    return n ? sum / double(n) : 0;
}

bool Inside(const TRect& r, int32_t x, int32_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// A portrait photo: soft shapes, texture and grain, as a camera's picture has.
Bitmap32 PortraitPhoto() {
    return MakePhotoLike(2, 300, 400);
}

TEST(PictureLook, AroundAPortraitPhotoTheWindowHoldsItsBlurredDarkenedCopy) {
    const Bitmap32 photo = PortraitPhoto();
    const TFitTarget target = Window();
    const TRect place = FittedRect(target, photo.Width(), photo.Height());
    ASSERT_EQ(place, (TRect{92, 0, 227, 180}));
    const Bitmap32 window = PixelsOf(*ApplyLook(GraphicOf(photo), target, FillLook()));
    ASSERT_EQ(window.Width(), 320);
    ASSERT_EQ(window.Height(), 180);

    // In its place, the picture exactly as fitting makes it.
    const Bitmap32 sharp = PixelsOf(*FitGraphic(GraphicOf(photo), target));
    bool exact = true;
    for (int32_t y = 0; y < 180; ++y)
        for (int32_t x = place.Left; x < place.Right; ++x)
            exact = exact && window.GetPixel(x, y) == sharp.GetPixel(x - place.Left, y);
    EXPECT_TRUE(exact);

    // Around it, never the background colour; far less fine detail than the photo has; about
    // 40 % of the brightness of the photo's middle part that it is made from.
    const auto outside = [&](int32_t x, int32_t y) { return !Inside(place, x, y); };
    int background = 0;
    double fillLight = 0, photoLight = 0;
    int64_t fillCount = 0, photoCount = 0;
    for (int32_t y = 0; y < 180; ++y)
        for (int32_t x = 0; x < 320; ++x)
            if (outside(x, y)) {
                background += window.GetPixel(x, y) == target.Background;
                fillLight += Luma(window.GetPixel(x, y));
                ++fillCount;
            }
    // The cover is the photo's middle 300 x 169.
    for (int32_t y = 115; y < 284; ++y)
        for (int32_t x = 0; x < 300; ++x, ++photoCount) photoLight += Luma(photo.GetPixel(x, y));
    EXPECT_EQ(background, 0);
    const double brightness = (fillLight / double(fillCount)) / (photoLight / double(photoCount));
    EXPECT_NEAR(brightness, FillBrightness, 0.08);
    const double photoDetail = DetailEnergy(sharp, [](int32_t, int32_t) { return true; });
    const double fillDetail = DetailEnergy(window, outside);
    EXPECT_GT(photoDetail, 2.0);
    EXPECT_LT(fillDetail, photoDetail * 0.05) << photoDetail;
}

TEST(PictureLook, TheBlurReachesAboutFourPercentOfTheLongerSide) {
    // Left half white, right half black: across the middle, the cover's edge rises from 10 % to
    // 90 % over about the blur's reach.
    Bitmap32 halves(400, 225, 0);
    for (int32_t y = 0; y < 225; ++y)
        for (int32_t x = 0; x < 200; ++x) halves.SetPixel(x, y, 0xFFFFFF);
    for (const auto& [w, h] : {std::pair{800, 450}, {1920, 1080}, {450, 800}}) {
        const Bitmap32 cover = BlurredCover(halves, w, h);
        ASSERT_EQ(cover.Width(), w);
        const int32_t y = h / 2;
        const double light = Luma(cover.GetPixel(0, y)), dark = Luma(cover.GetPixel(w - 1, y));
        EXPECT_NEAR(light, 255 * FillBrightness, 2);
        EXPECT_NEAR(dark, 0, 1);
        int32_t from = 0, to = 0;  // where the rise passes 10 % and 90 %
        for (int32_t x = 0; x < w; ++x) {
            const double share = (Luma(cover.GetPixel(x, y)) - dark) / (light - dark);
            if (share > 0.9) from = x;
            if (share > 0.1) to = x;
        }
        const double reach = double(to - from) / std::max(w, h);
        EXPECT_GT(reach, FillBlurReach * 0.5) << w << "x" << h;
        EXPECT_LT(reach, FillBlurReach * 1.5) << w << "x" << h;
    }
}

TEST(PictureLook, APictureThatCoversItsWindowIsShownAsWithoutTheFill) {
    // The window's own shape: the fitted picture is the window.
    const Bitmap32 landscape = MakePhotoLike(1, 640, 360);
    const TFitTarget target = Window();
    const Bitmap32 fitted = PixelsOf(*FitGraphic(GraphicOf(landscape), target));
    const Bitmap32 shown = PixelsOf(*ApplyLook(GraphicOf(landscape), target, FillLook()));
    EXPECT_EQ(shown.Width(), 320);
    EXPECT_TRUE(Same(shown, fitted));

    // Larger than a window that does not stretch: the part the window shows, nothing blurred.
    TFitTarget keep = target;
    keep.Stretch = keep.Proportional = false;
    const Bitmap32 window = PixelsOf(*ApplyLook(GraphicOf(landscape), keep, FillLook()));
    ASSERT_EQ(window.Width(), 320);
    ASSERT_EQ(window.Height(), 180);
    EXPECT_EQ(window.GetPixel(0, 0), landscape.GetPixel(160, 90));
    EXPECT_EQ(window.GetPixel(319, 179), landscape.GetPixel(479, 269));
}

TEST(PictureLook, TheBorderGoesAroundThePictureOverTheFill) {
    const Bitmap32 photo = PortraitPhoto();
    const TFitTarget target = Window(320, 180, 4);
    const TRect place = FittedRect(target, photo.Width(), photo.Height());
    const TRect outline{place.Left - 4, place.Top - 4, place.Right + 4, place.Bottom + 4};
    ASSERT_EQ(outline.Top, 0);
    ASSERT_EQ(outline.Bottom, 180);
    const Bitmap32 window = PixelsOf(*ApplyLook(GraphicOf(photo), target, FillLook(0x0000FF)));
    const Bitmap32 sharp = PixelsOf(*FitGraphic(GraphicOf(photo), target));
    int ring = 0, blue = 0, exact = 0, fill = 0;
    for (int32_t y = 0; y < 180; ++y)
        for (int32_t x = 0; x < 320; ++x) {
            const Pixel p = window.GetPixel(x, y);
            if (Inside(place, x, y)) {
                exact += p == sharp.GetPixel(x - place.Left, y - place.Top);
            } else if (Inside(outline, x, y)) {
                ++ring;
                blue += p == 0x0000FF;
            } else {
                fill += p != 0x0000FF && p != target.Background;
            }
        }
    EXPECT_EQ(blue, ring);
    EXPECT_EQ(exact, place.Width() * place.Height());
    EXPECT_EQ(fill, 320 * 180 - outline.Width() * outline.Height());
}

TEST(PictureLook, TheDateIsWrittenAsTheLocaleWritesALongDateWithoutTheWeekday) {
    const TPhotoDate day{2026, 12, 13};
    const struct {
        QLocale Locale;
        QString Text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "13 December 2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "December 13, 2026"},
        {QLocale(QLocale::German, QLocale::Germany), "13. Dezember 2026"},
        {QLocale(QLocale::French, QLocale::France), "13 décembre 2026"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2026年12月13日"},
        {QLocale::c(), "13 December 2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(LongDate(day, c.Locale), c.Text) << c.Locale.name().toStdString();

    // In no locale a weekday, and always the year.
    const QDate date(2026, 12, 13);
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString text = LongDate(day, locale);
        EXPECT_FALSE(text.contains(locale.dayName(date.dayOfWeek(), QLocale::LongFormat)))
            << locale.name().toStdString() << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(locale.toString(2026).remove(locale.groupSeparator())) ||
                    text.contains(QStringLiteral("2026")))
            << locale.name().toStdString() << ": " << text.toStdString();
    }
}

TEST(PictureLook, TheCaptionsLinesAreTheDateWhereKnownAndTheName) {
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    const TPhotoDate day{2026, 12, 13};
    const QString name = QStringLiteral("Holidays/beach.jpg");
    EXPECT_EQ(CaptionLines(0, day, name, uk), QStringList());
    EXPECT_EQ(CaptionLines(1, day, name, uk), QStringList{"13 December 2026"});
    EXPECT_EQ(CaptionLines(2, day, name, uk), QStringList{name});
    EXPECT_EQ(CaptionLines(3, day, name, uk), (QStringList{"13 December 2026", name}));
    // Without a date there is no date: never today's, never a made-up one.
    EXPECT_EQ(CaptionLines(1, std::nullopt, name, uk), QStringList());
    EXPECT_EQ(CaptionLines(3, std::nullopt, name, uk), QStringList{name});
}

// The rectangle of the pixels that differ between two bitmaps of one size; empty if none.
TRect Changed(const Bitmap32& a, const Bitmap32& b) {
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                r = TRect{std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                          std::max(r.Bottom, y + 1)};
    return r.Left == INT32_MAX ? TRect{} : r;
}

TEST(PictureLook, TheCaptionIsDrawnInThePicturesLowerLeftCornerAndNowhereElse) {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const Bitmap32 grey(400, 300, 0x808080);
    const QStringList lines{"13 December 2026", "Holidays/beach.jpg"};
    // At 2.5 % of a window 600 high: text of 15 pixels, in two lines.
    Bitmap32 captioned = grey;
    DrawCaption(captioned, grey.Bounds(), lines, font, 600);
    const TRect changed = Changed(grey, captioned);
    ASSERT_FALSE(changed.IsEmpty());
    EXPECT_LT(changed.Right, 200);
    EXPECT_GT(changed.Top, 300 - 3 * 15 - 12);
    EXPECT_GT(changed.Left, 0);
    EXPECT_LT(changed.Bottom, 300);
    // White text and a dark shadow.
    int white = 0, dark = 0;
    for (int32_t y = changed.Top; y < changed.Bottom; ++y)
        for (int32_t x = changed.Left; x < changed.Right; ++x) {
            white += captioned.GetPixel(x, y) == 0xFFFFFF;
            dark += Luma(captioned.GetPixel(x, y)) < 60;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 20);

    // Only the part the window shows counts: a picture reaching past the window's right and
    // bottom edges gets its caption above and left of them.
    Bitmap32 cut = grey;
    const TRect seen{0, 0, 300, 200};
    DrawCaption(cut, seen, lines, font, 600);
    const TRect inSeen = Changed(grey, cut);
    ASSERT_FALSE(inSeen.IsEmpty());
    EXPECT_LT(inSeen.Bottom, 200);
    EXPECT_GT(inSeen.Top, 200 - 3 * 15 - 12);

    // Too small a picture for a line: nothing.
    Bitmap32 tiny(20, 12, 0x808080);
    DrawCaption(tiny, tiny.Bounds(), lines, font, 600);
    EXPECT_TRUE(Changed(Bitmap32(20, 12, 0x808080), tiny).IsEmpty());
}

TEST(PictureLook, APhotosCaptionComesFromItsFileAndStaysOutOfTheFill) {
    const Bitmap32 photo = PortraitPhoto();
    const auto dated = [&] {
        const testing::ByteVec exif =
            testing::ExifBlockOf({std::nullopt, std::nullopt, "2026:12:13 09:30:15"}, false, true);
        return LoadAs<TJPEGImage>(testing::EncodeJpegWithExifBlock(photo, exif));
    };
    const TFitTarget target = Window(640, 360);
    TPictureLook look;
    look.Caption = CaptionDate | CaptionName;
    look.Name = "Holidays/beach.jpg";
    look.Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    look.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);

    // Captioned, only the lower left of the fitted picture differs from the picture fitted alone.
    const Bitmap32 plain = PixelsOf(*FitGraphic(dated(), target));
    const Bitmap32 captioned = PixelsOf(*ApplyLook(dated(), target, look));
    ASSERT_EQ(captioned.Width(), plain.Width());
    const TRect changed = Changed(plain, captioned);
    ASSERT_FALSE(changed.IsEmpty());
    EXPECT_LT(changed.Right, plain.Width() * 3 / 4);
    EXPECT_GT(changed.Top, plain.Height() * 3 / 4);

    // With the fill too: the fill is made from the picture without its caption.
    look.Fill = true;
    const Bitmap32 both = PixelsOf(*ApplyLook(dated(), target, look));
    TPictureLook fillOnly = look;
    fillOnly.Caption = 0;
    const Bitmap32 fillAlone = PixelsOf(*ApplyLook(dated(), target, fillOnly));
    const TRect place = FittedRect(target, photo.Width(), photo.Height());
    const TRect bothChanged = Changed(fillAlone, both);
    EXPECT_GE(bothChanged.Left, place.Left);
    EXPECT_LE(bothChanged.Right, place.Right);

    // A photo without a date, asked for the date alone, gets no caption at all.
    look = TPictureLook();
    look.Caption = CaptionDate;
    look.Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    EXPECT_TRUE(Same(PixelsOf(*ApplyLook(GraphicOf(photo), target, look)),
                     PixelsOf(*FitGraphic(GraphicOf(photo), target))));
}

}  // namespace
}  // namespace corvane
