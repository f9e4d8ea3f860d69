// The installer corvane-slideshow-install, run into a sandbox.

#include <gtest/gtest.h>

#include <set>

#include "ProgramFixtures.h"
#include "imaging/Picture.h"
#include "imaging/PictureFormats.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
    return names;
}

TEST(Installer, PutsTheInstallationInPlace) {
    TSandbox sandbox;
    fs::remove_all(sandbox.App());
    fs::remove_all(sandbox.ConfigHome());
    ASSERT_EQ(sandbox.Install(), 0) << sandbox.InstallOutput();

    EXPECT_EQ(ReadText(sandbox.RegistryFile()), "AppPath=" + sandbox.App().string() + "/\n");
    EXPECT_TRUE(fs::is_regular_file(sandbox.App() / "readme.txt"));
    EXPECT_TRUE(fs::is_regular_file(sandbox.App() / "more" / "index.html"));

    // The initial settings file lists the eleven keys with their defaults.
    const std::string config = ReadText(sandbox.ConfigFile());
    for (const char* entry :
         {"[frmOptions]", "seStep.Value=4", "seDelay.Value=40", "sePicDelay.Value=1000",
          "seBorderWidth.Value=0", "ccbBorderColor.SelectedColor=16711680",
          "ccbBgColor.SelectedColor=0", "chkCenter.Checked=1", "chkStretch.Checked=1",
          "chkProportional.Checked=1", "rgAutoEffect.ItemIndex=1", "rgAutoPic.ItemIndex=1"})
        EXPECT_NE(config.find(std::string(entry) + "\n"), std::string::npos) << entry;

    // The sample pictures: 8 to 12 JPEG pictures of 1920 x 1080.
    const std::set<std::string> pictures = Names(sandbox.Pics());
    EXPECT_GE(pictures.size(), 8u);
    EXPECT_LE(pictures.size(), 12u);
    RegisterPictureFormats();
    for (const std::string& name : pictures) {
        EXPECT_TRUE(name.ends_with(".jpg")) << name;
        TPicture picture;
        picture.LoadFromFile((sandbox.Pics() / name).string());
        EXPECT_EQ(picture.Width(), 1920) << name;
        EXPECT_EQ(picture.Height(), 1080) << name;
    }
}

// Existing files stand in for a user's earlier setup: a registry line of another key, changed
// settings and a picture of the user's own among the samples.
TEST(Installer, KeepsAnExistingSettingsFileAndUninstallsAllButItAndThePictures) {
    TSandbox sandbox;
    WriteText(sandbox.RegistryFile(), "Other=kept\n");
    WriteText(sandbox.ConfigFile(), "[frmOptions]\nseStep.Value=9\n");
    WriteText(sandbox.Pics() / "mine.bmp", "my own picture");
    // Only a zero status counts as success; the combined installer output is printed when it
    // fails.
    ASSERT_EQ(sandbox.Install(), 0) << sandbox.InstallOutput();
    // The existing settings file is kept byte for byte instead of being replaced by the defaults.
    EXPECT_EQ(ReadText(sandbox.ConfigFile()), "[frmOptions]\nseStep.Value=9\n");
    // The AppPath line is appended after the registry's existing line, which stays first.
    EXPECT_EQ(ReadText(sandbox.RegistryFile()),
              "Other=kept\nAppPath=" + sandbox.App().string() + "/\n");
    // Strictly more than 8: the user's mine.bmp plus at least 8 samples, the lower bound the first
    // test checks.
    EXPECT_GT(Names(sandbox.Pics()).size(), 8u);
    // Installing again changes nothing.
    ASSERT_EQ(sandbox.Install(), 0) << sandbox.InstallOutput();
    EXPECT_EQ(ReadText(sandbox.ConfigFile()), "[frmOptions]\nseStep.Value=9\n");

    // Uninstalling removes the program's files and samples but leaves the Pics folder with the
    // user's own picture, the settings file and the registry's other key.
    ASSERT_EQ(sandbox.Install({"--uninstall"}), 0) << sandbox.InstallOutput();
    EXPECT_EQ(Names(sandbox.App()), (std::set<std::string>{"Pics", "config.ini"}));
    EXPECT_EQ(Names(sandbox.Pics()), (std::set<std::string>{"mine.bmp"}));
    EXPECT_EQ(ReadText(sandbox.RegistryFile()), "Other=kept\n");
}

// Each case starts from its own sandbox with a settings file already in place; only the Subfolders
// key of the Linux section may change.
TEST(Installer, SubfoldersSetsTheKeyOfSectionLinuxAndKeepsTheRest) {
    const struct {
        const char* Before;  // nullptr: no settings file yet
        std::string After;
    } cases[] = {
        {"[frmOptions]\nseStep.Value=9\n", "[frmOptions]\nseStep.Value=9\n\n[Linux]\nSubfolders=1\n"},
        {"[linux]\nOther=3\n\n[PicsChecked]\n0=1\n",
         "[linux]\nOther=3\nSubfolders=1\n\n[PicsChecked]\n0=1\n"},
        {"[Linux]\n subFolders = 0\nOther=2\n", "[Linux]\nSubfolders=1\nOther=2\n"},
    };
    // Case one has no Linux section, so one is appended after a blank line. Case two finds
    // "[linux]" in lower case and adds the key at the end of that section, before its blank line.
    // Case three rewrites " subFolders = 0" in place as "Subfolders=1".
    for (const auto& c : cases) {
        TSandbox sandbox;
        WriteText(sandbox.ConfigFile(), c.Before);
        ASSERT_EQ(sandbox.Install({"--subfolders"}), 0) << sandbox.InstallOutput();
        EXPECT_EQ(ReadText(sandbox.ConfigFile()), c.After) << c.Before;
    }
    // Without any settings file, --subfolders writes a new file whose Linux section holds
    // Pictures= and Subfolders=1, and no Subfolders=0 from the defaults.
    TSandbox fresh;
    fs::remove(fresh.ConfigFile());
    ASSERT_EQ(fresh.Install({"--subfolders"}), 0) << fresh.InstallOutput();
    const std::string config = ReadText(fresh.ConfigFile());
    EXPECT_NE(config.find("\n\n[Linux]\nPictures=\nSubfolders=1\n"), std::string::npos) << config;
    EXPECT_EQ(config.find("Subfolders=0"), std::string::npos) << config;
}

// The sample Pics folder is removed first so the installer can put a link in its place.
TEST(Installer, LinksTheUsersOwnPicturesFolder) {
    TSandbox sandbox;
    fs::remove_all(sandbox.Pics());
    const fs::path mine = sandbox.Home() / "My Pictures";
    fs::create_directories(mine);
    WriteText(mine / "holiday.jpg", "x");
    ASSERT_EQ(sandbox.Install({"--pictures", mine.string()}), 0) << sandbox.InstallOutput();
    ASSERT_TRUE(fs::is_symlink(sandbox.Pics()));
    // The link target must equal the given path as written, not a resolved form of it.
    EXPECT_EQ(fs::read_symlink(sandbox.Pics()), mine);

    ASSERT_EQ(sandbox.Install({"--uninstall"}), 0) << sandbox.InstallOutput();
    // symlink_status does not follow the link, so this checks that the link itself is gone; the
    // target folder still exists.
    EXPECT_FALSE(fs::exists(fs::symlink_status(sandbox.Pics())));
    // Uninstalling removes only the link; the user's folder and its contents stay.
    EXPECT_EQ(Names(mine), (std::set<std::string>{"holiday.jpg"}));
    // A --pictures folder that does not exist makes the installer fail with a nonzero status.
    EXPECT_NE(sandbox.Install({"--pictures", (sandbox.Home() / "none").string()}), 0);
}

// The installer must add the line "<program> --root" to ~/.xscreensaver, then take it out again on
// uninstall.
TEST(Installer, RegistersWithXScreenSaverWithoutDisturbingItsFile) {
    const std::string entry = ProgramPath() + " --root";
    struct TCase {
        const char* What;
        std::optional<std::string> Before;
        std::string After;  // with @ standing for the entry
    };
    // In the "last line ends it" case, that line gains a trailing backslash and the new entry
    // becomes the last line, ending in \n with no continuation. Files with no programs list get a
    // new one after a blank line. An empty list "programs:\n" gets a backslash directly after the
    // colon.
    const std::vector<TCase> cases = {
        {"no file", std::nullopt,
         "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t  @\t\t\t\t    \\n\\\n\n"},
        {"a list ended by a blank line",
         "mode:\t\trandom\nprograms:\t\t\\\n  maze --root \\n\\\n- qix --root "
         "\\n\\\n\nlock:\tFalse\n",
         "mode:\t\trandom\nprograms:\t\t\\\n  maze --root \\n\\\n- qix --root \\n\\\n"
         "\t\t\t\t  @\t\t\t\t    \\n\\\n\nlock:\tFalse\n"},
        {"a list whose last line ends it",
         "programs:\t\\\n  maze --root \\n\\\n  qix --root \\n\nlock:\tFalse\n",
         "programs:\t\\\n  maze --root \\n\\\n  qix --root \\n\\\n\t\t\t\t  @\t\t\t\t    \\n\n"
         "lock:\tFalse\n"},
        {"a list at the end of the file", "programs:\t\\\n  maze --root \\n\\",
         "programs:\t\\\n  maze --root \\n\\\n\t\t\t\t  @\t\t\t\t    \\n\n"},
        {"no list", "timeout:\t0:10:00\n",
         "timeout:\t0:10:00\n\nprograms:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t  @\t\t\t\t    "
         "\\n\\\n\n"},
        {"a list whose last line ends it, then a blank line",
         "programs:\t\\\n  maze --root \\n\\\n  qix --root \\n\n\nlock:\tFalse\n",
         "programs:\t\\\n  maze --root \\n\\\n  qix --root \\n\\\n\t\t\t\t  @\t\t\t\t    \\n\n"
         "\nlock:\tFalse\n"},
        {"no list and no newline at the end", "timeout:\t0:10:00",
         "timeout:\t0:10:00\n\nprograms:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t  @\t\t\t\t    "
         "\\n\\\n\n"},
        {"an empty file", "",
         "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t  @\t\t\t\t    \\n\\\n\n"},
        {"an empty list", "programs:\n\nlock:\tFalse\n",
         "programs:\\\n\t\t\t\t  @\t\t\t\t    \\n\n\nlock:\tFalse\n"},
    };
    for (const TCase& c : cases) {
        TSandbox sandbox;
        const fs::path file = sandbox.Home() / ".xscreensaver";
        if (c.Before) WriteText(file, *c.Before);
        // The XScreenSaver config and libexec folders are redirected into the sandbox through
        // environment variables, so the real system folders are never touched.
        const fs::path configDir = sandbox.Root() / "xss-config";
        const fs::path libexecDir = sandbox.Root() / "xss-libexec";
        fs::create_directories(configDir);
        fs::create_directories(libexecDir);
        const std::map<std::string, std::string> places = {
            {"CORVANE_XSCREENSAVER_CONFIG_DIR", configDir.string()},
            {"CORVANE_XSCREENSAVER_LIBEXEC_DIR", libexecDir.string()}};
        ASSERT_EQ(sandbox.Install({"--xscreensaver"}, places), 0) << sandbox.InstallOutput();
        std::string after = c.After;
        // Each expected text holds exactly one @, which is replaced by the entry.
        after.replace(after.find('@'), 1, entry);
        EXPECT_EQ(ReadText(file), after) << c.What;
        // The installer copies the XML description from the data folder unchanged.
        EXPECT_EQ(ReadText(configDir / "corvane-slideshow.xml"),
                  ReadText(DataPath() + "/corvane-slideshow.xml"));
        EXPECT_EQ(fs::read_symlink(libexecDir / "corvane-slideshow"), ProgramPath());
        // Once is enough.
        ASSERT_EQ(sandbox.Install({"--xscreensaver"}, places), 0);
        EXPECT_EQ(ReadText(file), after) << c.What;

        // Undone byte for byte.
        ASSERT_EQ(sandbox.Install({"--uninstall"}, places), 0) << sandbox.InstallOutput();
        // When the file existed before, uninstalling restores its original bytes. When the
        // installer created it, uninstalling deletes it.
        if (c.Before) {
            EXPECT_EQ(ReadText(file), *c.Before) << c.What;
        } else {
            EXPECT_FALSE(fs::exists(file)) << c.What;
        }
        EXPECT_FALSE(fs::exists(configDir / "corvane-slideshow.xml"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(libexecDir / "corvane-slideshow")));
    }
}

// When the file has changed since (XScreenSaver writes it when its settings change), only the
// entry's line goes, with the continuation it added to the line before it.
TEST(Installer, UninstallFromAFileChangedSinceTakesOutTheEntryAlone) {
    const struct {
        const char* What;
        std::string Before;
    } cases[] = {
        {"a list whose last line ends it, then a blank line",
         "programs:\t\\\n  maze --root \\n\\\n  qix --root \\n\n\nlock:\tFalse\n"},
        {"a list ended by a blank line",
         "programs:\t\\\n  maze --root \\n\\\n  qix --root \\n\\\n\nlock:\tFalse\n"},
        {"a list whose last line ends it", "programs:\t\\\n  maze --root \\n\nlock:\tFalse\n"},
    };
    for (const auto& c : cases) {
        TSandbox sandbox;
        const fs::path file = sandbox.Home() / ".xscreensaver";
        WriteText(file, c.Before);
        // Both folders point to a path that does not exist, so only the ~/.xscreensaver file
        // matters here; the installer still returns 0.
        const std::map<std::string, std::string> places = {
            {"CORVANE_XSCREENSAVER_CONFIG_DIR", (sandbox.Root() / "none").string()},
            {"CORVANE_XSCREENSAVER_LIBEXEC_DIR", (sandbox.Root() / "none").string()}};
        ASSERT_EQ(sandbox.Install({"--xscreensaver"}, places), 0) << sandbox.InstallOutput();
        std::string changed = ReadText(file);
        // The 11 is the length of "lock:\tFalse". This edit imitates XScreenSaver rewriting the
        // file after the install.
        changed.replace(changed.find("lock:\tFalse"), 11, "lock:\tTrue");
        WriteText(file, changed);
        ASSERT_EQ(sandbox.Install({"--uninstall"}, places), 0) << sandbox.InstallOutput();
        // The expected text is the original with the same edit, so only the entry and the
        // continuation it added may have gone.
        std::string expected = c.Before;
        expected.replace(expected.find("lock:\tFalse"), 11, "lock:\tTrue");
        EXPECT_EQ(ReadText(file), expected) << c.What;
    }
}

// Installed with the prefix ~/.local, the program's files already lie in the default installation
// folder; the installer keeps them and never takes them away.
TEST(Installer, AnInstallationFolderThatHoldsTheProgramsOwnFilesKeepsThem) {
    // The program's own data is copied into the installation folder first, as if it had been
    // installed there beforehand.
    TSandbox sandbox;
    fs::remove_all(sandbox.App());
    fs::copy(DataPath(), sandbox.App(), fs::copy_options::recursive);
    const std::set<std::string> samples = Names(sandbox.Pics());
    // --data and --app-path both name the installation folder, so the installer's source and
    // target are the same folder.
    auto install = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"--data",     sandbox.App().string(),
                                         "--program",  ProgramPath(),
                                         "--app-path", sandbox.App().string()};
        args.insert(args.end(), options.begin(), options.end());
        TProcess installer(InstallerPath(), args, sandbox.Environment(), sandbox.Root());
        // Wait returns no value on timeout; -1 then makes the status check fail.
        const int status = installer.Wait(60000).value_or(-1);
        return std::make_pair(status, installer.Output() + installer.Errors());
    };
    const auto [status, output] = install({});
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(ReadText(sandbox.RegistryFile()), "AppPath=" + sandbox.App().string() + "/\n");
    const auto [uninstallStatus, uninstallOutput] = install({"--uninstall"});
    ASSERT_EQ(uninstallStatus, 0) << uninstallOutput;
    // After uninstall the program's own files and samples remain. The registry file is removed
    // entirely, since it held only the AppPath line.
    EXPECT_TRUE(fs::is_regular_file(sandbox.App() / "readme.txt"));
    EXPECT_TRUE(fs::is_regular_file(sandbox.App() / "more" / "index.html"));
    EXPECT_EQ(Names(sandbox.Pics()), samples);
    EXPECT_FALSE(fs::exists(sandbox.RegistryFile()));
}

TEST(Installer, SaysWhatItLacksTheRightsFor) {
    TSandbox sandbox;
    // Folders under /nonexistent cannot be created. The install still succeeds, reports each
    // skipped step, and adds the ~/.xscreensaver entry anyway.
    ASSERT_EQ(sandbox.Install({"--xscreensaver"},
                              {{"CORVANE_XSCREENSAVER_CONFIG_DIR", "/nonexistent/config"},
                               {"CORVANE_XSCREENSAVER_LIBEXEC_DIR", "/nonexistent/libexec"}}),
              0)
        << sandbox.InstallOutput();
    EXPECT_NE(sandbox.InstallOutput().find("Skipped /nonexistent/config/corvane-slideshow.xml"),
              std::string::npos)
        << sandbox.InstallOutput();
    EXPECT_NE(sandbox.InstallOutput().find("Skipped the link in /nonexistent/libexec"),
              std::string::npos);
    EXPECT_NE(ReadText(sandbox.Home() / ".xscreensaver").find(ProgramPath() + " --root"),
              std::string::npos);
}

// Both an unknown option and --app-path without its value give status 2.
TEST(Installer, RefusesBadOptions) {
    TSandbox sandbox;
    EXPECT_EQ(sandbox.Install({"--bogus"}), 2);
    EXPECT_EQ(sandbox.Install({"--app-path"}), 2);
}

}  // namespace
}  // namespace corvane::test
