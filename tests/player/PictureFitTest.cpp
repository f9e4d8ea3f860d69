// Fitting pictures to their window before they are shown: what is fitted (the picture over the
// player's colour), the size it gets (exactly its placement, which places it again at its own
// size), and JPEG decoding at a reduced scale, orientations included.

#include <gtest/gtest.h>

#include "imaging/JPEGImage.h"
#include "imaging/JpegCodec.h"
#include "imaging/ResampleBitmap.h"
#include "imaging/formats/PNGGraphic.h"
#include "player/FittedPicture.h"
#include "player/PictureFit.h"
#include "tests/imaging/formats/PhotoFixtures.h"
#include "tests/imaging/formats/PhotoTesting.h"

namespace corvane {
namespace {

using testing::EncodeJpegWithExif;
using testing::LoadAs;

TEST(PictureFit, TransparentPartsShowTheBackground) {
    const Bitmap32 image(2, 1, 0x00FF0000);
    const Pixel background = 0x0000FF00;
    const auto opaque = LoadAs<TPNGGraphic>(testing::EncodePng(image, {255, 255}));
    const auto seeThrough = LoadAs<TPNGGraphic>(testing::EncodePng(image, {255, 0}));

    const Bitmap32 plain = PictureBitmap(*opaque, background);
    EXPECT_EQ(plain.GetPixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(plain.GetPixel(1, 0), 0x00FF0000u);
    const Bitmap32 drawn = PictureBitmap(*seeThrough, background);
    EXPECT_EQ(drawn.GetPixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(drawn.GetPixel(1, 0), background);
    // Fitted, the see-through half still shows the background.
    const Bitmap32 fitted = ResampledPicture(*seeThrough, 40, 10, background);
    EXPECT_EQ(fitted.GetPixel(39, 5), background);
    EXPECT_EQ(fitted.GetPixel(0, 5), 0x00FF0000u);
}

TEST(PictureFit, TheStrongestReductionThatStillCoversThePlacement) {
    struct TCase {
        int32_t Width, Height, MinWidth, MinHeight;
        int Expected;
    };
    const TCase cases[] = {
        {6000, 4000, 1620, 1080, 2},  // a 24-megapixel photo on a 1920 x 1080 screen
        {6000, 4000, 3240, 2160, 1},  // the same on a 4K screen
        {6000, 4000, 750, 500, 8},    // exactly an eighth
        {6000, 4000, 751, 500, 4},    // a pixel more than an eighth
        {6001, 4001, 751, 501, 8},    // libjpeg rounds a reduced size up
        {4000, 3000, 1000, 750, 4},
        {4000, 3000, 1001, 750, 2},
        {1920, 1080, 1920, 1080, 1},  // no reduction for a picture of the placement's size
        {640, 480, 1620, 1080, 1},    // nor for one that is enlarged
    };
    for (const TCase& c : cases)
        EXPECT_EQ(JpegScaleDenominator(c.Width, c.Height, c.MinWidth, c.MinHeight), c.Expected)
            << c.Width << "x" << c.Height << " to " << c.MinWidth << "x" << c.MinHeight;
}

// A stored picture whose top left quarter is white and the rest dark, so that the corner tells
// where the picture's top left went.
Bitmap32 CornerPicture(int32_t w, int32_t h) {
    Bitmap32 b(w, h, MakePixel(20, 30, 40));
    for (int32_t y = 0; y < h / 2; ++y)
        for (int32_t x = 0; x < w / 2; ++x) b.SetPixel(x, y, MakePixel(255, 255, 255));
    return b;
}

TEST(PictureFit, JpegPicturesDecodeReducedAsTheirUprightSizeAllows) {
    // Stored 640 x 200; orientation 6 turns it to 200 x 640.
    const Bitmap32 stored = CornerPicture(640, 200);
    struct TCase {
        int Orientation;
        int32_t MinWidth, MinHeight;
        int32_t Width, Height;  // what the reduced decoding gives, upright
    };
    const TCase cases[] = {
        {1, 150, 40, 160, 50},    // stored 640 x 200 at a quarter
        {1, 100, 300, 640, 200},  // taller than the picture: no reduction
        {6, 100, 300, 100, 320},  // upright 200 x 640: the stored picture at a half
        {6, 25, 80, 25, 80},      // at an eighth
        {8, 50, 161, 100, 320},   // 161 rows need more than a quarter
        {3, 80, 25, 80, 25},      // turned half round: the sides stay
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.Orientation) + " for " +
                     std::to_string(c.MinWidth) + "x" + std::to_string(c.MinHeight));
        const auto jpeg = LoadAs<TJPEGImage>(EncodeJpegWithExif(stored, c.Orientation));
        const std::shared_ptr<const Bitmap32> reduced = jpeg->ReducedImage(c.MinWidth, c.MinHeight);
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->Width(), c.Width);
        EXPECT_EQ(reduced->Height(), c.Height);
        // Upright like the picture decoded at its own size: the same corner is white.
        const Bitmap32 full = jpeg->DecodedImage();
        const bool fullWhite = PixelRed(full.GetPixel(2, 2)) > 200;
        EXPECT_EQ(PixelRed(reduced->GetPixel(1, 1)) > 200, fullWhite);
        EXPECT_EQ(PixelRed(reduced->GetPixel(reduced->Width() - 2, reduced->Height() - 2)) > 200,
                  PixelRed(full.GetPixel(full.Width() - 3, full.Height() - 3)) > 200);
    }
}

TEST(PictureFit, AnUprightJpegIsResampledAsItsRowsAreDecoded) {
    // Read row by row (never whole), the fitted pixels are those of the reduced picture resampled
    // whole; shrunk (at a half) and enlarged (at its own size).
    const Bitmap32 stored = CornerPicture(640, 200);
    for (const auto& [w, h] : {std::pair{300, 90}, std::pair{900, 300}}) {
        const auto streamed = LoadAs<TJPEGImage>(EncodeJpegWithExif(stored, 1));
        ASSERT_TRUE(streamed->ReducedRows(w, h));
        const Bitmap32 fitted = ResampledPicture(*streamed, w, h, 0);
        EXPECT_FALSE(streamed->Decoded());
        const auto whole = LoadAs<TJPEGImage>(EncodeJpegWithExif(stored, 1));
        Bitmap32 expected;
        ResampleBitmap(w, h, *whole->ReducedImage(w, h), expected);
        ASSERT_EQ(fitted.Width(), w);
        int differ = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) differ += fitted.GetPixel(x, y) != expected.GetPixel(x, y);
        EXPECT_EQ(differ, 0) << w << "x" << h;
    }
    // A turned picture is turned whole first.
    const auto turned = LoadAs<TJPEGImage>(EncodeJpegWithExif(stored, 6));
    EXPECT_FALSE(turned->ReducedRows(100, 300));
}

TEST(PictureFit, APictureGetsExactlyItsPlacementAndIsPlacedAtItsOwnSizeThen) {
    struct TCase {
        int32_t Width, Height;
        TFitTarget Target;
        int32_t FittedWidth, FittedHeight;
    };
    auto target = [](int32_t w, int32_t h, int32_t frame, bool stretch, bool proportional) {
        TFitTarget t;
        t.ClientWidth = w;
        t.ClientHeight = h;
        t.FrameWidth = frame;
        t.Center = true;
        t.Stretch = stretch;
        t.Proportional = proportional;
        return t;
    };
    const TCase cases[] = {
        {600, 400, target(192, 108, 0, true, true), 162, 108},   // height governs
        {400, 100, target(192, 108, 0, true, true), 192, 48},    // width governs
        {90, 60, target(192, 108, 0, true, true), 162, 108},     // enlarged to fit
        {90, 60, target(192, 108, 0, false, true), 90, 60},      // kept: it fits
        {600, 400, target(192, 108, 5, true, true), 147, 98},    // inside the border
        {600, 400, target(192, 108, 0, true, false), 192, 108},  // stretched
        {333, 777, target(128, 80, 3, true, true), 32, 74},      // portrait
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        const TRect place = FittedRect(c.Target, c.Width, c.Height);
        EXPECT_EQ(place.Width(), c.FittedWidth);
        EXPECT_EQ(place.Height(), c.FittedHeight);
        // The fitted picture is placed at its own size, in the same place.
        const TRect again = FittedRect(c.Target, c.FittedWidth, c.FittedHeight);
        EXPECT_EQ(again, place);

        auto bitmap = std::make_unique<TFittedPicture>(CornerPicture(c.Width, c.Height));
        const TGraphic* original = bitmap.get();
        const std::unique_ptr<TGraphic> fitted = FitGraphic(std::move(bitmap), c.Target);
        EXPECT_EQ(fitted->Width(), c.FittedWidth);
        EXPECT_EQ(fitted->Height(), c.FittedHeight);
        // A picture that keeps its size comes back as it is.
        EXPECT_EQ(fitted.get() == original,
                  c.FittedWidth == c.Width && c.FittedHeight == c.Height);
        ASSERT_TRUE(fitted->OwnSizeImage());
    }
}

}  // namespace
}  // namespace corvane
