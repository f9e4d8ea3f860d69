// The show on a real X server (run under xvfb-run): full screen with a screenshot and a key press,
// and hosted in a window made by the test as XScreenSaver and xsecurelock host it, with a resize,
// the host window going away, and termination.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "ProgramFixtures.h"
#include "X11Screen.h"
#include "tests/imaging/formats/PhotoFixtures.h"
#include "tools/common/PictureWriters.h"
#include "tools/samples/Patterns.h"

namespace corvane::test {
namespace {

// Light text on a black background, as a hosted run draws its messages.
bool ShowsAMessage(const TShot& shot) {
    int light = 0, dark = 0;
    for (uint32_t p : shot.Pixels) (p == 0 ? dark : light) += (p == 0 || p > 0x808080);
    return light > 50 && dark > int(shot.Pixels.size()) / 2;
}

TEST(X11Program, TheFullScreenShowShowsPicturesAndEndsOnAKey) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
    TX11 x;
    auto run = sandbox.Start({"/S"});
    // After the first transition the whole screen shows a picture (the samples have the
    // screen's shape).
    TShot shot;
    EXPECT_TRUE(Eventually(
        [&] {
            shot = x.Shot(x.Root());
            return shot.FilledWithAPicture();
        },
        15000))
        << run->Errors();
    EXPECT_EQ(shot.Width, 1280);
    EXPECT_TRUE(run->Running());
    EXPECT_FALSE(WrittenByTheProgram(sandbox));

    EXPECT_EQ(Shell("xdotool key space"), 0);
    EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
    EXPECT_TRUE(WrittenByTheProgram(sandbox)) << ReadText(sandbox.ConfigFile());
}

TEST(X11Program, TheFullScreenShowEndsWhenTheMouseMoves) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
    TX11 x;
    auto run = sandbox.Start({"/S"});
    ASSERT_TRUE(Eventually([&] { return x.Shot(x.Root()).ShowsAPicture(); }, 15000));
    // A hand on the mouse: moves a little apart in time (moves that come together may reach
    // the show as one). The first only sets where the pointer started.
    std::optional<int> status;
    for (int i = 0; i < 20 && !status; ++i) {
        Shell("xdotool mousemove " + std::to_string(100 + 40 * i) + " 200");
        status = run->Wait(200);
    }
    EXPECT_EQ(status, 0) << run->Errors();
}

TEST(X11Program, AHostedRunDrawsIntoItsWindowFollowsItsSizeAndEndsOnTermination) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
    TX11 x;
    const uint32_t host = x.CreateWindow(400, 300);
    auto run = sandbox.Start({"--root"}, {{"XSCREENSAVER_WINDOW", Hex(host)}});
    ASSERT_TRUE(Eventually([&] { return x.Shot(host).ShowsAPicture(); }, 15000)) << run->Errors();
    ASSERT_EQ(x.Children(host).size(), 1u);
    const uint32_t show = x.Children(host)[0];
    EXPECT_EQ(x.Size(show), std::make_pair(400, 300));

    // Hosted runs stay out of the single-instance guard: a second one runs beside it.
    const uint32_t second = x.CreateWindow(200, 150);
    auto other = sandbox.Start({"--window-id", std::to_string(second)});
    EXPECT_TRUE(Eventually([&] { return x.Shot(second).ShowsAPicture(); }, 15000));
    EXPECT_TRUE(other->Running());

    x.Resize(host, 640, 400);
    EXPECT_TRUE(Eventually([&] { return x.Size(show) == std::make_pair(640, 400); }, 10000));
    // The new area shows the show, not the host's white background.
    EXPECT_TRUE(Eventually(
        [&] {
            const TShot shot = x.Shot(host);
            return shot.Width == 640 && shot.At(600, 380) != 0xFFFFFF;
        },
        10000));

    run->Signal(SIGTERM);
    other->Signal(SIGINT);
    EXPECT_EQ(run->Wait(5000), 0) << run->Errors();
    EXPECT_EQ(other->Wait(5000), 0) << other->Errors();
    EXPECT_FALSE(WrittenByTheProgram(sandbox));  // hosted runs never write the settings
}

TEST(X11Program, APreviewEndsWhenItsHostWindowIsDestroyed) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
    TX11 x;
    const uint32_t host = x.CreateWindow(320, 240);
    auto run = sandbox.Start({"/p", std::to_string(host)});
    ASSERT_TRUE(Eventually([&] { return x.Shot(host).ShowsAPicture(); }, 15000)) << run->Errors();
    x.Destroy(host);
    EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
    EXPECT_TRUE(WrittenByTheProgram(sandbox));
}

// The host's window goes away during the start: just after the program has read its size, before
// the program waits for its events (a probe loaded into the program destroys it there). The
// preview ends all the same.
TEST(X11Program, APreviewEndsWhenItsHostWindowGoesAwayDuringTheStart) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
    TX11 x;
    const uint32_t host = x.CreateWindow(320, 240);
    // Under AddressSanitizer the probe comes before the sanitizer's runtime.
    std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    sanitizer += sanitizer.empty() ? "" : ":";
    sanitizer += "verify_asan_link_order=0";
    auto run = sandbox.Start({"/p", std::to_string(host)},
                             {{"LD_PRELOAD", CORVANE_VANISHING_HOST},
                              {"CORVANE_VANISHING_WINDOW", std::to_string(host)},
                              {"ASAN_OPTIONS", sanitizer}});
    EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
    // The probe did its part: the window is gone.
    EXPECT_EQ(x.Size(host), std::make_pair(0, 0));
}

TEST(X11Program, AHostedRunWithoutPicturesShowsTheMessageAndStays) {
    TSandbox sandbox;
    WriteText(sandbox.ConfigFile(), QuickConfig());
    TX11 x;
    const uint32_t host = x.CreateWindow(480, 270);
    auto run = sandbox.Start({"--window-id", Hex(host)});
    const std::string expected = "No pictures found in " + sandbox.Pics().string();
    ASSERT_TRUE(Eventually([&] { return run->Errors().find(expected) != std::string::npos; }))
        << run->Errors();
    // Light text on the black background.
    EXPECT_TRUE(Eventually([&] { return ShowsAMessage(x.Shot(host)); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(run->Running());
    run->Signal(SIGTERM);
    EXPECT_EQ(run->Wait(5000), 0);
}

// A portrait photo taken on 13 December 2026 (its EXIF block says so), as the only picture of the
// folder "Holidays" below the pictures folder.
void WritePortraitPhoto(const TSandbox& sandbox) {
    std::filesystem::remove_all(sandbox.Pics());
    std::filesystem::create_directories(sandbox.Pics() / "Holidays");
    const testing::ByteVec exif = testing::ExifBlockOf(
        {std::nullopt, "2027:01:02 10:00:00", "2026:12:13 09:30:15"}, false, true);
    const testing::ByteVec jpeg =
        testing::EncodeJpegWithExifBlock(MakePhotoLike(2, 900, 1200), exif, 92);
    std::ofstream(sandbox.Pics() / "Holidays" / "beach.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
}

// White and nearly white pixels (the caption's text) in the rectangle.
int WhitePixels(const TShot& shot, int x0, int y0, int x1, int y1) {
    int white = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = shot.At(x, y);
            white += (p >> 16 & 0xFF) >= 230 && (p >> 8 & 0xFF) >= 230 && (p & 0xFF) >= 230;
        }
    return white;
}

double Brightness(uint32_t p) {
    return 0.299 * (p >> 16 & 0xFF) + 0.587 * (p >> 8 & 0xFF) + 0.114 * (p & 0xFF);
}

// What a window showing the portrait photo with the fill and the caption must hold: the photo in
// the middle third, the caption in its lower left, and on either side a dark, smooth copy of it,
// neither black nor white text.
void ExpectFillAndCaption(const TShot& shot) {
    const int w = shot.Width, h = shot.Height;
    // 3 : 4 in the window's height.
    const int pictureWidth = h * 3 / 4, left = (w - pictureWidth) / 2;
    EXPECT_GT(WhitePixels(shot, left, h * 7 / 8, left + pictureWidth / 2, h), 40);
    EXPECT_EQ(WhitePixels(shot, left + pictureWidth / 2, 0, left + pictureWidth, h * 3 / 4), 0);
    for (const int x : {left / 2, w - left / 2}) {
        int dark = 0, black = 0, white = 0;
        for (int y = 0; y < h; ++y) {
            const uint32_t p = shot.At(x, y);
            dark += Brightness(p) < 110;
            black += p == 0;
            white += Brightness(p) > 230;
        }
        EXPECT_EQ(dark, h) << "column " << x;
        EXPECT_LT(black, h / 10) << "column " << x;
        EXPECT_EQ(white, 0) << "column " << x;
    }
    // Smooth: neighbours along the fill's middle row barely differ.
    double step = 0;
    for (int x = 1; x < left - 2; ++x)
        step += std::abs(Brightness(shot.At(x, h / 2)) - Brightness(shot.At(x - 1, h / 2)));
    EXPECT_LT(step / (left - 3), 1.5);
}

// A portrait photo on a landscape screen with the fill and its caption (date and name), full
// screen as the settings ask and hosted as XScreenSaver passes the options; both kept as pictures
// (artefacts/fill-caption-*.png).
TEST(X11Program, APortraitPhotoIsShownWithTheFillAndItsCaption) {
    for (const bool hosted : {false, true}) {
        SCOPED_TRACE(hosted ? "hosted" : "full screen");
        TSandbox sandbox;
        ASSERT_TRUE(InstallQuickShow(sandbox, 300,
                                     hosted ? "" : "[Linux]\nFill=1\nCaption=3\nSubfolders=1\n"))
            << sandbox.InstallOutput();
        WritePortraitPhoto(sandbox);
        TX11 x;
        const uint32_t host = hosted ? x.CreateWindow(800, 450) : 0;
        auto run = hosted ? sandbox.Start({"--root", "--fill", "--caption", "both", "--subfolders"},
                                          {{"XSCREENSAVER_WINDOW", Hex(host)}})
                          : sandbox.Start({"/S"});
        const uint32_t window = hosted ? host : x.Root();
        TShot shot;
        ASSERT_TRUE(Eventually(
            [&] {
                shot = x.Shot(window);
                const int h = shot.Height, left = (shot.Width - h * 3 / 4) / 2;
                return WhitePixels(shot, left, h * 7 / 8, left + h * 3 / 8, h) > 40 &&
                       shot.At(left / 2, h / 2) != 0;
            },
            15000))
            << run->Errors();
        // The same picture comes again and again, each transition from it to itself: once the
        // first has ended, the window holds it whole and stays as it is.
        EXPECT_TRUE(Eventually(
            [&] {
                const TShot before = x.Shot(window);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                shot = x.Shot(window);
                return before.Pixels == shot.Pixels;
            },
            10000));
        KeepArtefact(shot, hosted ? "fill-caption-hosted.png" : "fill-caption-fullscreen.png");
        ExpectFillAndCaption(shot);
        if (hosted) {
            run->Signal(SIGTERM);
        } else {
            EXPECT_EQ(Shell("xdotool key space"), 0);
        }
        EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
    }
}

// The share of pixels in which two shots of one size differ.
double Changed(const TShot& a, const TShot& b) {
    if (a.Width != b.Width || a.Height != b.Height || a.Pixels.empty()) return 0;
    size_t changed = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) changed += a.Pixels[i] != b.Pixels[i];
    return double(changed) / double(a.Pixels.size());
}

// The dialog in the default style (Fusion) and in Windows style: its three pages, each kept as a
// picture (artefacts/dialog-STYLE-PAGE.png), the preview showing the first picture; Help, with no
// program on the machine to open text files, shows the read-me in a window of the dialog's own
// (artefacts/dialog-help.png); Escape ends it.
TEST(X11Program, TheSettingsDialogShowsItsPagesAndThePreviewAndEndsOnEscape) {
    for (const std::string style : {"fusion", "windows"}) {
        SCOPED_TRACE(style);
        TSandbox sandbox;
        ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
        TX11 x;
        // Nothing to hand a file to: no xdg-open and no browser on the path.
        auto run = sandbox.Start({"/C"}, {{"QT_STYLE_OVERRIDE", style},
                                          {"PATH", (sandbox.Root() / "no-programs").string()},
                                          {"BROWSER", ""},
                                          {"DEFAULT_BROWSER", ""}});
        // The dialog: a top-level window of its fixed size.
        uint32_t dialog = 0;
        ASSERT_TRUE(Eventually([&] {
            for (const uint32_t window : x.Children(x.Root()))
                if (x.Viewable(window) && x.Size(window) == std::make_pair(661, 432))
                    dialog = window;
            return dialog != 0;
        })) << run->Errors();
        // The preview, inside the monitor drawing, shows the first picture.
        TShot shot;
        EXPECT_TRUE(Eventually([&] {
            shot = x.Shot(dialog);
            return shot.Width == 661 && shot.DistinctColours(280, 50, 420, 150) > 40;
        })) << run->Errors();
        KeepArtefact(shot, "dialog-" + style + "-options.png");

        // The other pages, by a click on their tabs (one below the other at the left): the page
        // area changes.
        const std::string window = std::to_string(dialog);
        const std::pair<int, const char*> tabs[] = {{101, "linux"}, {163, "about"}};
        for (const auto& [y, page] : tabs) {
            const TShot before = shot;
            EXPECT_EQ(Shell("xdotool mousemove --window " + window + " 38 " + std::to_string(y) +
                            " click 1"),
                      0);
            EXPECT_TRUE(Eventually([&] {
                shot = x.Shot(dialog);
                return Changed(shot, before) > 0.05;
            })) << page;
            KeepArtefact(shot, "dialog-" + style + "-" + page + ".png");
        }

        if (style == "fusion") {
            EXPECT_EQ(Shell("xdotool mousemove --window " + window + " 300 300 key alt+h"), 0);
            uint32_t help = 0;
            EXPECT_TRUE(Eventually([&] {
                for (const uint32_t other : x.Children(x.Root()))
                    if (other != dialog && x.Viewable(other) && x.Size(other).first > 300 &&
                        x.Size(other).second > 200)
                        help = other;
                return help != 0 && x.Shot(help).DistinctColours(0, 0, 300, 200) > 2;
            })) << run->Errors();
            if (help) {
                KeepArtefact(x.Shot(help), "dialog-help.png");
                EXPECT_EQ(Shell("xdotool mousemove --window " + std::to_string(help) +
                                " 40 40 key Escape"),
                          0);
                EXPECT_TRUE(Eventually([&] { return !x.Viewable(help); }));
            }
        }

        // Escape, as typed on the keyboard; the pointer rests over the dialog.
        EXPECT_EQ(Shell("xdotool mousemove --window " + window + " 300 300 key Escape"), 0);
        EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
        EXPECT_TRUE(WrittenByTheProgram(sandbox));
    }
}

TEST(X11Program, APreviewWithoutItsWindowTouchesNothing) {
    TX11 x;
    const struct {
        const char* What;
        std::string Id;
    } cases[] = {
        {"0, which would be the whole screen", "0"},
        {"an id that names no window", "134217712"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSandbox sandbox;
        WriteText(sandbox.ConfigFile(), QuickConfig());
        auto run = sandbox.Start({"/p", c.Id});
        EXPECT_EQ(run->Wait(10000), 1);
        EXPECT_NE(run->Errors().find("No preview window: " + c.Id), std::string::npos)
            << run->Errors();
        // Neither the single-instance guard nor the settings file was touched.
        EXPECT_TRUE(std::filesystem::is_empty(sandbox.Root() / "runtime"));
        EXPECT_EQ(ReadText(sandbox.ConfigFile()), QuickConfig());
    }
}

TEST(X11Program, AHostedRunShowsASettingsFileErrorAndStays) {
    TSandbox sandbox;
    ASSERT_TRUE(InstallQuickShow(sandbox)) << sandbox.InstallOutput();
    // A settings file that cannot be read: a folder in its place.
    std::filesystem::remove(sandbox.ConfigFile());
    std::filesystem::create_directory(sandbox.ConfigFile());
    TX11 x;
    const uint32_t host = x.CreateWindow(480, 270);
    auto run = sandbox.Start({"--root"}, {{"XSCREENSAVER_WINDOW", Hex(host)}});
    const std::string expected =
        "Cannot read the settings file \"" + sandbox.ConfigFile().string() + "\"";
    ASSERT_TRUE(Eventually([&] { return run->Errors().find(expected) != std::string::npos; }))
        << run->Errors();
    // The message in light text on the black background, and no show.
    EXPECT_TRUE(Eventually([&] { return ShowsAMessage(x.Shot(host)); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(run->Running());
    // Still the message over black: no picture came in.
    const TShot shot = x.Shot(host);
    EXPECT_GT(std::count(shot.Pixels.begin(), shot.Pixels.end(), 0u),
              int(shot.Pixels.size()) * 8 / 10);
    run->Signal(SIGTERM);
    EXPECT_EQ(run->Wait(5000), 0) << run->Errors();
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.ConfigFile()));
}

// The share of horizontally neighbouring pixels of the shot that are equal.
double EqualNeighbours(const TShot& shot) {
    int64_t equal = 0, pairs = 0;
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x + 1 < shot.Width; ++x, ++pairs) equal += shot.At(x, y) == shot.At(x + 1, y);
    return pairs ? double(equal) / double(pairs) : 1.0;
}

TEST(X11Program, OnAScaledScreenAFinePatternReachesEveryPixel) {
    // A picture of the screen's size in pixels, a checkerboard of single pixels: shown pixel for
    // pixel, no two horizontal neighbours are equal; drawn at the logical size and doubled by
    // Qt, every second pair would be.
    Bitmap32 board(1280, 720);
    for (int32_t y = 0; y < 720; ++y)
        for (int32_t x = 0; x < 1280; ++x) board.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFF : 0x204060);
    for (const char* factor : {"2", "1.5"}) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR=") + factor);
        TSandbox sandbox;
        ASSERT_TRUE(InstallQuickShow(sandbox, 60000)) << sandbox.InstallOutput();
        // The board alone, in place of the installed samples.
        std::filesystem::remove_all(sandbox.Pics());
        std::filesystem::create_directories(sandbox.Pics());
        WritePictureFile(board, (sandbox.Pics() / "board.bmp").string());
        TX11 x;
        auto run = sandbox.Start({"/S"}, {{"QT_SCALE_FACTOR", factor}});
        TShot shot;
        EXPECT_TRUE(Eventually(
            [&] {
                shot = x.Shot(x.Root());
                return EqualNeighbours(shot) < 0.01;
            },
            15000))
            << run->Errors() << " equal neighbours: " << EqualNeighbours(shot);
        KeepArtefact(shot.Crop(0, 0, 64, 48), std::string("scaled-") + factor + ".png");
        EXPECT_EQ(Shell("xdotool key space"), 0);
        EXPECT_EQ(run->Wait(10000), 0) << run->Errors();
    }
}

TEST(X11Program, AHostedRunWithoutItsWindowEnds) {
    TSandbox sandbox;
    WriteText(sandbox.ConfigFile(), QuickConfig());
    auto run = sandbox.Start({"--window-id", "0x7fffff0"});
    EXPECT_EQ(run->Wait(10000), 1);
    EXPECT_NE(run->Errors().find("does not exist"), std::string::npos) << run->Errors();
    EXPECT_FALSE(WrittenByTheProgram(sandbox));
}

}  // namespace
}  // namespace corvane::test
