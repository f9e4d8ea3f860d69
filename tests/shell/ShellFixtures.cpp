/*
 * Fixture and helpers shared by the shell tests. SetUp gives each test a new temporary folder with
 * a Pics subfolder, makes it the AppPath, resets the cycle, and sends error reports to a list
 * guarded by a mutex. TearDown undoes all of this. Tests call WriteConfig before StartUp, which
 * reads the config and builds the lists.
 */
#include "shell/ShellFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "lists/SlideshowLists.h"
#include "settings/NyBase.h"
#include "shell/SlideshowCycle.h"
#include "tools/common/PictureWriters.h"
#include "tools/samples/Patterns.h"

namespace corvane::test {

namespace {
std::mutex ReportedMutex;
std::vector<std::string> Reported;
}  // namespace

std::vector<std::string> TakeReportedErrors() {
    std::lock_guard lock(ReportedMutex);
    // Returns every error gathered so far and empties the list, so each error is taken only once.
    return std::exchange(Reported, {});
}

int32_t PictureWidth(int index) {
    // Each picture's width tells which one it is: picture 2 is 22 pixels wide.
    return 20 + index;
}

void WritePicture(const std::filesystem::path& file, int index) {
    WritePictureFile(MakePattern(index, PictureWidth(index), 12), file.string());
}

void TShellTest::SetUp() {
    // mkdtemp fills in the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/corvane-shell-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    FFolder = pattern;
    std::filesystem::create_directory(Pics());
    AppPath = FFolder.string() + "/";
    ResetSlideshowCycle();
    // Discards reports left over from an earlier test.
    TakeReportedErrors();
    ErrorReportHook = [](const std::string& message) {
        std::lock_guard lock(ReportedMutex);
        Reported.push_back(message);
    };
}

void TShellTest::TearDown() {
    FinalizeSlideshowLists();
    // Autosave is turned off first, so destroying the config does not write into the folder that
    // is about to be removed.
    if (Config) Config->SetAutoSave(false);
    Config.reset();
    AppPath.clear();
    ErrorReportHook = nullptr;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during TearDown.
    std::filesystem::remove_all(FFolder, ignored);
}

void TShellTest::WriteConfig(const std::string& text) {
    std::ofstream(FFolder / "config.ini", std::ios::binary | std::ios::trunc) << text;
}

void TShellTest::StartUp() {
    Config = std::make_unique<TNyConfig>(FFolder / "config.ini");
    InitializeSlideshowLists();
}

}  // namespace corvane::test
