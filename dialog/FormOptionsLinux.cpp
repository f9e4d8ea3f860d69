// The settings dialog's page "Linux": the settings of section "Linux" and the picture list that
// follows the pictures folder.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "dialog/FormOptions.h"
#include "dialog/PictureTips.h"
#include "lists/SlideshowLists.h"
#include "player/TransitionPlayer.h"
#include "settings/NyBase.h"
#include "settings/SettingsTable.h"
#include "ui_FormOptions.h"

namespace corvane {

namespace {

void SetFill(Ui::TfrmOptions& ui, int fill) {
    (fill == 1 ? ui.rbFillBlurred : ui.rbFillColor)->setChecked(true);
}

}  // namespace

// Sets each Linux-page control from Config. FLoadingLinux stays true while the controls change and
// turns false again before the listed folder is recorded.
void TfrmOptions::LoadLinuxSettings() {
    Ui::TfrmOptions& ui = *FUi;
    FLoadingLinux = true;
    const TNyMemIniFile* config = Config.get();
    FPicturesSetting = ReadTextSetting(config, Setting::Pictures);
    ui.chkSubfolders->setChecked(ReadBoolSetting(config, Setting::Subfolders));
    ui.chkAllScreens->setChecked(ReadBoolSetting(config, Setting::AllScreens));
    ui.chkSmoothScaling->setChecked(ReadBoolSetting(config, Setting::SmoothScaling));
    SetFill(ui, ReadSetting(config, Setting::Fill));
    ui.cbCaption->setCurrentIndex(ReadSetting(config, Setting::Caption));
    ui.chkShuffle->setChecked(ReadBoolSetting(config, Setting::Shuffle));
    FLoadingLinux = false;
    // The program's picture list is the one of these settings.
    FListedFolder = ResolvePicturesFolder(FPicturesSetting);
    // Recording the resolved folder and the subfolder tick as already listed means a
    // RefillPictures with the same values only refreshes the page and does not list the folder
    // again.
    FListedSubfolders = ui.chkSubfolders->isChecked();
}

void TfrmOptions::StoreLinuxSettings() {
    const Ui::TfrmOptions& ui = *FUi;
    // Neither lambda captures anything; both write to the global Config under the setting's own
    // section and key.
    auto boolean = [](const TSetting& setting, bool value) {
        Config->WriteBool(setting.Section, setting.Key, value);
    };
    auto integer = [](const TSetting& setting, int32_t value) {
        Config->WriteInteger(setting.Section, setting.Key, value);
    };
    Config->WriteString(Setting::Pictures.Section, Setting::Pictures.Key, FPicturesSetting);
    boolean(Setting::Subfolders, ui.chkSubfolders->isChecked());
    boolean(Setting::AllScreens, ui.chkAllScreens->isChecked());
    boolean(Setting::SmoothScaling, ui.chkSmoothScaling->isChecked());
    // Blurred is stored as 1 and the other choice as 0, the values SetFill reads back.
    integer(Setting::Fill, ui.rbFillBlurred->isChecked() ? 1 : 0);
    // currentIndex is -1 when the drop-down has no choice; std::max stores 0 in that case.
    integer(Setting::Caption, std::max(0, ui.cbCaption->currentIndex()));
    boolean(Setting::Shuffle, ui.chkShuffle->isChecked());
}

void TfrmOptions::DefaultLinuxSettings() {
    // The values of a new installation's settings file.
    Ui::TfrmOptions& ui = *FUi;
    FLoadingLinux = true;
    // An empty setting stands for the installation's own Pics folder.
    FPicturesSetting.clear();
    ui.chkSubfolders->setChecked(Setting::Subfolders.Initial != 0);
    ui.chkAllScreens->setChecked(Setting::AllScreens.Initial != 0);
    ui.chkSmoothScaling->setChecked(Setting::SmoothScaling.Initial != 0);
    SetFill(ui, Setting::Fill.Initial);
    ui.cbCaption->setCurrentIndex(Setting::Caption.Initial);
    ui.chkShuffle->setChecked(Setting::Shuffle.Initial != 0);
    FLoadingLinux = false;
    // The picture list is filled again only if the default folder or subfolder tick differs from
    // what is listed now.
    RefillPictures();
}

QString TfrmOptions::PicturesFolderShown() const {
    return QString::fromStdString(ResolvePicturesFolder(FPicturesSetting));
}

// A relative path is resolved against AppPath, so "Holiday" with AppPath "/opt/app" becomes
// "/opt/app/Holiday". cleanPath on both sides means a trailing slash or "." still matches the own
// folder.
void TfrmOptions::SetPicturesFolder(const QString& folder) {
    const QString installation = QString::fromStdString(AppPath);
    const QString chosen = QDir::cleanPath(QDir(installation).absoluteFilePath(folder));
    const QString own = QDir::cleanPath(QString::fromStdString(ResolvePicturesFolder("")));
    // The installation's own folder stays the empty value, so that it follows the installation.
    FPicturesSetting = chosen == own ? std::string() : chosen.toStdString();
    RefillPictures();
}

void TfrmOptions::ChoosePicturesFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Pictures Folder"), PicturesFolderShown());
    // The chooser gives an empty string when it is cancelled, and the setting then stays as it
    // was.
    if (!chosen.isEmpty()) SetPicturesFolder(chosen);
}

void TfrmOptions::ResetPicturesFolder() {
    FPicturesSetting.clear();
    RefillPictures();
}

void TfrmOptions::ShowPicturesFolder() {
    Ui::TfrmOptions& ui = *FUi;
    const QString folder = PicturesFolderShown();
    ui.edPicturesFolder->setText(folder);
    ui.edPicturesFolder->setCursorPosition(0);
    ui.edPicturesFolder->setToolTip(folder);
    // The reset button is enabled only while a folder other than the installation's is set.
    ui.btnPicturesDefault->setEnabled(!FPicturesSetting.empty());
    QString note;
    // The first matching case gives the note. The "no pictures" note needs the list to show this
    // very folder, so it cannot report on a folder that has not been listed yet.
    if (!QFileInfo(folder).isDir())
        note = QStringLiteral("This folder does not exist.");
    else if (FPicList.empty() && folder.toStdString() == FListedFolder)
        note = QStringLiteral("This folder holds no pictures.");
    else if (FPicturesSetting.empty())
        note = QStringLiteral("The installation's own folder.");
    ui.lblPicturesNote->setText(note);
}

void TfrmOptions::RefillPictures() {
    TCheckListBox& list = *FUi->clPic;
    const std::string folder = ResolvePicturesFolder(FPicturesSetting);
    const bool subfolders = FUi->chkSubfolders->isChecked();
    // Same folder and same subfolder choice: the list and its ticks stay as they are.
    if (folder == FListedFolder && subfolders == FListedSubfolders) {
        ShowPicturesFolder();
        return;
    }
    // The ticks of this list, by path, for the lists to come.
    for (int i = 0; i < list.Count() && size_t(i) < FPicList.size(); ++i) {
        if (list.Checked(i))
            FUntickedPictures.erase(FPicList[size_t(i)]);
        else
            FUntickedPictures.insert(FPicList[size_t(i)]);
    }
    FListedFolder = folder;
    FListedSubfolders = subfolders;
    FPicList = ListPictures(folder, subfolders);
    list.Clear();
    FillPictureList();
    for (int i = 0; i < list.Count(); ++i)
        if (!FUntickedPictures.contains(FPicList[size_t(i)])) list.SetChecked(i, true);
    // The cursor goes to the first item, which clPicClick then loads for the preview.
    if (list.Count() > 0) list.SetItemIndex(0);
    list.RefreshFilter();
    ShowPicturesFolder();
    UpdateCtrls();
    if (!FPicList.empty()) {
        clPicClick();
        return;
    }
    // Nothing to show: the preview goes blank, and the page says why.
    ++FPictureRequest;
    FPreviewPending = false;
    TTransitionPlayer& player = Player();
    // A running effect is stopped before its picture is taken away.
    if (player.Busy()) player.Stop();
    player.Picture().SetGraphic(nullptr);
    player.Clear();
}

}  // namespace corvane
