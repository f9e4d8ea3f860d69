#pragma once
// The slideshow cycle: after each transition it picks the next effect from EffsChecked and the
// next picture from PicsChecked (in order or at random), pauses, and starts the next transition
// to that picture. PlayerComplete is the player's OnComplete handler; the slideshow window also
// calls it once when it is created, which skips the pause.
//
// The picture is read and decoded on a background thread while the pause runs, so the window
// stays responsive however large it is; with SmoothScaling it is also fitted to its place in the
// window there, for the window's size at the time (a picture fitted for a size the window no
// longer has is fitted again), and given the look the window asks for (the fill around it, its
// caption: PictureLook.h), which fits it whatever SmoothScaling says. The pause ends when both PicDelay has passed since the change
// began (each screen's slideshow pauses from its own start) and the picture is ready. A file
// that cannot be loaded is replaced by the random fallback drawn for each change, then by
// further random files not yet known to fail; each failure is written once to standard error,
// and the show stops with an error only when no file of the folder loads.
//
// Everything here runs on the main thread, except the reading and decoding of pictures.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "player/PlayerTypes.h"

namespace corvane {

class TCustomTransitionPlayer;

// Pause between the end of a transition and the next, milliseconds.
extern int32_t PicDelay;
// Whether each picture is fitted to its window on the loader's thread (PictureFit.h) before it is
// shown, rather than shown at its own size and scaled as each frame is painted. Set at start-up.
extern bool SmoothScaling;
// What the settings file says of it (section "Linux", key "SmoothScaling", default 1).
bool SmoothScalingSetting();
// Whether a blurred, darkened copy of each picture fills the window around it, and what its
// caption shows (0 nothing, 1 the date the photo was taken, 2 its name, 3 both). Set at start-up.
extern bool Fill;
extern int Caption;
// What the settings file says of them (section "Linux", keys "Fill" and "Caption", default 0;
// values that name no choice count as 0).
bool FillSetting();
int CaptionSetting();
// Whether the choices made at random are dealt from a shuffled deck, each entry once per round,
// one deck for every screen (ShuffleDeck.h), rather than drawn afresh each time. Set at start-up.
extern bool Shuffle;
// What the settings file says of it (section "Linux", key "Shuffle", 0 when it is absent).
bool ShuffleSetting();
// 1 picks effects (pictures) at random; any other value goes through the playlist in order.
extern uint8_t AutoEffect;
extern uint8_t AutoPic;
// Where one slideshow stands in the playlists: the last used positions in EffsChecked and
// PicsChecked, and whether its next picture change skips the pause. The one slideshow of the
// design (the first screen's) stands at DesignPosition; the show on further screens gives each
// of them a position of its own.
struct TCyclePosition {
    int32_t EffIndex = 0;
    int32_t PicIndex = 0;
    bool FirstCall = true;
};
extern TCyclePosition DesignPosition;
// A slideshow that ends lets go of the pictures and effects it was dealt.
void ForgetCyclePosition(const TCyclePosition& position);
extern int32_t& EffIndex;
extern int32_t& PicIndex;
extern bool& FirstCall;
// Set when the slideshow window closes; a picture change in progress then starts nothing.
extern bool Closing;

// Raised when the pictures folder holds no file at all.
class ENoPictures : public std::runtime_error {
  public:
    explicit ENoPictures(const std::string& folder)
        : std::runtime_error("No pictures found in " + folder) {}
};

// Raised when no file of the pictures folder can be loaded as a picture.
class ENoLoadablePictures : public std::runtime_error {
  public:
    explicit ENoLoadablePictures(const std::string& folder)
        : std::runtime_error("None of the files in " + folder + " can be shown as a picture") {}
};

// Puts the cycle state back to its values at program start, the files known to fail included.
void ResetSlideshowCycle();

// Chooses the next effect (setting the player's Style) and the next picture, starts loading it,
// and returns; the player's Execute follows from the event loop once the pause (skipped on the
// first call) is over and the picture is ready. Raises ENoPictures for an empty folder at once,
// and ENoLoadablePictures, from the event loop, when every file of the folder has failed.
void PlayerComplete(TCustomTransitionPlayer& Sender);
// The same for a slideshow standing at `position`. Only the design's slideshow reports that no
// file of the folder loads; another one then just stops.
void PlayerComplete(TCustomTransitionPlayer& Sender, TCyclePosition& position);

// What a slideshow window draws around and over its pictures, set before its first change: the
// fill and the caption (as Fill and Caption say), and the border the fill's composition draws,
// in logical pixels (with the fill the picture covers the whole window, so its player has no
// border of its own).
struct TShowLook {
    bool Fill = false;
    int Caption = 0;
    int32_t BorderWidth = 0;
    TColor BorderColor = 0;
};
void SetShowLook(TCustomTransitionPlayer& player, const TShowLook& look);

// Whether a picture change started by PlayerComplete is still waiting for its pause or picture.
bool PictureChangePending(TCustomTransitionPlayer& Sender);

}  // namespace corvane
