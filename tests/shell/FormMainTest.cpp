/*
 * Tests for the slideshow window TfrmMain. They check how it reads the frmOptions settings into
 * its player and the globals, with defaults and range limits. They check the fill that draws the
 * border into each picture, and which inputs and activation changes close a full-screen show but
 * leave a preview or hosted window alone. They also check how a start error is shown. Each test
 * writes its settings before StartUp and only then builds a form, because the form takes its
 * values when it is constructed.
 */
#include "shell/FormMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <atomic>
#include <stdexcept>

#include "settings/NyBase.h"
#include "shell/InputFilter.h"
#include "shell/ShellFixtures.h"
#include "shell/SlideshowCycle.h"

namespace corvane::test {
namespace {

// Adds two small pictures to the base fixture's folder so every show has something to play; tests
// that need an empty folder delete it again.
class FormMain : public TShellTest {
  protected:
    void SetUp() override {
        TShellTest::SetUp();
        WritePicture(Pics() / "p0.bmp", 0);
        WritePicture(Pics() / "p1.bmp", 1);
    }
    // A slow show, so that no transition ends while a test looks at the window.
    void StartSlowShow() {
        // Must be written before StartUp, which is what reads config.ini.
        WriteConfig("[frmOptions]\nseStep.Value=1\nseDelay.Value=1000\n");
        StartUp();
    }
};

TEST_F(FormMain, AppliesTheElevenSettings) {
    // Every value here differs from its default in MissingSettingsTakeTheirDefaults, so a setting
    // the form ignored would fail its check.
    WriteConfig(
        "[frmOptions]\n"
        "seStep.Value=7\nseDelay.Value=15\nsePicDelay.Value=2500\nseBorderWidth.Value=3\n"
        "ccbBorderColor.SelectedColor=255\nccbBgColor.SelectedColor=0x00808080\n"
        "chkCenter.Checked=0\nchkStretch.Checked=0\nchkProportional.Checked=0\n"
        "rgAutoEffect.ItemIndex=0\nrgAutoPic.ItemIndex=0\n");
    StartUp();
    TfrmMain form(TFormMode::Preview);
    TTransitionPlayer& p = form.Player();
    EXPECT_EQ(p.Step(), 7);
    EXPECT_EQ(p.Delay(), 15);
    // PicDelay, AutoEffect and AutoPic are globals of the cycle, not properties of the player.
    EXPECT_EQ(PicDelay, 2500);
    EXPECT_EQ(p.FrameWidth(), 3);
    EXPECT_EQ(p.FrameColor(), 255u);
    EXPECT_EQ(p.Color(), 0x00808080u);
    EXPECT_FALSE(p.Center());
    EXPECT_FALSE(p.Stretch());
    EXPECT_FALSE(p.Proportional());
    EXPECT_EQ(AutoEffect, 0);
    EXPECT_EQ(AutoPic, 0);
}

TEST_F(FormMain, WithTheFillThePlayerHasNoBorderOfItsOwn) {
    // The border is drawn into each picture with the fill around it, which covers the whole
    // window: the player shows it from corner to corner.
    WriteConfig("[frmOptions]\nseBorderWidth.Value=6\nccbBorderColor.SelectedColor=255\n");
    StartUp();
    // With the fill on, the border width of 6 goes into the picture, so the player's own frame
    // width reads 0 while it keeps the setting's colour.
    Fill = true;
    TfrmMain form(TFormMode::Preview);
    form.resize(160, 120);
    TTransitionPlayer& p = form.Player();
    EXPECT_EQ(p.FrameWidth(), 0);
    EXPECT_EQ(p.FrameColor(), 255u);
    form.show();
    // The first picture loads in the background, so the test waits for it to reach the player.
    ASSERT_TRUE(WaitUntil([&] { return !PictureChangePending(p) && p.Picture().Width() > 0; }));
    EXPECT_EQ(p.Picture().Width(), 160);
    EXPECT_EQ(p.Picture().Height(), 120);
    EXPECT_EQ(p.PlacementRect(), (TRect{0, 0, 160, 120}));
    // The border of 6 around the picture's place (20 x 12 fitted to 148 x 108, then 148 x 89).
    const Bitmap32 shown = *p.Picture().Graphic()->OwnSizeImage();
    // (The setting's colour 255 is red.)
    EXPECT_EQ(shown.GetPixel(2, 60), 0xFF0000u);
    // Trace: 20 x 12 scaled to 148 wide is 148 x 89, centred at y 15 to 104, and with its border
    // it covers y 9 to 110; so y 2 lies in the fill and y 60 in the left border.
    EXPECT_NE(shown.GetPixel(2, 2), 0xFF0000u);
}

TEST_F(FormMain, MissingSettingsTakeTheirDefaults) {
    // "fast" is not a number, so the step falls back to its default like the keys that are absent.
    WriteConfig("[frmOptions]\nseStep.Value=fast\n");
    StartUp();
    TfrmMain form(TFormMode::Preview);
    TTransitionPlayer& p = form.Player();
    EXPECT_EQ(p.Step(), 4);
    EXPECT_EQ(p.Delay(), 40);
    EXPECT_EQ(PicDelay, 1000);
    EXPECT_EQ(p.FrameWidth(), 0);
    EXPECT_EQ(p.FrameColor(), 0xFF0000u);
    EXPECT_EQ(p.Color(), 0u);
    EXPECT_TRUE(p.Center());
    EXPECT_TRUE(p.Stretch());
    EXPECT_TRUE(p.Proportional());
    EXPECT_EQ(AutoEffect, 1);
    EXPECT_EQ(AutoPic, 1);
    // The player fills the window and the first picture change began at once.
    EXPECT_EQ(p.Align(), alClient);
    // The constructor has already made the first cycle call, which clears FirstCall.
    EXPECT_FALSE(FirstCall);
    ASSERT_TRUE(WaitUntil([&] { return !PictureChangePending(p); }));
    EXPECT_GT(p.Picture().Width(), 0);
}

TEST_F(FormMain, ValuesOutOfRange) {
    WriteConfig(
        "[frmOptions]\nseStep.Value=500\nseDelay.Value=70000\nseBorderWidth.Value=-4\n"
        "rgAutoEffect.ItemIndex=257\nrgAutoPic.ItemIndex=256\n");
    StartUp();
    TfrmMain form(TFormMode::Preview);
    // 500 is held at the largest step, 100.
    EXPECT_EQ(form.Player().Step(), 100);
    // Held at the largest interval, not cut to its low 16 bits (which gave 4464).
    EXPECT_EQ(form.Player().Delay(), 65535);
    // A negative border width becomes 0.
    EXPECT_EQ(form.Player().FrameWidth(), 0);
    EXPECT_EQ(AutoEffect, 1);  // kept in 8 bits: 257 is random order
    // 256 keeps only its low 8 bits, 0, which means in order.
    EXPECT_EQ(AutoPic, 0);
}

TEST_F(FormMain, DesignValues) {
    StartSlowShow();
    TfrmMain form(TFormMode::FullScreen);
    EXPECT_EQ(form.objectName(), "frmMain");
    EXPECT_EQ(form.windowTitle(), "frmMain");
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    // Only the full-screen form has an owner.
    EXPECT_TRUE(form.HasOwner());
    for (const TFormMode mode : {TFormMode::Preview, TFormMode::Hosted}) {
        // Building a form clears FirstCall, so it is set again so that each of these forms is
        // built as a first window.
        FirstCall = true;
        EXPECT_FALSE(TfrmMain(mode).HasOwner());
    }
    form.resize(320, 200);
    form.show();
    // The player fills the client area, so it follows the window's new size.
    ASSERT_TRUE(WaitUntil([&] { return form.Player().size() == QSize(320, 200); }));
}

enum class TInput { Move, Key, KeyRelease, Press, Release, DoubleClick, Wheel };
struct TStep {
    TInput Input;
    QPoint Position;
};

// Builds one synthetic event at the step's position and delivers it with sendEvent, so the window
// has handled it before Send returns; every key step is the letter a, and every wheel step is one
// notch of 120.
void Send(QWindow* window, const TStep& step) {
    const QPointF local(step.Position);
    const QPointF global = window->mapToGlobal(step.Position);
    switch (step.Input) {
        case TInput::Move: {
            QMouseEvent e(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(window, &e);
            break;
        }
        case TInput::Key:
        case TInput::KeyRelease: {
            QKeyEvent e(step.Input == TInput::Key ? QEvent::KeyPress : QEvent::KeyRelease,
                        Qt::Key_A, Qt::NoModifier, "a");
            QCoreApplication::sendEvent(window, &e);
            break;
        }
        case TInput::Press:
        case TInput::Release:
        case TInput::DoubleClick: {
            const QEvent::Type type = step.Input == TInput::Press     ? QEvent::MouseButtonPress
                                      : step.Input == TInput::Release ? QEvent::MouseButtonRelease
                                                                      : QEvent::MouseButtonDblClick;
            // A release carries the left button as its cause, but no buttons are held after it.
            QMouseEvent e(type, local, global, Qt::LeftButton,
                          step.Input == TInput::Release ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(window, &e);
            break;
        }
        case TInput::Wheel: {
            QWheelEvent e(local, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &e);
            break;
        }
    }
}

TEST_F(FormMain, InputClosesTheFullScreenShowOnly) {
    StartSlowShow();
    struct TCase {
        const char* What;
        std::vector<TStep> Steps;
        bool ClosesFullScreen;
    };
    const QPoint a(10, 20), b(11, 20);
    // A first move only records where the pointer is; only a second move to another place, a key
    // press or a button press closes the show.
    const std::vector<TCase> cases = {
        {"first move", {{TInput::Move, a}}, false},
        {"first move anywhere", {{TInput::Move, QPoint(300, 5)}}, false},
        {"second move at the same place", {{TInput::Move, a}, {TInput::Move, a}}, false},
        {"second move elsewhere", {{TInput::Move, a}, {TInput::Move, b}}, true},
        {"key press", {{TInput::Key, a}}, true},
        {"key release alone", {{TInput::KeyRelease, a}}, false},
        {"button press", {{TInput::Press, a}}, true},
        {"button release alone", {{TInput::Release, a}}, false},
        {"double click alone", {{TInput::DoubleClick, a}}, false},
        {"wheel", {{TInput::Wheel, a}}, false},
        {"wheel, then a move to the same place", {{TInput::Move, a}, {TInput::Wheel, b}}, false},
    };
    // Every case runs in both modes; only in full screen may it close.
    for (const TFormMode mode : {TFormMode::FullScreen, TFormMode::Preview}) {
        const bool fullScreen = mode == TFormMode::FullScreen;
        for (const TCase& c : cases) {
            // Clears the cycle state, Closing included, which an earlier closing case left set.
            ResetSlideshowCycle();
            TfrmMain form(mode);
            bool closed = false;
            QObject::connect(&form, &TfrmMain::Closed, [&] { closed = true; });
            form.resize(320, 200);
            form.show();
            // Input is sent only once the window is exposed.
            ASSERT_TRUE(WaitUntil([&] { return form.windowHandle()->isExposed(); }));
            for (const TStep& step : c.Steps) Send(form.windowHandle(), step);
            const bool expected = fullScreen && c.ClosesFullScreen;
            EXPECT_EQ(closed, expected) << c.What << (fullScreen ? " (full screen)" : " (preview)");
            EXPECT_EQ(Closing, expected) << c.What;
            EXPECT_EQ(form.isVisible(), !expected) << c.What;
        }
    }
}

TEST_F(FormMain, TheFirstMoveIsStoredAsSixteenBitValues) {
    StartSlowShow();
    TfrmMain form(TFormMode::FullScreen);
    form.resize(320, 200);
    form.show();
    ASSERT_TRUE(WaitUntil([&] { return form.windowHandle()->isExposed(); }));
    // (-1, -1) means no move has been recorded yet.
    ASSERT_EQ(form.InputFilter()->MouseStart(), QPoint(-1, -1));
    Send(form.windowHandle(), {TInput::Move, QPoint(-3, 7)});
    // -3 is stored in 16 bits: -3 & 0xFFFF = 0xFFFD.
    EXPECT_EQ(form.InputFilter()->MouseStart(), QPoint(0xFFFD, 7));
    // A first move only records its place, so the window stays.
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormMain, LosingActivationClosesTheFullScreenShowAndActivationHidesTheCursor) {
    StartSlowShow();
    for (const TFormMode mode : {TFormMode::FullScreen, TFormMode::Preview}) {
        const bool fullScreen = mode == TFormMode::FullScreen;
        ResetSlideshowCycle();
        TfrmMain form(mode);
        form.resize(320, 200);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));
        // The cursor is blanked only in full screen.
        EXPECT_EQ(form.cursor().shape() == Qt::BlankCursor, fullScreen);
        EXPECT_TRUE(form.isVisible());

        // Another window of the show itself (the error report) taking activation ends nothing.
        QWidget report;
        report.show();
        QApplication::setActiveWindow(&report);
        EXPECT_TRUE(form.isVisible());
        report.hide();

        // Another application taking it does.
        QApplication::setActiveWindow(&form);
        QApplication::setActiveWindow(nullptr);
        EXPECT_EQ(form.isVisible(), !fullScreen);
        EXPECT_EQ(Closing, fullScreen);
    }
}

TEST_F(FormMain, TheApplicationLosingActivationClosesTheFullScreenShow) {
    StartSlowShow();
    TfrmMain preview(TFormMode::Preview);
    // The preview's construction cleared FirstCall; it is set again so the full-screen form is
    // also built as a first window.
    FirstCall = true;
    TfrmMain form(TFormMode::FullScreen);
    preview.show();
    form.show();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    // When the whole application becomes inactive, the full-screen form closes and the preview
    // stays open.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(Closing);
}

TEST_F(FormMain, AnEmptyFolderIsReportedOverTheBackground) {
    std::filesystem::remove_all(Pics());
    WriteConfig("[frmOptions]\nccbBgColor.SelectedColor=255\n");
    StartUp();
    TfrmMain form(TFormMode::FullScreen);
    form.resize(64, 48);
    form.show();
    const std::string expected = "No pictures found in " + Pics().string();
    EXPECT_EQ(form.StartError().toStdString(), expected);
    std::vector<std::string> errors;
    // The report arrives after the window is shown, so errors are collected until at least one has
    // come.
    ASSERT_TRUE(WaitUntil([&] {
        for (auto& e : TakeReportedErrors()) errors.push_back(e);
        return !errors.empty();
    }));
    // Exactly one report, with the same text as StartError.
    EXPECT_EQ(errors, std::vector<std::string>{expected});
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Player().Busy());
    // The window shows its background colour, red (0x0000FF in the 0x00BBGGRR convention).
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(32, 24), QColor(255, 0, 0));
}

// A frame that fails on the player's worker ends its transition as a finished one: the show
// goes on to the next picture, and the error goes to standard error, not to a message box.
TEST_F(FormMain, AFailingFrameIsReportedAndTheShowGoesOn) {
    // A step of 50 makes Progress pass 50 during every transition; zero delays let the following
    // transitions start at once.
    WriteConfig("[frmOptions]\nseStep.Value=50\nseDelay.Value=0\nsePicDelay.Value=0\n");
    StartUp();
    std::atomic<int> failures{0};
    int starts = 0;
    TfrmMain form(TFormMode::Preview);
    TTransitionPlayer& p = form.Player();
    // This runs on the player's worker thread, hence the atomic counter; it throws only the first
    // time Progress reaches 50.
    p.OnBeforeNewFrame = [&](TCustomTransitionPlayer& sender, Bitmap32&, Bitmap32&) {
        if (sender.Progress() == 50 && failures++ == 0) throw std::runtime_error("effect failed");
    };
    p.OnStart = [&](TCustomTransitionPlayer&, Bitmap32&, Bitmap32&) { ++starts; };
    ::testing::internal::CaptureStderr();
    // Three starts mean the show went on past the failed transition.
    const bool goesOn = WaitUntil([&] { return starts >= 3; }, 10000);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(goesOn) << starts << " transitions";
    EXPECT_GE(failures, 1);
    EXPECT_NE(errors.find("effect failed"), std::string::npos) << errors;
    // The failure bypasses ErrorReportHook.
    EXPECT_TRUE(TakeReportedErrors().empty());
}

TEST_F(FormMain, HostedMessagesAreDrawnIntoTheWindow) {
    std::filesystem::remove_all(Pics());
    StartUp();
    TfrmMain form(TFormMode::Hosted);
    form.resize(320, 200);
    form.show();
    // A hosted window draws its message itself instead of reporting it.
    form.ShowMessageText("No pictures found in /nowhere");
    EXPECT_EQ(form.MessageText(), "No pictures found in /nowhere");
    // The grab is taken after a resize, so the text must be drawn again at the new size.
    form.resize(400, 300);
    const QImage shot = form.grab().toImage();
    int bright = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) bright += qGray(shot.pixel(x, y)) > 200;
    // More than 20 pixels brighter than gray 200 show that text was drawn.
    EXPECT_GT(bright, 20);
}

}  // namespace
}  // namespace corvane::test
