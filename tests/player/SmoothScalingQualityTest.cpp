// What a large picture looks like on the screen: a zone plate of 6000 x 4000 pixels (rings whose
// frequency grows from nothing at the centre to the picture's limit at its corners) shown on a
// 1920 x 1080 window. Fitted to its place with the filter, it matches ImageMagick's Lanczos resize
// of the same picture (an outside reference); shown at its own size and scaled by dropping pixels
// as the frame is painted, it does not: the rings beyond what the screen can show alias into
// false patterns.
//
// Two measures, over the placement (1620 x 1080), all three channels:
// - the peak signal-to-noise ratio against the reference, 10 log10(255^2 / mean squared
//   difference) in decibels. The filter lays its grid corner to corner (target pixel i looks at
//   source position i * 5999 / 1619) where ImageMagick lays it centre to centre, which shifts the
//   two by up to a third of a pixel near the edges; on rings close to the screen's limit that
//   alone costs some 28 dB, so the bound is set below that, far above what dropped pixels give;
// - the alias left where the rings are finer than the screen can show (more than 1.5 times its
//   limit): there a filtered picture is an even grey, and the standard deviation of the shown
//   values measures the false pattern.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "player/FittedPicture.h"
#include "player/PictureFit.h"
#include "player/PlayerFixtures.h"
#include "player/TransitionPlayer.h"
#include "tests/imaging/ImagingFixtures.h"

namespace corvane {
namespace {

constexpr int32_t PictureWidth = 6000, PictureHeight = 4000;

Bitmap32 ZonePlate() {
    Bitmap32 plate(PictureWidth, PictureHeight);
    const double cx = PictureWidth / 2.0, cy = PictureHeight / 2.0;
    const double reach = std::hypot(cx, cy);
    for (int32_t y = 0; y < PictureHeight; ++y) {
        Pixel* row = plate.Scanline(y);
        for (int32_t x = 0; x < PictureWidth; ++x) {
            // The phase grows with the square of the distance: the local frequency is
            // r / (2 reach) cycles per pixel, half a cycle (the limit) at the corners.
            const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            const auto v = uint8_t(std::lround(127.5 + 127.5 * std::cos(std::numbers::pi * r2 / (2 * reach))));
            row[x] = MakePixel(v, v, v);
        }
    }
    return plate;
}

void WritePpm(const Bitmap32& image, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << image.Width() << " " << image.Height() << "\n255\n";
    std::string row(size_t(image.Width()) * 3, '\0');
    for (int32_t y = 0; y < image.Height(); ++y) {
        const Pixel* in = image.Scanline(y);
        for (int32_t x = 0; x < image.Width(); ++x) {
            row[size_t(x) * 3] = char(PixelRed(in[x]));
            row[size_t(x) * 3 + 1] = char(PixelGreen(in[x]));
            row[size_t(x) * 3 + 2] = char(PixelBlue(in[x]));
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
}

// The picture ImageMagick makes of the file at width x height with its Lanczos filter; empty if
// it cannot.
QImage OutsideLanczos(const std::string& file, int width, int height) {
    const std::string result = file + ".reference.ppm";
    const std::string command = "convert '" + file + "' -filter Lanczos -resize " +
                                std::to_string(width) + "x" + std::to_string(height) +
                                "! -depth 8 '" + result + "' 2>&1";
    if (std::system(command.c_str()) != 0) return QImage();
    return QImage(QString::fromStdString(result)).convertToFormat(QImage::Format_RGB32);
}

double Psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16}) {
                const double d = double((pa[x] >> shift) & 0xFF) - double((pb[x] >> shift) & 0xFF);
                sum += d * d;
            }
    }
    const double mean = sum / (3.0 * a.width() * a.height());
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// The standard deviation of the values shown where the plate's rings are finer than 1.5 times
// the screen's limit (a target pixel there stands on a source position whose local frequency,
// r / (2 reach) cycles per source pixel, exceeds 1.5 * 0.5 * 1620 / 6000).
double AliasDeviation(const QImage& shown) {
    const double scale = double(PictureWidth) / shown.width();
    const double cx = PictureWidth / 2.0, cy = PictureHeight / 2.0;
    const double reach = std::hypot(cx, cy);
    const double limit = 1.5 * 0.5 / scale;
    double sum = 0, squares = 0, count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const double r = std::hypot((x + 0.5) * scale - cx, (y + 0.5) * scale - cy);
            if (r / (2 * reach) <= limit) continue;
            const double v = qGreen(row[x]);
            sum += v;
            squares += v * v;
            ++count;
        }
    }
    const double mean = sum / count;
    return std::sqrt(squares / count - mean * mean);
}

// What a 1920 x 1080 player shows of the picture, within its placement.
QImage Shown(std::unique_ptr<TGraphic> graphic, TTransitionPlayer& player) {
    TPicture picture;
    picture.SetGraphic(std::move(graphic));
    player.SetPicture(picture);
    player.Execute();
    EXPECT_TRUE(test::WaitUntil([&] { return !player.Busy(); }));
    const TRect place = player.PlacementRect();
    return player.grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(int(place.Left), int(place.Top), int(place.Width()), int(place.Height()));
}

TEST(SmoothScaling, AFinePatternOnTheScreenMatchesAnOutsideLanczosResize) {
    const testing::TempDir folder;
    const std::string file = (folder.Path() / "zone.ppm").string();
    const Bitmap32 plate = ZonePlate();
    WritePpm(plate, file);

    TTransitionPlayer player;
    player.resize(1920, 1080);
    player.SetCenter(true);
    player.SetStretch(true);
    player.SetProportional(true);
    player.SetColor(clBlack);
    player.SetStep(100);
    player.show();
    const TRect place = FittedRect(player.FitTarget(), PictureWidth, PictureHeight);
    ASSERT_EQ(place.Width(), 1620);
    ASSERT_EQ(place.Height(), 1080);

    const QImage reference = OutsideLanczos(file, 1620, 1080);
    ASSERT_FALSE(reference.isNull()) << "ImageMagick's convert did not resize the pattern";

    const QImage smooth =
        Shown(FitGraphic(std::make_unique<TFittedPicture>(plate), player.FitTarget()), player);
    const QImage dropped = Shown(std::make_unique<TFittedPicture>(plate), player);
    const double smoothPsnr = Psnr(smooth, reference);
    const double droppedPsnr = Psnr(dropped, reference);
    const double smoothAlias = AliasDeviation(smooth);
    const double droppedAlias = AliasDeviation(dropped);
    std::printf("Against ImageMagick's Lanczos: fitted %.1f dB, pixels dropped %.1f dB\n",
                smoothPsnr, droppedPsnr);
    std::printf("Alias beyond the screen's limit (standard deviation): fitted %.1f, pixels "
                "dropped %.1f, ImageMagick %.1f\n",
                smoothAlias, droppedAlias, AliasDeviation(reference));
    EXPECT_GE(smoothPsnr, 25.0);
    EXPECT_LE(droppedPsnr, 15.0);
    EXPECT_LE(smoothAlias, 5.0);
    EXPECT_GE(droppedAlias, 50.0);
}

}  // namespace
}  // namespace corvane
