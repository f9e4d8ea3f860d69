// The standalone show on two monitors, run under xvfb-run with two screens of one display
// (1280x720 and 1024x768): a window on each screen, input on either ends both, and the design's
// single window when the settings ask for it; portrait photos with the fill, their caption and the
// shuffle on both.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "ProgramFixtures.h"
#include "X11Screen.h"
#include "tests/imaging/formats/PhotoFixtures.h"

namespace corvane::test {
namespace {

struct TScreens {
    TX11 First{0}, Second{1};
    TShot FirstShot() { return First.Shot(First.Root()); }
    TShot SecondShot() { return Second.Shot(Second.Root()); }
};

TEST(X11Screens, EveryScreenShowsPicturesAndInputOnEitherEndsThemAll) {
    struct {
        const char* What;
        const char* PointerAt;  // where the pointer rests when the show starts
        const char* Input;
    } cases[] = {
        {"a key, the pointer on the first screen", "--screen 0 600 300", "xdotool key space"},
        {"a click on the second screen", "--screen 1 500 300", "xdotool click 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSandbox sandbox;
        ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
        TScreens screens;
        ASSERT_EQ(Shell(std::string("xdotool mousemove ") + c.PointerAt), 0);
        auto run = sandbox.Start({"/S"});
        TShot first, second;
        EXPECT_TRUE(Eventually([&] {
            first = screens.FirstShot();
            second = screens.SecondShot();
            return first.FilledWithAPicture() && second.FilledWithAPicture();
        })) << run->Errors();
        EXPECT_EQ(std::make_pair(first.Width, second.Width), std::make_pair(1280, 1024));
        KeepArtefact(first, "screens-first.png");
        KeepArtefact(second, "screens-second.png");
        ASSERT_TRUE(run->Running()) << run->Errors();

        EXPECT_EQ(Shell(c.Input), 0);
        EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
        EXPECT_TRUE(WrittenByTheProgram(sandbox));
    }
}

// A portrait photo of one colour with a little grain, dated by its EXIF block.
void WriteTintedPhoto(const std::filesystem::path& file, Pixel colour) {
    Bitmap32 photo(600, 800);
    for (int32_t y = 0; y < 800; ++y)
        for (int32_t x = 0; x < 600; ++x)
            photo.SetPixel(x, y, colour + uint32_t((x * 7 + y * 13) % 9) * 0x010101);
    const testing::ByteVec exif = testing::ExifBlockOf(
        {std::nullopt, std::nullopt, "2026:12:13 09:30:15"}, false, true);
    const testing::ByteVec jpeg = testing::EncodeJpegWithExifBlock(photo, exif);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
}

// Which photo the screen shows in its middle: 'r' (reddish), 'b' (bluish), '?' neither.
char PhotoIn(const TShot& shot) {
    const uint32_t p = shot.At(shot.Width / 2, shot.Height / 3);
    const int r = int(p >> 16 & 0xFF), b = int(p & 0xFF);
    return r > b + 60 ? 'r' : b > r + 60 ? 'b' : '?';
}

TEST(X11Screens, EveryScreenShowsItsOwnPortraitPhotoWithTheFillAndItsCaption) {
    TSandbox sandbox;
    ASSERT_TRUE(
        InstallQuickShow(sandbox, 300, "[Linux]\nFill=1\nCaption=1\nShuffle=1\n"))
        << sandbox.InstallOutput();
    // The two photos alone, in place of the installed samples.
    std::filesystem::remove_all(sandbox.Pics());
    std::filesystem::create_directories(sandbox.Pics());
    WriteTintedPhoto(sandbox.Pics() / "red.jpg", 0xC03C30);
    WriteTintedPhoto(sandbox.Pics() / "blue.jpg", 0x3040C0);
    TScreens screens;
    auto run = sandbox.Start({"/S"});
    // Two photos, two screens, one shuffled deck: the screens never show the same photo. Looked
    // at between transitions (two shots alike), a few times over.
    int looks = 0;
    TShot first, second;
    EXPECT_TRUE(Eventually(
        [&] {
            const TShot a = screens.FirstShot(), b = screens.SecondShot();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            first = screens.FirstShot();
            second = screens.SecondShot();
            if (a.Pixels != first.Pixels || b.Pixels != second.Pixels) return false;
            if (PhotoIn(first) == '?' || PhotoIn(second) == '?') return false;
            EXPECT_NE(PhotoIn(first), PhotoIn(second)) << "look " << looks;
            return ++looks == 4;
        },
        30000))
        << run->Errors();
    KeepArtefact(first, "screens-fill-first.png");
    KeepArtefact(second, "screens-fill-second.png");
    // Each: the fill at the sides, neither black nor the photo's own colour, and the date.
    for (const TShot* shot : {&first, &second}) {
        const uint32_t side = shot->At(10, shot->Height / 2);
        EXPECT_NE(side, 0u);
        EXPECT_LT((side >> 16 & 0xFF) + (side & 0xFF), 2 * 0x70u);
        int white = 0;
        const int left = (shot->Width - shot->Height * 3 / 4) / 2;
        for (int y = shot->Height * 7 / 8; y < shot->Height; ++y)
            for (int x = left; x < left + shot->Height * 3 / 8; ++x)
                white += (shot->At(x, y) & 0xF0F0F0) == 0xF0F0F0;
        EXPECT_GT(white, 20);
    }
    EXPECT_EQ(Shell("xdotool key space"), 0);
    EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
}

TEST(X11Screens, TheSettingCanAskForTheSingleWindow) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox, 300, "[Linux]\nAllScreens=0\n"))
        << sandbox.InstallOutput();
    TScreens screens;
    const TShot before = screens.SecondShot();
    auto run = sandbox.Start({"/S"});
    ASSERT_TRUE(Eventually([&] { return screens.FirstShot().FilledWithAPicture(); }))
        << run->Errors();
    // The second screen keeps what it showed before the show.
    EXPECT_EQ(screens.SecondShot().Pixels, before.Pixels);
    EXPECT_TRUE(screens.Second.Children(screens.Second.Root()).empty());
    EXPECT_EQ(Shell("xdotool key space"), 0);
    EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
}

}  // namespace
}  // namespace corvane::test
