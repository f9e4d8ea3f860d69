// The settings dialog's page "Linux" through the settings file on disk: what it shows for a file
// with and without the section, what OK, Cancel and Default Settings do with it, and the picture
// list following the pictures folder, as far as what the show then reads.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include "FormOptionsFixture.h"

namespace corvane {
namespace {

// The Linux page's values as the controls show them.
struct TLinuxValues {
    bool Subfolders, AllScreens, SmoothScaling;
    // Fill is 1 only while rbFillBlurred is checked and 0 for any other fill choice; Caption is
    // the caption box's current index.
    int Fill, Caption;
    bool Shuffle;
    // The defaulted equality compares all six fields memberwise, so one EXPECT_EQ checks the whole
    // page at once.
    bool operator==(const TLinuxValues&) const = default;
};

// gtest prints both sides of a failed EXPECT_EQ on TLinuxValues through this, naming each field.
std::ostream& operator<<(std::ostream& out, const TLinuxValues& v) {
    return out << "Subfolders=" << v.Subfolders << " AllScreens=" << v.AllScreens
               << " SmoothScaling=" << v.SmoothScaling << " Fill=" << v.Fill
               << " Caption=" << v.Caption << " Shuffle=" << v.Shuffle;
}

class LinuxPage : public FormOptions {
  protected:
    // Each control is found by its object name; a missing or differently named control fails here
    // rather than reading as a default.
    TLinuxValues Shown() {
        return {Control<QCheckBox>("chkSubfolders").isChecked(),
                Control<QCheckBox>("chkAllScreens").isChecked(),
                Control<QCheckBox>("chkSmoothScaling").isChecked(),
                Control<QRadioButton>("rbFillBlurred").isChecked() ? 1 : 0,
                Control<QComboBox>("cbCaption").currentIndex(),
                Control<QCheckBox>("chkShuffle").isChecked()};
    }
    QString FolderShown() { return Control<QLineEdit>("edPicturesFolder").text(); }
    QString Note() { return Control<QLabel>("lblPicturesNote").text(); }
    // Names and Ticks walk Pictures() by the same index, so entry i of one vector belongs to entry
    // i of the other.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < Pictures().Count(); ++i) names.push_back(Pictures().Name(i).toStdString());
        return names;
    }
    std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        for (int i = 0; i < Pictures().Count(); ++i) ticks.push_back(Pictures().Checked(i));
        return ticks;
    }
    void ClickOk() { Control<QPushButton>("btnOk").click(); }
    // The section "Linux" of the file written at the program's end.
    std::string WrittenSection() {
        // Finalizing writes the settings to disk; EXPECT_TRUE lets a failed write be reported
        // while the reading still goes on.
        EXPECT_TRUE(FinalizeNyBase());
        const std::string file = ReadConfig();
        const size_t start = file.find("[Linux]\n");
        if (start == std::string::npos) return "";
        // The section ends at the first blank line and the length runs through its first newline:
        // for "[Linux]\nA=1\n\n" at 0 the pair is found at 11, giving 12 characters,
        // "[Linux]\nA=1\n".
        return file.substr(start, file.find("\n\n", start) - start + 1);
    }
};

// InstalledSettings has no Linux section here, so every value on the page comes from the defaults.
TEST_F(LinuxPage, AFileWithoutTheSectionShowsTheDefaultsAndOkStoresThem) {
    WritePicture("a.bmp", 0);
    WriteConfig(InstalledSettings);
    StartUp();
    Open();
    // Shuffle shows 0: the show shuffles nothing without the key.
    EXPECT_EQ(Shown(), (TLinuxValues{false, true, true, 0, 0, false}));
    EXPECT_EQ(FolderShown().toStdString(), Pics().string());
    EXPECT_EQ(Note(), "The installation's own folder.");
    // The installation's own folder is already chosen, so there is nothing for the folder's
    // default button to restore.
    EXPECT_FALSE(Control<QPushButton>("btnPicturesDefault").isEnabled());
    ClickOk();
    // The own folder is stored as the empty Pictures value, and OK writes every key even though
    // none was in the file.
    EXPECT_EQ(WrittenSection(),
              "[Linux]\nPictures=\nSubfolders=0\nAllScreens=1\nSmoothScaling=1\nFill=0\n"
              "Caption=0\nShuffle=0\n");
}

// Own is a key the page does not know; it must survive OK with its place kept.
TEST_F(LinuxPage, StoredValuesShowAndOkStoresTheChangesKeepingOtherKeys) {
    WritePicture("a.bmp", 0);
    const std::string other = (FFolder / "Other").string();
    WritePictureAt(FFolder / "Other" / "x.bmp", 1);
    WriteConfig(std::string(InstalledSettings) + "[Linux]\nOwn=kept\nPictures=" + other +
                "\nAllScreens=0\nSmoothScaling=0\nFill=1\nCaption=3\nShuffle=1\n\n");
    StartUp();
    Open();
    // Subfolders is absent from the file, so it shows its default false.
    EXPECT_EQ(Shown(), (TLinuxValues{false, false, false, 1, 3, true}));
    EXPECT_EQ(FolderShown().toStdString(), other);
    EXPECT_EQ(Names(), std::vector<std::string>{"x.bmp"});
    // An existing folder other than the own one, holding pictures, gets no note.
    EXPECT_EQ(Note(), "");
    EXPECT_TRUE(Control<QPushButton>("btnPicturesDefault").isEnabled());

    Control<QCheckBox>("chkAllScreens").setChecked(true);
    Control<QRadioButton>("rbFillColor").setChecked(true);
    Control<QComboBox>("cbCaption").setCurrentIndex(2);
    Control<QCheckBox>("chkShuffle").setChecked(false);
    ClickOk();
    // Changed keys are rewritten where they stood, and the absent Subfolders is added after the
    // last existing key.
    EXPECT_EQ(WrittenSection(), "[Linux]\nOwn=kept\nPictures=" + other +
                                    "\nAllScreens=1\nSmoothScaling=0\nFill=0\nCaption=2\n"
                                    "Shuffle=0\nSubfolders=0\n");
}

TEST_F(LinuxPage, ValuesThatNameNoChoiceShowTheDefault) {
    WritePicture("a.bmp", 0);
    // Fill=7 and Caption=-2 name no choice, while Shuffle=x and AllScreens=abc are no numbers;
    // each must fall back to its default.
    WriteConfig("[Linux]\nFill=7\nCaption=-2\nShuffle=x\nAllScreens=abc\n");
    StartUp();
    Open();
    // Text that is no number reads as the default, as the show reads it.
    EXPECT_EQ(Shown(), (TLinuxValues{false, true, true, 0, 0, false}));
}

TEST_F(LinuxPage, CancelChangesNothing) {
    for (int i = 0; i < 2; ++i) WritePicture(PictureName(i), i);
    WritePictureAt(FFolder / "Other" / "x.bmp", 2);
    const std::string original =
        std::string(InstalledSettings) + "[Linux]\nSubfolders=0\nShuffle=1\n\n[PicsChecked]\n0=1\n\n";
    WriteConfig(original);
    StartUp();
    // The list as StartUp built it, kept to compare after the dialog is dismissed.
    const std::vector<std::string> listed = PicList;
    TfrmOptions& form = Open();
    form.SetPicturesFolder(QString::fromStdString((FFolder / "Other").string()));
    Control<QCheckBox>("chkSubfolders").setChecked(true);
    Control<QCheckBox>("chkShuffle").setChecked(false);
    Control<QComboBox>("cbCaption").setCurrentIndex(1);
    // After the click on Button13, neither the folder change nor the other edits may reach the
    // lists or the file.
    Control<QPushButton>("Button13").click();
    EXPECT_EQ(PicList, listed);
    EXPECT_EQ(PicsChecked, std::vector<std::string>{"1"});
    // ASSERT stops the test here, since comparing the file would mean nothing if it was not
    // written.
    ASSERT_TRUE(FinalizeNyBase());
    // The file must come back byte for byte as written, including the blank lines between
    // sections.
    EXPECT_EQ(ReadConfig(), original);
}

TEST_F(LinuxPage, DefaultSettingsSetANewInstallationsValuesAndStoreNothingUntilOk) {
    WritePicture("a.bmp", 0);
    WritePicture("b.bmp", 1);
    WritePictureAt(FFolder / "Other" / "x.bmp", 2);
    WritePictureAt(FFolder / "Other" / "sub" / "y.bmp", 3);
    WriteConfig(std::string(InstalledSettings) +
                "[Linux]\nPictures=Other\nSubfolders=1\nAllScreens=0\nSmoothScaling=0\nFill=1\n"
                "Caption=2\nShuffle=0\n\n[PicsChecked]\n0=1\n\n");
    StartUp();
    Open();
    // Pictures=Other is relative and Subfolders=1 lists the tree, so the sub folder's picture is
    // listed first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub/y.bmp", "x.bmp"}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true}));
    // A snapshot of the in-memory settings, to show the default button stores nothing by itself.
    const std::string stored = Config->Text();

    // Button15 asks for confirmation; this answers the modal with OK, and dynamic_cast to a
    // reference throws std::bad_cast if the modal is not a QMessageBox.
    test::AnswerNextModal([](QWidget& modal) {
        dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
    });
    Control<QPushButton>("Button15").click();
    // A new installation shuffles: its settings file says so.
    EXPECT_EQ(Shown(), (TLinuxValues{false, true, true, 0, 0, true}));
    EXPECT_EQ(FolderShown().toStdString(), Pics().string());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true}));
    // The caption counts ticked pictures over listed ones: both own pictures are ticked, so 2/2.
    EXPECT_EQ(Caption("gbPic"), " Pics (2/2) ");
    EXPECT_EQ(Config->Text(), stored);
    ClickOk();
    EXPECT_EQ(WrittenSection(),
              "[Linux]\nPictures=\nSubfolders=0\nAllScreens=1\nSmoothScaling=1\nFill=0\n"
              "Caption=0\nShuffle=1\n");
}

TEST_F(LinuxPage, AnotherFolderIsListedAtOnceAndIsWhatTheShowReadsAfterOk) {
    // WritePicture returns the path it wrote, so own holds the three full paths in listing order.
    const std::vector<std::string> own = {WritePicture("a.bmp", 0), WritePicture("b.bmp", 1),
                                          WritePicture("c.bmp", 2)};
    const std::filesystem::path other = FFolder / "Other";
    const std::string x = WritePictureAt(other / "x.bmp", 3);
    WritePictureAt(other / "y.bmp", 4);
    WritePictureAt(other / "sub" / "z.bmp", 5);
    WriteConfig(InstalledSettings);
    StartUp();
    TfrmOptions& form = Open();
    // b.bmp is unticked in the own folder before leaving it, to check later that its tick is
    // remembered.
    Pictures().SetChecked(1, false);  // b.bmp

    form.SetPicturesFolder(QString::fromStdString(other.string()));
    EXPECT_EQ(form.PicturesFolderShown().toStdString(), other.string());
    EXPECT_EQ(FolderShown().toStdString(), other.string());
    EXPECT_EQ(Names(), (std::vector<std::string>{"x.bmp", "y.bmp"}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true}));  // pictures new to the dialog
    EXPECT_EQ(Caption("gbPic"), " Pics (2/2) ");
    // The new list selects its first entry, which the preview then loads.
    EXPECT_EQ(Pictures().ItemIndex(), 0);
    // The preview shows the new list's first picture.
    ASSERT_TRUE(test::WaitUntil([&] { return !form.PreviewPending(); }));
    EXPECT_TRUE(SamePixels(PreviewPicture(), Fitted(x)));

    // Subfolders: the tree, named by the path below the folder; ticks go by path.
    Control<QCheckBox>("chkSubfolders").setChecked(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub/z.bmp", "x.bmp", "y.bmp"}));
    EXPECT_EQ(Pictures().item(0)->toolTip(), "sub/z.bmp");
    Pictures().SetChecked(2, false);  // y.bmp
    // y.bmp was unticked by path, so it stays unticked once the list drops back to the folder's
    // top level.
    Control<QCheckBox>("chkSubfolders").setChecked(false);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false}));

    // The installation's own folder again: stored as the empty value; b.bmp is still unticked.
    form.SetPicturesFolder(QString::fromStdString(Pics().string() + "/"));
    EXPECT_EQ(Note(), "The installation's own folder.");
    // The own folder's three pictures come back with b.bmp's earlier untick kept.
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(form.PictureFiles(), own);

    form.SetPicturesFolder(QString::fromStdString(other.string()));
    ClickOk();
    // Another folder is stored as its full path, unlike the own folder's empty value.
    EXPECT_EQ(Config->ReadString("Linux", "Pictures", ""), other.string());
    EXPECT_EQ(PicList, form.PictureFiles());
    EXPECT_EQ(PicsChecked, std::vector<std::string>{"0"});  // x.bmp; y.bmp stayed unticked
    // None of the folder switches may have reported anything.
    EXPECT_TRUE(TakeReported().empty());

    // What the show reads at its next start.
    FForm.reset();
    FinalizeSlideshowLists();
    InitializeSlideshowLists();
    EXPECT_EQ(PicturesFolder(), other.string());
    EXPECT_EQ(PicList, (std::vector<std::string>{x, (other / "y.bmp").string()}));
    EXPECT_EQ(PicsChecked, std::vector<std::string>{"0"});
}

TEST_F(LinuxPage, AnEmptyOrMissingFolderEmptiesTheListAndThePreviewQuietly) {
    WritePicture("a.bmp", 0);
    // Empty exists without pictures; Missing is never created, so both cases go through the same
    // loop.
    std::filesystem::create_directory(FFolder / "Empty");
    StartUp();
    TfrmOptions& form = Open();
    // The preview holds a picture before switching, so its emptying below is a real change.
    ASSERT_NE(Player().Picture().Graphic(), nullptr);
    for (const char* folder : {"Empty", "Missing"}) {
        form.SetPicturesFolder(QString::fromStdString((FFolder / folder).string()));
        EXPECT_EQ(Pictures().Count(), 0) << folder;
        EXPECT_EQ(Caption("gbPic"), " Pics (0/0) ") << folder;
        // With nothing listed, OK is disabled.
        EXPECT_FALSE(OkEnabled()) << folder;
        EXPECT_EQ(Player().Picture().Graphic(), nullptr) << folder;
        EXPECT_FALSE(form.PreviewPending()) << folder;
    }
    // The loop ended on Missing, so the note left is the one for a folder that does not exist.
    EXPECT_EQ(Note(), "This folder does not exist.");
    form.SetPicturesFolder(QString::fromStdString((FFolder / "Empty").string()));
    EXPECT_EQ(Note(), "This folder holds no pictures.");
    // A relative folder lies below the installation folder.
    form.SetPicturesFolder("Pics");
    EXPECT_EQ(Pictures().Count(), 1);
    EXPECT_TRUE(OkEnabled());
    // Pending events are run so that anything reported later would be collected before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(TakeReported().empty());
}

}  // namespace
}  // namespace corvane
