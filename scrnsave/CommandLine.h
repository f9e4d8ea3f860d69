#pragma once
// The program's run modes and how the command line chooses one.
//
// The screensaver switches: no argument or "/C..." opens the settings dialog; "/P" with a window
// id in decimal runs the preview inside that window ("/P" without a usable id runs full screen);
// anything else runs full screen. Only the first two characters of the first argument count,
// upper-cased. Besides these, the Linux screensaver hosts start the program with "--root" /
// "-root" (the window id then comes from XSCREENSAVER_WINDOW, hex "0x..." or decimal) or with
// "--window-id ID" / "-window-id ID" (hex or decimal, winning over the variable): the show is
// then drawn into the host's window, or onto the root window when no window is named.
// "--subfolders" / "-subfolders", anywhere, takes the pictures of the subfolders in for the run
// (XScreenSaver's settings append it when its box is ticked); "--no-smooth-scaling" and
// "--smooth-scaling" (one dash or two) decide for the run whether pictures are fitted to the
// screen with a filter, whatever the settings file says; "--fill" / "--no-fill", "--caption" with
// "none", "date", "name" or "both" (as the next argument, or after "="), and "--shuffle" /
// "--no-shuffle" decide for the run what fills the screen around a picture, what its caption
// shows and whether the random choices are shuffled (XScreenSaver's settings pass what differs
// from their defaults). None of these is an argument of the mode switches. "--help" and "--version" (also "-h"), anywhere, ask only for the usage or the
// version; the first of them wins.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

enum class TRunMode { Settings, Preview, FullScreen, Hosted, HostedRoot };

// What a run with "--help" or "--version" prints instead of running a mode.
enum class TInfoRequest { None, Help, Version };

struct TCommandLine {
    TRunMode Mode = TRunMode::Settings;
    uint32_t WindowId = 0;  // the preview's or the host's window (Preview, Hosted)
    bool Subfolders = false;
    std::optional<bool> SmoothScaling;  // none: as the settings file says
    std::optional<bool> Fill;           // the same for each of these
    std::optional<int> Caption;         // 0 none, 1 date, 2 name, 3 both
    std::optional<bool> Shuffle;
    TInfoRequest Info = TInfoRequest::None;
};

// args without the program name; xscreensaverWindow is the value of XSCREENSAVER_WINDOW, if set.
TCommandLine ParseCommandLine(const std::vector<std::string>& args,
                              const std::optional<std::string>& xscreensaverWindow);

// The usage of the program as "--help" prints it: its modes and options, as its manual page
// describes them.
const char* UsageText();

// A window id as the hosts write it: "0x" / "0X" and hex digits, or decimal digits; nothing else.
std::optional<uint32_t> ParseWindowId(const std::string& text);

}  // namespace corvane
