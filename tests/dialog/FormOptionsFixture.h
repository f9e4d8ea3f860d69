#pragma once
// The settings dialog's tests share this fixture: an installation folder of the test's own
// (AppPath, config.ini, Pics) with pictures told apart by their pattern, the program's start-up
// of the settings object and the lists, the dialog opened as the program opens it, its controls
// by name, and the messages the error report received.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dialog/CheckListBox.h"
#include "dialog/FormOptions.h"
#include "dialog/SpinEdit.h"
#include "imaging/Bitmap.h"
#include "imaging/PictureFile.h"
#include "imaging/ResampleBitmap.h"
#include "lists/SlideshowLists.h"
#include "player/TransitionPlayer.h"
#include "settings/NyBase.h"
#include "tests/support/QtTestSupport.h"
#include "tools/common/PictureWriters.h"
#include "tools/samples/Patterns.h"

namespace corvane {

// Receives the files and addresses the desktop is asked to open.
class TDesktopCalls : public QObject {
    Q_OBJECT

  public:
    TDesktopCalls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~TDesktopCalls() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<QUrl> Urls;

  public slots:
    void Open(const QUrl& url) { Urls.push_back(url); }
};

// "p<i>.bmp", built by appending (GCC 12 at -O3 warns about a literal put before a temporary).
inline std::string PictureName(int i) {
    std::string name = "p";
    name += std::to_string(i);
    name += ".bmp";
    return name;
}

// The settings file as the program writes it: the eleven values of the installation.
constexpr const char* InstalledSettings =
    "[frmOptions]\n"
    "seStep.Value=4\n"
    "seDelay.Value=40\n"
    "sePicDelay.Value=1000\n"
    "seBorderWidth.Value=0\n"
    "ccbBorderColor.SelectedColor=16711680\n"
    "ccbBgColor.SelectedColor=0\n"
    "chkCenter.Checked=1\n"
    "chkStretch.Checked=1\n"
    "chkProportional.Checked=1\n"
    "rgAutoEffect.ItemIndex=1\n"
    "rgAutoPic.ItemIndex=1\n"
    "\n";

class FormOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvane-dialog-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        FFolder = pattern;
        std::filesystem::create_directory(Pics());
        AppPath = FFolder.string() + "/";
        TakeReported();
        ErrorReportHook = [](const std::string& message) { NoteReported(message); };
    }

    void TearDown() override {
        FForm.reset();
        FinalizeSlideshowLists();
        if (Config) Config->SetAutoSave(false);
        Config.reset();
        AppPath.clear();
        ErrorReportHook = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }

    std::filesystem::path Pics() const { return FFolder / "Pics"; }
    std::filesystem::path ConfigFile() const { return FFolder / "config.ini"; }

    void WriteConfig(const std::string& text) {
        std::ofstream(ConfigFile(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string ReadConfig() const {
        std::ifstream in(ConfigFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A picture told apart by its pattern and size.
    std::string WritePicture(const std::string& name, int index) {
        return WritePictureAt(Pics() / name, index);
    }
    // The same anywhere; its folder is made when missing.
    static std::string WritePictureAt(const std::filesystem::path& file, int index) {
        std::filesystem::create_directories(file.parent_path());
        WritePictureFile(MakePattern(index, 60 + 8 * index, 40 + 4 * index), file.string());
        return file.string();
    }

    // The settings object and the lists, as the program's start-up makes them.
    void StartUp() {
        Config = std::make_unique<TNyConfig>(ConfigFile());
        InitializeSlideshowLists();
    }

    // Opens the dialog and waits until its first picture is on the preview.
    TfrmOptions& Open() {
        FForm = std::make_unique<TfrmOptions>();
        FForm->show();
        EXPECT_TRUE(test::WaitUntil([&] { return !FForm->PreviewPending(); }));
        EXPECT_TRUE(test::WaitUntil([&] { return !Player().Busy(); }));
        return *FForm;
    }

    template <typename T>
    T& Control(const char* name) {
        T* control = FForm->findChild<T*>(name);
        if (!control) throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }
    TTransitionPlayer& Player() { return Control<TTransitionPlayer>("Player"); }
    TCheckListBox& Effects() { return Control<TCheckListBox>("clEffect"); }
    TCheckListBox& Pictures() { return Control<TCheckListBox>("clPic"); }
    std::string Caption(const char* group) {
        return Control<QGroupBox>(group).title().toStdString();
    }
    bool OkEnabled() { return Control<QPushButton>("btnOk").isEnabled(); }

    // The messages the error report received since the last call, oldest first.
    static std::vector<std::string> TakeReported();
    static void NoteReported(const std::string& message);

    // Clicks the item as a user does (the list scrolls it into view first).
    void ClickItem(TCheckListBox& list, int row) {
        list.scrollToItem(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    }

    // Types into a number box and leaves it.
    static void TypeAndLeave(TSpinEdit& edit, const char* text) {
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &leave);
    }

    // The preview's picture: a bitmap of the preview's size.
    Bitmap32 PreviewPicture() {
        auto* bitmap = dynamic_cast<const TBitmap*>(Player().Picture().Graphic());
        return bitmap ? bitmap->Image() : Bitmap32();
    }
    static Bitmap32 Fitted(const std::string& file) {
        Bitmap32 target;
        ResampleBitmap(152, 112, LoadPictureBitmap(file), target);
        return target;
    }
    // A drawing is drawn at the preview's size over its background colour (black).
    static Bitmap32 Drawn(const std::string& file) {
        Bitmap32 target(152, 112, 0);
        LoadGraphicFile(file)->Draw(target, target.Bounds());
        return target;
    }
    static bool SamePixels(const Bitmap32& a, const Bitmap32& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int32_t y = 0; y < a.Height(); ++y)
            for (int32_t x = 0; x < a.Width(); ++x)
                if ((a.GetPixel(x, y) ^ b.GetPixel(x, y)) & 0xFFFFFF) return false;
        return true;
    }

    // Notes the progress of each frame the preview shows.
    void RecordProgress() {
        Player().OnProgress = [this](TCustomTransitionPlayer& player) {
            std::lock_guard lock(FProgressMutex);
            FProgress.push_back(player.Progress());
        };
    }
    std::vector<int> TakeProgress() {
        std::lock_guard lock(FProgressMutex);
        return std::exchange(FProgress, {});
    }

    std::filesystem::path FFolder;
    std::unique_ptr<TfrmOptions> FForm;
    std::mutex FProgressMutex;
    std::vector<int> FProgress;
};

}  // namespace corvane
