// The settings dialog's page "Linux": the settings of section "Linux" and the picture list that
// follows the pictures folder.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "dialog/FormOptions.h"
#include "dialog/PictureTips.h"
#include "lists/SlideshowLists.h"
#include "player/TransitionPlayer.h"
#include "settings/LinuxSettings.h"
#include "settings/NyBase.h"
#include "ui_FormOptions.h"

namespace corvane {

namespace {

// The caption choices of the page, in the order of their stored values.
constexpr int CaptionChoices = 4;
// The fill choices: the background colour, the blurred picture.
constexpr int FillChoices = 2;

bool ReadBool(std::string_view key, bool defaultValue) {
    return Config ? Config->GetBool(key, defaultValue, LinuxSection) : defaultValue;
}

// A stored choice, or the default when it names none of the choices.
int ReadChoice(std::string_view key, int defaultValue, int choices) {
    const int value = Config ? Config->GetInt(key, defaultValue, LinuxSection) : defaultValue;
    return value >= 0 && value < choices ? value : defaultValue;
}

void SetFill(Ui::TfrmOptions& ui, int fill) {
    (fill == 1 ? ui.rbFillBlurred : ui.rbFillColor)->setChecked(true);
}

}  // namespace

void TfrmOptions::LoadLinuxSettings() {
    Ui::TfrmOptions& ui = *FUi;
    FLoadingLinux = true;
    FPicturesSetting = Config ? Config->ReadString(LinuxSection, PicturesKey, "") : "";
    ui.chkSubfolders->setChecked(ReadBool(SubfoldersKey, SubfoldersDefault));
    ui.chkAllScreens->setChecked(ReadBool(AllScreensKey, AllScreensDefault));
    ui.chkSmoothScaling->setChecked(ReadBool(SmoothScalingKey, SmoothScalingDefault));
    SetFill(ui, ReadChoice(FillKey, FillDefault, FillChoices));
    ui.cbCaption->setCurrentIndex(ReadChoice(CaptionKey, CaptionDefault, CaptionChoices));
    ui.chkShuffle->setChecked(ReadBool(ShuffleKey, ShuffleDefault));
    FLoadingLinux = false;
    // The program's picture list is the one of these settings.
    FListedFolder = ResolvePicturesFolder(FPicturesSetting);
    FListedSubfolders = ui.chkSubfolders->isChecked();
}

void TfrmOptions::StoreLinuxSettings() {
    const Ui::TfrmOptions& ui = *FUi;
    Config->WriteString(LinuxSection, PicturesKey, FPicturesSetting);
    Config->WriteBool(LinuxSection, SubfoldersKey, ui.chkSubfolders->isChecked());
    Config->WriteBool(LinuxSection, AllScreensKey, ui.chkAllScreens->isChecked());
    Config->WriteBool(LinuxSection, SmoothScalingKey, ui.chkSmoothScaling->isChecked());
    Config->WriteInteger(LinuxSection, FillKey, ui.rbFillBlurred->isChecked() ? 1 : 0);
    Config->WriteInteger(LinuxSection, CaptionKey, std::max(0, ui.cbCaption->currentIndex()));
    Config->WriteBool(LinuxSection, ShuffleKey, ui.chkShuffle->isChecked());
}

void TfrmOptions::DefaultLinuxSettings() {
    // The values of a new installation's settings file.
    Ui::TfrmOptions& ui = *FUi;
    FLoadingLinux = true;
    FPicturesSetting.clear();
    ui.chkSubfolders->setChecked(SubfoldersDefault);
    ui.chkAllScreens->setChecked(AllScreensDefault);
    ui.chkSmoothScaling->setChecked(SmoothScalingDefault);
    SetFill(ui, FillDefault);
    ui.cbCaption->setCurrentIndex(CaptionDefault);
    ui.chkShuffle->setChecked(ShuffleInitial);
    FLoadingLinux = false;
    RefillPictures();
}

QString TfrmOptions::PicturesFolderShown() const {
    return QString::fromStdString(ResolvePicturesFolder(FPicturesSetting));
}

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
    ui.btnPicturesDefault->setEnabled(!FPicturesSetting.empty());
    QString note;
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
    if (player.Busy()) player.Stop();
    player.Picture().SetGraphic(nullptr);
    player.Clear();
}

}  // namespace corvane
