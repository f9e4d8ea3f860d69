#pragma once
// The settings dialog: which effects and pictures take part in the show, in order or at random,
// the speed, the placement, the border and the colours, with a live preview of any effect on any
// picture. It edits the settings object Config and the playlists EffsChecked and PicsChecked, and
// changes them only on OK; the settings file is written when the program ends.
//
// The controls are those of the form's design (FormOptions.ui), each reachable by its name. The
// handlers keep the names and the order of work of the design.
//
// The picture clicked in the list is read, decoded and fitted to the preview on background
// threads; the rest of the click runs when it is ready, and a newer click supersedes an older one.
//
// The page "Linux" holds the settings of section "Linux" of the settings file: the pictures
// folder and its subfolders, every screen, smooth scaling, the fill around pictures, the caption
// and shuffling. They load with the dialog (a key the file lacks shows the value the show uses
// without it), OK stores them after the playlists, Cancel leaves them, and Default Settings sets
// the values of a new installation. The dialog works on its own copy of the picture list: a
// change of the folder or of the subfolders lists the new folder at once, and OK makes that copy
// the program's PicList, to which the stored picture playlist then refers. In the new list a
// picture keeps the tick it had under the same path in an earlier list of the dialog; a picture
// the dialog has not listed before is ticked, as a show with an empty playlist plays every picture.

#include <QDialog>
#include <QGroupBox>
#include <QFutureWatcher>
#include <QString>

#include <QPointer>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/raster/Bitmap32.h"

namespace Ui {
class TfrmOptions;
}

namespace corvane {

class TGraphic;
class TPictureLoader;
class TPictureTips;
class TTransitionPlayer;

inline constexpr const char* ApplicationTitle = "Corvane Slideshow";
inline constexpr const char* ApplicationVersion = "1.10.7.729";
inline constexpr const char* HomePageAddress = "https://www.lantrel.example/";
inline constexpr const char* ContactPageAddress = "https://www.lantrel.example/contact";

class TfrmOptions : public QDialog {
    Q_OBJECT

  public:
    // Creates the dialog from its design and runs FormCreate.
    explicit TfrmOptions(QWidget* parent = nullptr);
    ~TfrmOptions() override;

    // A picture chosen in the list is still on its way to the preview.
    bool PreviewPending() const { return FPreviewPending; }
    // The error that stopped the start-up, reported once the dialog runs; empty if none.
    const QString& StartError() const { return FStartError; }

    // The pictures folder as the desktop's folder chooser gives it: an absolute path, or a
    // relative one below the installation folder. The installation's own Pics folder is stored
    // as the empty value. The picture list shows the folder's pictures at once.
    void SetPicturesFolder(const QString& folder);
    // The pictures folder the Linux page shows, and the dialog's picture list lists.
    QString PicturesFolderShown() const;
    // The file of each item of the picture list, in list order.
    const std::vector<std::string>& PictureFiles() const { return FPicList; }

    // The handlers of the design.
    void FormCreate();
    void btnOkClick();
    void Button15Click();
    void clEffectClick();
    void tbCheckAllClick();
    void tbUncheckAllClick();
    void tbCheckClick();
    void ToolButton3Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void clPicClick();
    void clPicChange();
    void clEffectChange();
    void UpdateCtrlsEvent();
    void Button14Click();

    // The refresh: the control values into the preview, the dependent controls, the captions.
    void UpdateCtrls();
    // Plays the effect of the effect list's cursor item on the preview's picture.
    void PlayPreview();
    // Starts loading the picture of the picture list's cursor item for the preview.
    void LoadPreviewPicture();

    // The Linux page: the folder chooser of the desktop, the installation's folder again.
    void ChoosePicturesFolder();
    void ResetPicturesFolder();

  signals:
    // A picture chosen in the list is shown on the preview, or has failed for good.
    void PreviewPictureDone();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // A picture fitted to the preview on a pool thread, or why it could not be.
    struct TFitted {
        Bitmap32 Bitmap;
        std::string Error;
    };

    std::unique_ptr<Ui::TfrmOptions> FUi;
    std::unique_ptr<TPictureLoader> FLoader;
    QFutureWatcher<TFitted> FFitting;
    std::unique_ptr<TPictureTips> FPictureTips;
    uint64_t FPictureRequest = 0;
    // The click and whether it is the first picture standing in, of the load in the loader.
    uint64_t FLoadRequest = 0;
    bool FLoadFallback = false;
    bool FPreviewPending = false;
    QString FStartError;
    // The dialog's picture list, the stored value of the pictures folder, what the list lists,
    // and the pictures unticked in earlier lists of the dialog.
    std::vector<std::string> FPicList;
    std::string FPicturesSetting;
    std::string FListedFolder;
    bool FListedSubfolders = false;
    std::set<std::string> FUntickedPictures;
    bool FLoadingLinux = false;
    bool FNarrowing = false;
    QPointer<QWidget> FReadMe;

    TTransitionPlayer& Player() const;
    void ConnectHandlers();
    void ApplyFonts();
    void ApplyArt();
    void SpaceButtons();
    void ApplyNotes();
    void ApplyKeys();
    void ApplyAccessibleNames();
    void FillLists();
    void FillPictureList();
    void TickPlaylists();
    void StorePlaylists();
    void ShowReadMe(const QString& file);

    void LoadLinuxSettings();
    void StoreLinuxSettings();
    void DefaultLinuxSettings();
    void ShowPicturesFolder();
    void RefillPictures();

    void LoadFile(const std::string& fileName, uint64_t request, bool fallback);
    void PictureLoaded(uint64_t request, std::unique_ptr<TGraphic> graphic,
                       const std::string& fileName, std::string error, bool fallback);
    void LoadFirstPicture(uint64_t request);
    void PictureFitted(uint64_t request);
    void ShowPreviewPicture();
    void PreviewPictureFailed(const std::string& message);
};

// Names the box for screen readers after its caption, without its mnemonic.
void NameAfterCaption(QGroupBox& box);

// Opens the settings dialog without owner, modally, and frees it when it closes. Returns the
// dialog's result (QDialog::Accepted for OK).
int ShowConfig();

}  // namespace corvane
