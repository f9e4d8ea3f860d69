// The settings dialog with a real installation folder: its start-up from the settings file and
// the playlists, the refresh of its dependent controls and captions, OK, Cancel and Default
// Settings through the settings file on disk, and the preview as the lists are clicked.

#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextBrowser>
#include <QToolButton>

#include <set>

#include "FormOptionsFixture.h"
#include "dialog/CheckBox.h"
#include "dialog/ColorComboBox.h"
#include "dialog/DialogArt.h"
#include "dialog/PageControl.h"
#include "dialog/RadioGroup.h"
#include "dialog/TextWindow.h"
#include "settings/SettingsTable.h"

namespace corvane {
namespace {

// The pictures differ in extension and letter case, and a.bmp is the one the preview must show
// first; more/index.html is the page the text browser is expected to load.
TEST_F(FormOptions, StartsFromTheSettingsAndThePlaylists) {
    const std::string first = WritePicture("a.bmp", 0);
    WritePicture("B.bmp", 1);
    WritePicture("c.jpg", 2);
    std::filesystem::create_directory(FFolder / "more");
    std::ofstream(FFolder / "more" / "index.html") << "<html><body>More</body></html>";
    // The effect playlist is 1-based: its entries 2 and 5 tick rows 1 and 4, and with no
    // PicsChecked section every picture stays ticked.
    WriteConfig(
        "[frmOptions]\nseStep.Value=7\nccbBgColor.SelectedColor=255\nchkStretch.Checked=0\n"
        "rgAutoPic.ItemIndex=0\n\n[EffsChecked]\n0=2\n1=5\n\n");
    StartUp();
    TfrmOptions& form = Open();

    EXPECT_EQ(form.windowTitle(), "Preferences");
    EXPECT_EQ(form.size(), QSize(661, 432));
    EXPECT_EQ(Control<QLabel>("lblVer").text(), "Corvane Slideshow 1.10.7.729");
    const QString notice = Control<QLabel>("lblCopyright").text();
    EXPECT_TRUE(notice.startsWith("Corvane Slideshow is a trademark")) << notice.toStdString();
    auto& pages = Control<TPageControl>("pcOpt");
    EXPECT_EQ(pages.currentWidget()->objectName(), "tsGeneral");
    EXPECT_FALSE(pages.isTabVisible(pages.indexOf(&Control<QWidget>("tsUI"))));
    EXPECT_EQ(Control<QTextBrowser>("wbMain").source(),
              QUrl::fromLocalFile(QString::fromStdString((FFolder / "more/index.html").string())));

    // The 171 effects are numbered from "[#001]", so the last row, 170, reads "[#171]".
    ASSERT_EQ(Effects().Count(), 171);
    EXPECT_EQ(Effects().item(0)->text(), "[#001] Expand from right");
    EXPECT_EQ(Effects().item(170)->text(), "[#171] Random Bars Vertical");
    EXPECT_TRUE(Effects().Checked(1));
    EXPECT_TRUE(Effects().Checked(4));
    EXPECT_EQ(Effects().CheckedCount(), 2);
    ASSERT_EQ(Pictures().Count(), 3);
    EXPECT_EQ(Pictures().item(0)->text(), "[#001]");
    EXPECT_EQ(Pictures().item(2)->text(), "[#003]");
    EXPECT_EQ(Pictures().CheckedCount(), 3);  // no picture playlist: every picture
    EXPECT_EQ(Effects().ItemIndex(), 0);
    EXPECT_EQ(Pictures().ItemIndex(), 0);
    EXPECT_EQ(Caption("gbEffect"), " Effects (2/171) ");
    EXPECT_EQ(Caption("gbPic"), " Pics (3/3) ");
    EXPECT_TRUE(OkEnabled());

    // The stored values, and what the preview makes of them.
    EXPECT_EQ(Control<TSpinEdit>("seStep").IntValue(), 7);
    EXPECT_EQ(Control<TSpinEdit>("seDelay").IntValue(), 40);  // no key: the design's value
    EXPECT_FALSE(Control<TCheckBox>("chkStretch").isChecked());
    EXPECT_EQ(Control<TRadioGroup>("rgAutoPic").ItemIndex(), 0);
    EXPECT_EQ(Control<TRadioGroup>("rgAutoEffect").ItemIndex(), 1);
    // The stored step 7 and background 255 are expected on the player as well as on the controls,
    // together with the values that no key sets, such as the centring.
    EXPECT_EQ(Player().Step(), 7);
    EXPECT_EQ(Player().Color(), 255u);
    EXPECT_FALSE(Player().Stretch());
    EXPECT_TRUE(Player().Center());
    EXPECT_EQ(Player().ThreadPriority(), tpIdle);
    EXPECT_TRUE(Player().ExactTiming());
    // The preview covers the monitor drawing's screen (the two stand where the style leaves
    // room: at the design's 208, 35 in a style with room there).
    EXPECT_EQ(Player().geometry(), MonitorScreen.translated(Control<QLabel>("Image1").pos()));
    EXPECT_EQ(Player().size(), QSize(152, 112));
    // The first picture, fitted to the preview, is shown.
    EXPECT_TRUE(SamePixels(PreviewPicture(), Fitted(first)));
    // The screen bitmap must equal a.bmp resampled to the preview's 152 by 112, just as the
    // player's picture must.
    EXPECT_TRUE(SamePixels(Player().ScreenBitmap(), Fitted(first)));
    // A normal start-up sends nothing to the error report.
    EXPECT_TRUE(TakeReported().empty());
}

// Each step acts on the lists and then checks both captions and OK; OK is enabled only in the
// steps where both lists have at least one tick.
TEST_F(FormOptions, OkIsEnabledWhileAnEffectAndAPictureAreTickedAndTheCaptionsCount) {
    for (int i = 0; i < 4; ++i) WritePicture(PictureName(i), i);
    StartUp();
    Open();
    struct TStep {
        std::function<void()> Act;
        const char* Effects;
        const char* Pictures;
        bool Ok;
    };
    // The helper returns a closure, so each button is clicked when its step runs and not while the
    // table is built.
    auto click = [this](const char* button) {
        return [this, button] { Control<QToolButton>(button).click(); };
    };
    // The first step does nothing: without playlists every effect and all four pictures start
    // ticked.
    const TStep steps[] = {
        {[] {}, " Effects (171/171) ", " Pics (4/4) ", true},
        {[this] { Effects().SetChecked(3, false); }, " Effects (170/171) ", " Pics (4/4) ", true},
        {click("tbUncheckAll"), " Effects (0/171) ", " Pics (4/4) ", false},
        {[this] { Effects().SetChecked(170, true); }, " Effects (1/171) ", " Pics (4/4) ", true},
        {click("ToolButton4"), " Effects (1/171) ", " Pics (0/4) ", false},
        {[this] {
             // ToolButton6 ticks the selected rows 1 and 3, so the pictures go from 0/4 to 2/4.
             Pictures().clearSelection();
             Pictures().SetSelected(1, true);
             Pictures().SetSelected(3, true);
             Control<QToolButton>("ToolButton6").click();
         },
         " Effects (1/171) ", " Pics (2/4) ", true},
        {[this] {
             // ToolButton7 unticks only the selected row 1 and leaves row 3 ticked: 1/4.
             Pictures().clearSelection();
             Pictures().SetSelected(1, true);
             Control<QToolButton>("ToolButton7").click();
         },
         " Effects (1/171) ", " Pics (1/4) ", true},
        {click("ToolButton2"), " Effects (1/171) ", " Pics (4/4) ", true},
        {[this] {
             // Unticking the selected row 170, the only ticked effect, takes the effects to 0/171
             // and disables OK.
             Effects().clearSelection();
             Effects().SetSelected(170, true);
             Control<QToolButton>("ToolButton3").click();
         },
         " Effects (0/171) ", " Pics (4/4) ", false},
        {[this] {
             // The selection is not cleared here, so rows 170 and 0 are both selected and tbCheck
             // ticks the two: 2/171.
             Effects().SetSelected(0, true);
             Control<QToolButton>("tbCheck").click();
         },
         " Effects (2/171) ", " Pics (4/4) ", true},
        {click("tbCheckAll"), " Effects (171/171) ", " Pics (4/4) ", true},
    };
    // The step number goes into each failure message.
    int n = 0;
    for (const TStep& step : steps) {
        step.Act();
        EXPECT_EQ(Caption("gbEffect"), step.Effects) << "step " << n;
        EXPECT_EQ(Caption("gbPic"), step.Pictures) << "step " << n;
        EXPECT_EQ(OkEnabled(), step.Ok) << "step " << n;
        ++n;
    }
}

// No picture is written, so the folder SetUp made is empty: no item, OK disabled, no graphic, and
// the report names the folder.
TEST_F(FormOptions, AnEmptyPicturesFolderLeavesOkDisabledAndSaysSo) {
    StartUp();
    Open();
    EXPECT_EQ(Pictures().Count(), 0);
    EXPECT_EQ(Caption("gbPic"), " Pics (0/0) ");
    EXPECT_FALSE(OkEnabled());
    EXPECT_EQ(TakeReported(), std::vector<std::string>{"No pictures found in " + Pics().string()});
    EXPECT_EQ(Player().Picture().Graphic(), nullptr);
}

TEST_F(FormOptions, DefaultSettingsAskFirstAndStoreNothing) {
    for (int i = 0; i < 3; ++i) WritePicture(PictureName(i), i);
    // EffsChecked ticks a single effect, so the caption reads 1/171 until the defaults tick all
    // 171.
    WriteConfig(std::string(InstalledSettings) + "[EffsChecked]\n0=9\n\n[PicsChecked]\n0=1\n\n");
    StartUp();
    Open();
    auto& step = Control<TSpinEdit>("seStep");
    auto& border = Control<TSpinEdit>("seBorderWidth");
    auto& background = Control<TColorComboBox>("ccbBgColor");
    step.SetValue(50);
    border.SetValue(6);
    background.SetSelectedColor(0x00FFFF);
    Control<TCheckBox>("chkCenter").setChecked(false);
    Control<TRadioGroup>("rgAutoEffect").SetItemIndex(0);
    // The settings text is kept before the reset so that the end can show Default Settings changed
    // the controls but stored nothing.
    const std::string stored = Config->Text();

    QString question;
    // The reply is arranged before the click because Button15 opens a modal message box and the
    // click does not return while it is open; the box's text is kept for the check.
    auto answer = [&](QMessageBox::StandardButton button) {
        test::AnswerNextModal([&question, button](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            question = box.text();
            box.button(button)->click();
        });
        Control<QPushButton>("Button15").click();
    };
    answer(QMessageBox::Cancel);
    EXPECT_EQ(question, "Are you sure you want to restore the default settings?");
    EXPECT_EQ(step.IntValue(), 50);
    EXPECT_EQ(Caption("gbEffect"), " Effects (1/171) ");
    // Border width 6 keeps the border colour enabled; the defaults' width 0 disables it and its
    // label further down.
    EXPECT_TRUE(Control<QComboBox>("ccbBorderColor").isEnabled());

    answer(QMessageBox::Ok);
    // The restored values are those of InstalledSettings; its ccbBorderColor value 16711680 is
    // 0xFF0000.
    EXPECT_EQ(step.IntValue(), 4);
    EXPECT_EQ(Control<TSpinEdit>("seDelay").IntValue(), 40);
    EXPECT_EQ(Control<TSpinEdit>("sePicDelay").IntValue(), 1000);
    EXPECT_EQ(border.IntValue(), 0);
    EXPECT_EQ(background.SelectedColor(), 0u);
    EXPECT_EQ(Control<TColorComboBox>("ccbBorderColor").SelectedColor(), 0xFF0000u);
    EXPECT_TRUE(Control<TCheckBox>("chkCenter").isChecked());
    EXPECT_EQ(Control<TRadioGroup>("rgAutoEffect").ItemIndex(), 1);
    EXPECT_EQ(Caption("gbEffect"), " Effects (171/171) ");
    EXPECT_EQ(Caption("gbPic"), " Pics (3/3) ");
    EXPECT_FALSE(Control<QComboBox>("ccbBorderColor").isEnabled());
    EXPECT_FALSE(Control<QLabel>("lblBorderColor").isEnabled());
    EXPECT_EQ(Player().Step(), 4);
    EXPECT_EQ(Config->Text(), stored);  // nothing stored until OK
}

// Without its keys in the settings file a control shows its design value, which is the value the
// program takes for a missing key: the form holds the table of settings' defaults.
TEST_F(FormOptions, EveryControlOfTheTableStartsAtTheTablesDefault) {
    WritePicture("a.bmp", 0);
    // The only section is [Linux], so no key of frmOptions is present and every control keeps its
    // design value.
    WriteConfig("[Linux]\nAllScreens=1\n");
    StartUp();
    Open();
    int checked = 0;
    // Each key of the options section reads "control.property": for "seStep.Value" the control
    // named seStep is found and its Qt property Value is read.
    for (const TSetting& setting : SettingsTable) {
        if (setting.Section != OptionsSection) continue;
        const std::string key(setting.Key);
        const size_t dot = key.find('.');
        const QObject& control = Control<QObject>(key.substr(0, dot).c_str());
        const QVariant value = control.property(key.substr(dot + 1).c_str());
        ASSERT_TRUE(value.isValid()) << key;
        // Check boxes compare as 0 or 1, every other kind as a whole number.
        EXPECT_EQ(setting.Kind == TSettingKind::Boolean ? int32_t(value.toBool())
                                                         : int32_t(value.toLongLong()),
                  setting.Default)
            << key;
        ++checked;
    }
    // The count must match the eleven keys that InstalledSettings lists.
    EXPECT_EQ(checked, 11);
}

TEST_F(FormOptions, TheControlValuesReachThePreviewAndTheBorderColourNeedsABorder) {
    WritePicture("a.bmp", 0);
    StartUp();
    Open();
    auto& width = Control<TSpinEdit>("seBorderWidth");
    auto& colour = Control<QComboBox>("ccbBorderColor");
    auto& label = Control<QLabel>("lblBorderColor");
    // Width 0 comes twice so that the return to zero is seen to disable the colour and its label
    // again.
    for (const int w : {0, 1, 0, 100}) {
        width.SetValue(w);
        EXPECT_EQ(colour.isEnabled(), w > 0) << w;
        EXPECT_EQ(label.isEnabled(), w > 0) << w;
        EXPECT_EQ(Player().FrameWidth(), w);
    }
    Control<TColorComboBox>("ccbBorderColor").SetSelectedColor(0x008000);
    EXPECT_EQ(Player().FrameColor(), 0x008000u);
    // The player keeps the top byte of the background colour; it is not masked off.
    Control<TColorComboBox>("ccbBgColor").SetSelectedColor(0xFF00000F);
    EXPECT_EQ(Player().Color(), 0xFF00000Fu);
    Control<TCheckBox>("chkProportional").setChecked(false);
    EXPECT_FALSE(Player().Proportional());
    Control<TSpinEdit>("seStep").SetValue(13);
    EXPECT_EQ(Player().Step(), 13);
    // A step interval beyond the player's 16 bits is held at the longest it can wait.
    Control<TSpinEdit>("seDelay").SetValue(70000);
    // 70000 exceeds 65535, the largest 16-bit value, so the delay is held there; 250 passes
    // through unchanged.
    EXPECT_EQ(Player().Delay(), 65535);
    Control<TSpinEdit>("seDelay").SetValue(250);
    EXPECT_EQ(Player().Delay(), 250);
}

TEST_F(FormOptions, OkStoresTheControlValuesAndBothPlaylistsInTheSettingsFile) {
    for (int i = 0; i < 5; ++i) WritePicture(PictureName(i), i);
    // The picture interval's key is missing: its value is neither loaded nor stored.
    std::string settings = InstalledSettings;
    // 22 is the length of "sePicDelay.Value=1000\n": 10 characters of the name, 7 of ".Value=", 4
    // digits and the newline.
    settings.erase(settings.find("sePicDelay.Value=1000\n"), 22);
    WriteConfig(settings);
    StartUp();
    TfrmOptions& form = Open();
    // Unticking everything first leaves the playlists holding only the rows ticked next: effects
    // 0, 4 and 170, pictures 0 and 3.
    Control<QToolButton>("tbUncheckAll").click();
    Control<QToolButton>("ToolButton4").click();
    for (const int item : {0, 4, 170}) Effects().SetChecked(item, true);
    for (const int item : {0, 3}) Pictures().SetChecked(item, true);
    Control<TSpinEdit>("seStep").SetValue(9);
    Control<TSpinEdit>("sePicDelay").SetValue(5000);
    Control<TColorComboBox>("ccbBgColor").SetSelectedColor(0xFF000005);
    Control<TCheckBox>("chkStretch").setChecked(false);
    Control<TRadioGroup>("rgAutoPic").SetItemIndex(0);

    Control<QPushButton>("btnOk").click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // The effect playlist stores 1-based numbers (row 170 becomes "171"), the picture playlist the
    // 0-based rows as they are.
    EXPECT_EQ(EffsChecked, (std::vector<std::string>{"1", "5", "171"}));
    EXPECT_EQ(PicsChecked, (std::vector<std::string>{"0", "3"}));

    // The file is read only after FinalizeNyBase, which must succeed.
    ASSERT_TRUE(FinalizeNyBase());
    const std::string file = ReadConfig();
    // seDelay and rgAutoEffect were not touched and keep their loaded values; 0xFF000005 is stored
    // as the signed 32-bit -16777211, that is 4278190085 minus 2^32; each playlist section numbers
    // its keys from 0.
    for (const char* part :
         {"seStep.Value=9\n", "seDelay.Value=40\n", "ccbBgColor.SelectedColor=-16777211\n",
          "chkStretch.Checked=0\n", "rgAutoPic.ItemIndex=0\n", "rgAutoEffect.ItemIndex=1\n",
          "[EffsChecked]\n0=1\n1=5\n2=171\n\n", "[PicsChecked]\n0=0\n1=3\n\n"})
        EXPECT_NE(file.find(part), std::string::npos) << part << " in\n" << file;
    // The picture interval was set to 5000, yet its key, missing at load, is still absent.
    EXPECT_EQ(file.find("sePicDelay"), std::string::npos);
    EXPECT_TRUE(TakeReported().empty());
}

TEST_F(FormOptions, CancelLeavesTheSettingsFileByteForByte) {
    for (int i = 0; i < 3; ++i) WritePicture(PictureName(i), i);
    // PicsChecked comes before EffsChecked, so a rewrite of the file in a different section order
    // would also fail the comparison.
    const std::string original =
        std::string(InstalledSettings) + "[PicsChecked]\n0=2\n\n[EffsChecked]\n0=7\n1=8\n\n";
    WriteConfig(original);
    StartUp();
    TfrmOptions& form = Open();
    // Ticks, a step and a border colour all change before Cancel, so each kind of change could
    // show up in the file.
    Control<QToolButton>("tbCheckAll").click();
    Control<QToolButton>("ToolButton4").click();
    Pictures().SetChecked(0, true);
    Control<TSpinEdit>("seStep").SetValue(77);
    Control<TColorComboBox>("ccbBorderColor").SetSelectedColor(0x0000FF);
    Control<QPushButton>("Button13").click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // After Cancel the playlists in memory still hold the loaded entries.
    EXPECT_EQ(PicsChecked, std::vector<std::string>{"2"});
    EXPECT_EQ(EffsChecked, (std::vector<std::string>{"7", "8"}));
    ASSERT_TRUE(FinalizeNyBase());
    EXPECT_EQ(ReadConfig(), original);
}

TEST_F(FormOptions, PlaylistEntriesThatAreNoNumbersOrNameNoItemAreSettledQuietly) {
    for (int i = 0; i < 3; ++i) WritePicture(PictureName(i), i);
    // In the effects "abc" counts as 1, "500" and "0" name no effect, "3" is row 2 and "0x0A" row
    // 9; in the pictures "x" counts as 0, "7" and "-1" name no row and "2" is row 2.
    WriteConfig(
        "[EffsChecked]\n0=abc\n1=500\n2=3\n3=0\n4=0x0A\n\n"
        "[PicsChecked]\n0=x\n1=7\n2=2\n3=-1\n\n");
    StartUp();
    Open();
    std::vector<int> effects, pictures;
    for (int i = 0; i < Effects().Count(); ++i)
        if (Effects().Checked(i)) effects.push_back(i);
    for (int i = 0; i < Pictures().Count(); ++i)
        if (Pictures().Checked(i)) pictures.push_back(i);
    EXPECT_EQ(effects, (std::vector<int>{0, 2, 9}));  // "abc" counts as effect 1
    EXPECT_EQ(pictures, (std::vector<int>{0, 2}));    // "x" counts as picture 0
    EXPECT_TRUE(TakeReported().empty());
}

TEST_F(FormOptions, TypedValuesAreBroughtIntoRangeWhenTheBoxIsLeft) {
    WritePicture("a.bmp", 0);
    StartUp();
    Open();
    struct TCase {
        const char* Box;
        const char* Typed;
        int Value;
        const char* Shown;
    };
    // Each box is settled when it is left: 0 becomes 1 for seStep, 250 becomes 100 for the border
    // width, and empty or non-numeric text becomes 0; the shown text is rewritten to match.
    for (const TCase c : {TCase{"seStep", "0", 1, "1"}, TCase{"seBorderWidth", "250", 100, "100"},
                          TCase{"seDelay", "", 0, "0"}, TCase{"sePicDelay", "x1", 0, "0"}}) {
        auto& box = Control<TSpinEdit>(c.Box);
        TypeAndLeave(box, c.Typed);
        EXPECT_EQ(box.IntValue(), c.Value) << c.Box;
        EXPECT_EQ(box.text(), c.Shown) << c.Box;
    }
    // The settled values, not the typed ones, reach the player.
    EXPECT_EQ(Player().Step(), 1);
    EXPECT_EQ(Player().FrameWidth(), 100);
    EXPECT_EQ(Player().Delay(), 0);
}

TEST_F(FormOptions, APictureClickShowsThatPictureAtOnceWithoutAnimation) {
    WritePicture("a.bmp", 0);
    const std::string second = WritePicture("b.jpg", 1);
    StartUp();
    Open();
    // Progress is recorded only from here, so the frames of the start-up are not counted.
    RecordProgress();
    const Bitmap32 before = PreviewPicture();
    ClickItem(Pictures(), 1);
    // The click returns before the picture is read: it comes from a background thread.
    EXPECT_TRUE(FForm->PreviewPending());
    // Until the read finishes the preview still shows the previous picture.
    EXPECT_TRUE(SamePixels(PreviewPicture(), before));
    ASSERT_TRUE(test::WaitUntil([&] { return !FForm->PreviewPending(); }));
    // A single frame at 100 means the new picture replaced the old one without a transition.
    EXPECT_EQ(TakeProgress(), std::vector<int>{100});  // one frame, the whole picture
    EXPECT_TRUE(SamePixels(PreviewPicture(), Fitted(second)));
    EXPECT_TRUE(SamePixels(Player().ScreenBitmap(), Fitted(second)));
    EXPECT_EQ(Player().Step(), 4);  // the dialog's step again
    EXPECT_FALSE(Player().Busy());
}

TEST_F(FormOptions, AnEffectClickAnimatesAtTheDialogsStep) {
    WritePicture("a.bmp", 0);
    StartUp();
    Open();
    // At step 25 the first recorded frame is expected at 25 and the last at 100, rising in
    // between.
    Control<TSpinEdit>("seStep").SetValue(25);
    RecordProgress();
    ClickItem(Effects(), 0);  // the item under the cursor already: still a click
    // Row 0 plays style 1: the style number is 1-based.
    EXPECT_EQ(Player().Style(), 1);
    ASSERT_TRUE(test::WaitUntil([&] { return !Player().Busy(); }));
    const std::vector<int> progress = TakeProgress();
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), 25);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(TakeReported().empty());

    // Another effect plays from the empty state.
    ClickItem(Effects(), 1);
    // The second effect starts again at 25 instead of continuing from the first one's 100.
    EXPECT_EQ(Player().Style(), 2);
    ASSERT_TRUE(test::WaitUntil([&] { return !Player().Busy(); }));
    EXPECT_EQ(TakeProgress().front(), 25);
}

TEST_F(FormOptions, APictureOfAnUnknownKindIsReplacedByTheFirstPicture) {
    const std::string first = WritePicture("a.bmp", 0);
    WritePicture("b.bmp", 1);
    // c.xyz holds a.bmp's bytes under an extension no loader takes.
    std::filesystem::copy_file(first, Pics() / "c.xyz");
    StartUp();
    Open();
    ClickItem(Pictures(), 1);
    ASSERT_TRUE(test::WaitUntil([&] { return !FForm->PreviewPending(); }));
    // Row 1 must first differ from a.bmp, so a later match with a.bmp proves the replacement and
    // not a preview left unchanged.
    ASSERT_FALSE(SamePixels(PreviewPicture(), Fitted(first)));
    ClickItem(Pictures(), 2);
    ASSERT_TRUE(test::WaitUntil([&] { return !FForm->PreviewPending(); }));
    // Row 2 fails to load, so the first picture, a.bmp, is shown in its place.
    EXPECT_TRUE(SamePixels(PreviewPicture(), Fitted(first)));
    EXPECT_TRUE(TakeReported().empty());  // the first failure is not reported
}

TEST_F(FormOptions, IconsAndMetafilesAreDrawnForThePreview) {
    WritePicture("a.bmp", 0);
    const std::filesystem::path corpus =
        std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fuzz/corpus";
    // The icon and the metafile come from the fuzz corpus in the source tree.
    std::filesystem::copy_file(corpus / "icon/alpha.ico", Pics() / "b.ico");
    std::filesystem::copy_file(corpus / "metafile/placeable.wmf", Pics() / "c.wmf");
    StartUp();
    Open();
    for (const int item : {1, 2}) {
        ClickItem(Pictures(), item);
        ASSERT_TRUE(test::WaitUntil([&] { return !FForm->PreviewPending(); }));
        // The icon drawn onto the preview's background colour (black), then fitted; the
        // metafile drawn straight at the preview's size.
        const Bitmap32 shown = PreviewPicture();
        // PicList gives each row's file; the expected pictures take the icon at row 1 and the
        // metafile at row 2.
        const std::string& file = PicList[size_t(item)];
        EXPECT_TRUE(SamePixels(shown, item == 1 ? Fitted(file) : Drawn(file))) << item;
        // At least two colours show the preview is not one flat fill.
        std::set<Pixel> colours;
        for (int32_t y = 0; y < shown.Height(); ++y)
            for (int32_t x = 0; x < shown.Width(); ++x) colours.insert(shown.GetPixel(x, y));
        EXPECT_GE(colours.size(), 2u) << item;
    }
    EXPECT_TRUE(TakeReported().empty());
}

TEST_F(FormOptions, WhenTheFirstPictureFailsTooTheLoadersMessageIsReported) {
    // Both files are unreadable, so the first picture fails and there is nothing to fall back to.
    std::ofstream(Pics() / "a.xyz") << "not a picture";
    std::ofstream(Pics() / "b.bmp") << "not a bitmap either";
    StartUp();
    Open();
    // Only one message is reported: the loader's message for the first file's unknown extension.
    EXPECT_EQ(TakeReported(), std::vector<std::string>{"Unknown picture file extension (.xyz)"});
    EXPECT_EQ(Player().Picture().Graphic(), nullptr);
    // The unreadable files still count as ticked pictures.
    EXPECT_EQ(Caption("gbPic"), " Pics (2/2) ");
}

TEST_F(FormOptions, ANewerPictureClickSupersedesAnOlderOne) {
    WritePicture("a.bmp", 0);
    WritePicture("b.bmp", 1);
    const std::string third = WritePicture("c.bmp", 2);
    StartUp();
    Open();
    RecordProgress();
    // Both clicks come before any wait, so the first is superseded before its picture is shown.
    ClickItem(Pictures(), 1);
    ClickItem(Pictures(), 2);
    ASSERT_TRUE(test::WaitUntil([&] { return !FForm->PreviewPending(); }));
    EXPECT_EQ(TakeProgress(), std::vector<int>{100});  // only the newer one was shown
    EXPECT_TRUE(SamePixels(PreviewPicture(), Fitted(third)));
}

TEST_F(FormOptions, ABadStoredPropertyStopsTheStartUpWithItsMessage) {
    WritePicture("a.bmp", 0);
    // seDelay has no property Speed; keys before it, like seStep 9, are applied, and keys after
    // it, like seBorderWidth 5, are not.
    WriteConfig(
        "[frmOptions]\nseStep.Value=9\nseDelay.Speed=3\nseBorderWidth.Value=5\n\n"
        "[EffsChecked]\n0=1\n\n");
    StartUp();
    TfrmOptions& form = Open();
    // The form keeps the message at once, while the report receives it later, hence the wait.
    EXPECT_EQ(form.StartError(), "Property Speed does not exist");
    ASSERT_TRUE(test::WaitUntil([&] { return !TakeReported().empty(); }));
    EXPECT_EQ(Control<TSpinEdit>("seStep").IntValue(), 9);
    EXPECT_EQ(Control<TSpinEdit>("seBorderWidth").IntValue(), 0);  // after the bad key
    EXPECT_EQ(Effects().CheckedCount(), 0);                        // the ticks come later
}

TEST_F(FormOptions, HelpShowsTheReadMeItselfWhereTheDesktopCannotOpenIt) {
    // Qt's offscreen platform, like a desktop without a launcher, opens no files.
    WritePicture("a.bmp", 0);
    const std::string text = "Corvane Slideshow\n=================\n\nThe pictures\n";
    std::ofstream(FFolder / "readme.txt") << text;
    StartUp();
    TfrmOptions& form = Open();
    Control<QPushButton>("Button14").click();
    // With no desktop launcher the form opens its own text window, found by the object name
    // ReadMeWindow.
    auto* window = form.findChild<TTextWindow*>("ReadMeWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Text().toStdString(), text);
    EXPECT_TRUE(window->windowTitle().startsWith("readme.txt"));
    // Asked again, the same window comes forward.
    Control<QPushButton>("Button14").click();
    // A second click reuses the open window instead of adding another.
    EXPECT_EQ(form.findChildren<TTextWindow*>().size(), 1);
    EXPECT_TRUE(TakeReported().empty());

    // Without the file the answer is a message that says so.
    window->close();
    // The window is closed and the file removed, so the third click has nothing to show.
    std::filesystem::remove(FFolder / "readme.txt");
    Control<QPushButton>("Button14").click();
    const std::vector<std::string> reported = TakeReported();
    ASSERT_EQ(reported.size(), 1u);
    // rfind at position 0 tests that the message starts with the expected text; whatever follows
    // is not checked.
    EXPECT_EQ(reported[0].rfind("Cannot open the help file " + (FFolder / "readme.txt").string(), 0),
              0u)
        << reported[0];
}

TEST_F(FormOptions, EveryItemsTipTellsWhatItIsAPicturesWithAThumbnailAndItsSize) {
    WritePicture("a.bmp", 0);
    WritePicture("b.bmp", 1);
    std::ofstream(Pics() / "c.bmp") << "not a bitmap";
    StartUp();
    Open();
    // An effect's tip is its list text, checked at the first, a middle and the last row.
    for (const int i : {0, 50, 170})
        EXPECT_EQ(Effects().item(i)->toolTip(), Effects().item(i)->text());
    // A picture's tip is its name until the pointer rests on it; then the picture is read.
    EXPECT_EQ(Pictures().item(1)->toolTip(), "b.bmp");
    auto hover = [this](int row) {
        const QPoint at = Pictures().visualItemRect(Pictures().item(row)).center();
        // The help event goes to the viewport at the item's centre, as a pointer resting there
        // would send it.
        QHelpEvent help(QEvent::ToolTip, at, Pictures().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Pictures().viewport(), &help);
    };
    hover(1);
    hover(2);
    // Hovering starts the read and the tips change later, so the test waits for both the size in
    // row 1 and any change in row 2.
    ASSERT_TRUE(test::WaitUntil([&] {
        return Pictures().item(1)->toolTip().contains("pixels") &&
               Pictures().item(2)->toolTip() != "c.bmp";
    }));
    const QString tip = Pictures().item(1)->toolTip();
    EXPECT_TRUE(tip.contains("b.bmp")) << tip.toStdString();
    // b.bmp is picture 1, so WritePictureAt made it 60 + 8 × 1 = 68 wide and 40 + 4 × 1 = 44 high.
    EXPECT_TRUE(tip.contains("68 × 44 pixels")) << tip.toStdString();
    // The thumbnail sits in the tip as base64 PNG data; the text between "base64," (7 characters)
    // and the next quote is decoded.
    const qsizetype start = tip.indexOf("base64,") + 7;
    const QImage thumbnail = QImage::fromData(
        QByteArray::fromBase64(tip.mid(start, tip.indexOf('"', start) - start).toLatin1()), "PNG");
    EXPECT_EQ(thumbnail.size(), QSize(68, 44));  // small pictures are not enlarged
    // A file that cannot be read says why.
    EXPECT_TRUE(Pictures().item(2)->toolTip().contains("c.bmp"));
    EXPECT_FALSE(Pictures().item(2)->toolTip().contains("pixels"));
    EXPECT_EQ(Pictures().item(0)->toolTip(), "a.bmp");  // never asked for
}

TEST_F(FormOptions, TypingInTheEffectListFindsEffectsByName) {
    WritePicture("a.bmp", 0);
    StartUp();
    Open();
    Effects().setFocus();
    QTest::keyClicks(&Effects(), "slide");
    EXPECT_TRUE(Effects().Name(Effects().ItemIndex()).startsWith("Slide", Qt::CaseInsensitive))
        << Effects().item(Effects().ItemIndex())->text().toStdString();
}

TEST_F(FormOptions, HelpOpensTheReadMe) {
    WritePicture("a.bmp", 0);
    StartUp();
    Open();
    // For its lifetime TDesktopCalls takes over the "file" URL scheme, so the request the Help
    // click makes to the desktop is recorded instead of opened.
    TDesktopCalls desktop;
    Control<QPushButton>("Button14").click();
    ASSERT_EQ(desktop.Urls.size(), 1u);
    // The desktop is asked for readme.txt in the installation folder even though this test wrote
    // no such file.
    EXPECT_EQ(desktop.Urls[0],
              QUrl::fromLocalFile(QString::fromStdString((FFolder / "readme.txt").string())));
}

}  // namespace
}  // namespace corvane

