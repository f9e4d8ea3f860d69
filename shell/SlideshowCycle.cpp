#include "shell/SlideshowCycle.h"

#include <QFontDatabase>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "effects/EffectCatalog.h"
#include "effects/Random.h"
#include "lists/SlideshowLists.h"
#include "platform/Clock.h"
#include "player/CustomTransitionPlayer.h"
#include "player/PictureLoader.h"
#include "player/SystemColors.h"
#include "settings/IniValue.h"
#include "settings/NyBase.h"
#include "settings/SettingsTable.h"
#include "settings/Ticks.h"
#include "shell/ShuffleDeck.h"

namespace corvane {

int32_t PicDelay = Setting::PicDelay.Default;
bool SmoothScaling = Setting::SmoothScaling.Default != 0;
bool Fill = Setting::Fill.Default == 1;
int Caption = Setting::Caption.Default;
bool Shuffle = Setting::Shuffle.Default != 0;
uint8_t AutoEffect = uint8_t(Setting::AutoEffect.Default);
uint8_t AutoPic = uint8_t(Setting::AutoPic.Default);
TCyclePosition DesignPosition;
int32_t& EffIndex = DesignPosition.EffIndex;
int32_t& PicIndex = DesignPosition.PicIndex;
bool& FirstCall = DesignPosition.FirstCall;
bool Closing = false;

namespace {
// The files of PicList that failed to load in this run, by path; none is tried again.
std::set<std::string> FailedPictures;
// The decks every screen deals its random choices from when Shuffle is set.
TShuffleDeck EffectDeck;
TShuffleDeck PictureDeck;

}  // namespace

bool SmoothScalingSetting() { return ReadBoolSetting(Config.get(), Setting::SmoothScaling); }

bool FillSetting() { return ReadSetting(Config.get(), Setting::Fill) == 1; }

int CaptionSetting() { return ReadSetting(Config.get(), Setting::Caption); }

bool ShuffleSetting() { return ReadBoolSetting(Config.get(), Setting::Shuffle); }

void ForgetCyclePosition(const TCyclePosition& position) {
    EffectDeck.Forget(&position);
    PictureDeck.Forget(&position);
}

void ResetSlideshowCycle() {
    PicDelay = Setting::PicDelay.Default;
    SmoothScaling = Setting::SmoothScaling.Default != 0;
    Fill = Setting::Fill.Default == 1;
    Caption = Setting::Caption.Default;
    Shuffle = Setting::Shuffle.Default != 0;
    EffectDeck.Reset();
    PictureDeck.Reset();
    AutoEffect = uint8_t(Setting::AutoEffect.Default);
    AutoPic = uint8_t(Setting::AutoPic.Default);
    DesignPosition = TCyclePosition();
    Closing = false;
    FailedPictures.clear();
}

namespace {

// The next position in a playlist: random (dealt from the deck with Shuffle), or the one after
// `index`.
int32_t NextPosition(uint8_t automatic, int32_t index, const std::vector<std::string>& playlist,
                     TShuffleDeck& deck, const TCyclePosition& position) {
    const auto count = int32_t(playlist.size());
    if (automatic == 1) return Shuffle ? deck.Deal(playlist, &position) : Random(count);
    return index + 1 < count ? index + 1 : 0;
}

// The entry's integer, or the fallback for text that is not an integer.
int32_t EntryValue(const std::string& entry, int32_t fallback) {
    return ParseIniInteger(entry).value_or(fallback);
}

// A random effect of the whole catalogue.
int32_t FallbackEffect() { return Random(TEffectCatalog::Count) + 1; }

// The style the entry at `index` asks for; the fallback when the entry does not exist. Values
// above 171 pass through (the player then keeps its style).
int32_t ChosenStyle(int32_t index, int32_t fallback) {
    if (index < 0 || size_t(index) >= EffsChecked.size()) return fallback;
    return EntryValue(EffsChecked[size_t(index)], fallback) & 0xFF;
}

// The position in PicList the playlist entry at `index` names; none when the entry or the
// position does not exist.
std::optional<size_t> ChosenPicture(int32_t index, int32_t fallback) {
    if (index < 0 || size_t(index) >= PicsChecked.size()) return std::nullopt;
    const int32_t position = EntryValue(PicsChecked[size_t(index)], fallback);
    if (position < 0 || size_t(position) >= PicList.size()) return std::nullopt;
    return size_t(position);
}

bool KnownToFail(size_t position) {
    return FailedPictures.count(PicList[position]) != 0;
}

// One picture change: the chosen file loads in the background while the pause runs; a file that
// fails is replaced by the change's fallback, then by random files not known to fail; the
// transition starts once the pause is over and a picture is ready. Lives as a child of the player,
// so that it and its loading thread go with it.
class TPictureChange : public QObject {
  public:
    explicit TPictureChange(TCustomTransitionPlayer& player) : QObject(&player), FPlayer(player) {
        FLoader = new TPictureLoader(this);
        FLoader->OnLoaded = [this](TPictureLoader::TResult& result) { Loaded(result); };
        FPause = new QTimer(this);
        FPause->setSingleShot(true);
        FPause->setTimerType(Qt::PreciseTimer);
        connect(FPause, &QTimer::timeout, this, [this] { PauseTick(); });
    }

    static TPictureChange* Find(TCustomTransitionPlayer& player) {
        return player.findChild<TPictureChange*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static TPictureChange& Of(TCustomTransitionPlayer& player) {
        TPictureChange* change = Find(player);
        return change ? *change : *new TPictureChange(player);
    }

    bool Pending() const { return FActive; }
    void SetLook(const TShowLook& look) { FLook = look; }

    void Begin(std::optional<size_t> chosen, size_t fallback, bool pause, bool reportsErrors) {
        FLoader->Cancel();
        ++FRequest;
        FReportsErrors = reportsErrors;
        FReady.reset();
        FActive = true;
        FChosen = chosen;
        FFallback = fallback;
        FStage = 0;
        FPauseOver = !pause;
        if (pause) {
            FPauseStart = GetTickCount32();
            PauseTick();
        }
        TryNext();
    }

  private:
    TCustomTransitionPlayer& FPlayer;
    TPictureLoader* FLoader = nullptr;
    QTimer* FPause = nullptr;
    bool FActive = false;
    bool FPauseOver = true;
    bool FReportsErrors = true;
    std::optional<size_t> FChosen;
    size_t FFallback = 0;
    int FStage = 0;  // 0: the chosen file next, 1: the fallback, 2: random files
    std::unique_ptr<TGraphic> FReady;
    // The file of the picture that is ready, and the window it was fitted to.
    std::string FReadyFile;
    std::optional<TFitTarget> FReadyFit;
    // Counts load requests, so that a request put off to the event loop can tell that it has
    // been replaced.
    uint64_t FRequest = 0;
    TShowLook FLook;

    // The window to fit pictures to, if they are fitted: with the fill, its border is the one
    // the composition draws.
    std::optional<TFitTarget> FitNow() const {
        if (!SmoothScaling && !FLook.Fill && FLook.Caption == 0) return std::nullopt;
        TFitTarget target = FPlayer.FitTarget();
        if (FLook.Fill) target.FrameWidth = DeviceLength(FLook.BorderWidth, FPlayer.Ratio());
        return target;
    }

    // The look of the file's picture, everything in it resolved here, on the main thread.
    TPictureLook LookOf(const std::string& fileName) const {
        TPictureLook look;
        look.Fill = FLook.Fill;
        look.FrameColor = PixelOfColor(FLook.BorderColor, FPlayer.palette());
        look.Caption = FLook.Caption;
        if (FLook.Caption != 0) {
            look.Name = QString::fromStdString(PictureName(fileName));
            look.Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
            look.Locale = QLocale();
        }
        return look;
    }

    // Loads the file for the player's window. A window that is not shown yet has not its real
    // size yet either (the show sets it right after creating the window): the request waits for
    // the event loop.
    void Request(const std::string& fileName) {
        if (FPlayer.isVisible()) {
            FLoader->Load(fileName, FitNow(), LookOf(fileName));
            return;
        }
        QTimer::singleShot(0, this, [this, fileName, request = FRequest] {
            if (FActive && request == FRequest)
                FLoader->Load(fileName, FitNow(), LookOf(fileName));
        });
    }
    // When this change's pause began. Each screen's cycle pauses from its own start: the one
    // remembered tick of StartTick would let every other screen's change lengthen this pause.
    uint32_t FPauseStart = 0;

    // Ends the pause once PicDelay has passed (compared as unsigned 32-bit values), else waits
    // for the rest of it.
    void PauseTick() {
        const uint32_t elapsed = TicksBetween(FPauseStart, GetTickCount32());
        if (elapsed >= uint32_t(PicDelay)) {
            FPauseOver = true;
            Finish();
            return;
        }
        FPause->start(int(std::min<uint32_t>(uint32_t(PicDelay) - elapsed, 1u << 30)));
    }

    std::optional<size_t> NextCandidate() {
        if (FStage == 0) {
            FStage = 1;
            if (FChosen && !KnownToFail(*FChosen)) return FChosen;
        }
        if (FStage == 1) {
            FStage = 2;
            if (!KnownToFail(FFallback)) return FFallback;
        }
        std::vector<size_t> left;
        for (size_t i = 0; i < PicList.size(); ++i)
            if (!KnownToFail(i)) left.push_back(i);
        if (left.empty()) return std::nullopt;
        return left[size_t(Random(int32_t(left.size())))];
    }

    void TryNext() {
        const std::optional<size_t> next = NextCandidate();
        if (!next) {
            FActive = false;
            FPause->stop();
            // Reported once, by the design's slideshow; the further screens' just stop.
            if (FReportsErrors) throw ENoLoadablePictures(PicturesFolder());
            return;
        }
        Request(PicList[*next]);
    }

    void Loaded(TPictureLoader::TResult& result) {
        if (result.Graphic && result.Graphic->Empty()) {
            result.Graphic.reset();
            result.Error = "The picture has no pixels";
        }
        if (!result.Graphic) {
            if (FailedPictures.insert(result.FileName).second) {
                std::fprintf(stderr, "Skipped %s: %s\n", result.FileName.c_str(),
                             result.Error.c_str());
                std::fflush(stderr);
            }
            TryNext();
            return;
        }
        FReady = std::move(result.Graphic);
        FReadyFile = result.FileName;
        FReadyFit = result.FittedFor;
        Finish();
    }

    void Finish() {
        if (!FActive || !FPauseOver || !FReady) return;
        FActive = false;
        if (Closing) {
            FReady.reset();
            return;
        }
        if (FReadyFit != FitNow()) {
            // The window changed its size (or its look) while the picture was fitted: the same
            // file again, fitted to the window as it is now.
            FReady.reset();
            FActive = true;
            Request(FReadyFile);
            return;
        }
        FPlayer.Picture().SetGraphic(std::move(FReady));
        FPlayer.Execute();
    }
};

}  // namespace

void PlayerComplete(TCustomTransitionPlayer& Sender) { PlayerComplete(Sender, DesignPosition); }

void PlayerComplete(TCustomTransitionPlayer& Sender, TCyclePosition& position) {
    const bool pause = !position.FirstCall;
    position.FirstCall = false;

    // The draws in their order. Each is a step of the generator of its own, so no draw waits for
    // a routine that takes its turn on another screen's worker.
    position.EffIndex =
        NextPosition(AutoEffect, position.EffIndex, EffsChecked, EffectDeck, position);
    const int32_t fallbackEffect = FallbackEffect();
    Sender.SetStyle(ChosenStyle(position.EffIndex, fallbackEffect));
    position.PicIndex =
        NextPosition(AutoPic, position.PicIndex, PicsChecked, PictureDeck, position);
    const int32_t fallbackPicture = Random(int32_t(PicList.size()));
    if (PicList.empty()) throw ENoPictures(PicturesFolder());
    TPictureChange::Of(Sender).Begin(ChosenPicture(position.PicIndex, fallbackPicture),
                                     size_t(fallbackPicture), pause, &position == &DesignPosition);
}

void SetShowLook(TCustomTransitionPlayer& player, const TShowLook& look) {
    TPictureChange::Of(player).SetLook(look);
}

bool PictureChangePending(TCustomTransitionPlayer& Sender) {
    const TPictureChange* change = TPictureChange::Find(Sender);
    return change && change->Pending();
}

}  // namespace corvane
