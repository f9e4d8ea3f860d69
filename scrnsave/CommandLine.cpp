/*
 * Turns the program's arguments into a TCommandLine in two passes. ParseCommandLine first takes
 * out the run options wherever they stand: subfolders, scaling, fill, caption, shuffle, help and
 * version. It then looks in what remains for the hosts' switches, and only when none is there
 * reads the screensaver switch from the first remaining argument. ParseWindowId reads the hosts'
 * window ids, from the arguments or from the XSCREENSAVER_WINDOW value passed in; ParseHandle
 * reads the decimal id after "/P".
 */
#include "scrnsave/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace corvane {

std::optional<uint32_t> ParseWindowId(const std::string& text) {
    std::string digits = text;
    int base = 10;
    // The prefix is stripped only when something follows it; "0x" alone stays whole and fails
    // below, since decimal parsing stops at the "x".
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    }
    uint32_t value = 0;
    // from_chars takes no sign, blanks or prefix and reports out_of_range past 32 bits. The value
    // must use every character: "0x1A" gives 26, while "1A", "12 " or "0x" give nothing.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

namespace {
// The ordinary string-to-integer conversion of the preview handle: optional blanks and sign,
// decimal digits, nothing else, within 32 bits. A handle below 0 names no window.
std::optional<uint32_t> ParseHandle(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::string_view rest(text.data() + i, text.size() - i);
    if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
    uint32_t value = 0;
    // A '-' reaches from_chars, which rejects it for an unsigned value, so "-1" gives nothing, as
    // does any number above 4294967295.
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, 10);
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}
}  // namespace

const char* UsageText() {
    return "Usage: corvane-slideshow [/C | /S | /P ID] [OPTIONS]\n"
           "       corvane-slideshow --root | -root [OPTIONS]\n"
           "       corvane-slideshow --window-id ID [OPTIONS]\n"
           "       corvane-slideshow --help | --version\n"
           "\n"
           "A picture-slideshow screensaver: the pictures of one folder, one after another, each\n"
           "brought in by one of 171 animated transitions.\n"
           "\n"
           "Modes (only the first two characters of the first argument count, in any letter case):\n"
           "  no argument, /C     the settings dialog\n"
           "  /S, anything else   the show, full screen on every screen\n"
           "  /P ID               the show inside the X11 window ID (decimal)\n"
           "  --root, -root       the show inside the window named by XSCREENSAVER_WINDOW (as\n"
           "                      XScreenSaver and xsecurelock start it), or on the root window\n"
           "  --window-id ID, -window-id ID\n"
           "                      the show inside the window ID (hexadecimal with 0x, or decimal)\n"
           "\n"
           "Options:\n"
           "  --subfolders, -subfolders\n"
           "                      take in the pictures of the subfolders for this run\n"
           "  --no-smooth-scaling, --smooth-scaling\n"
           "                      show pictures at their own size, scaled by dropping pixels as\n"
           "                      each frame is painted; or fit them to the screen with a filter\n"
           "                      (the default), whatever the settings say\n"
           "  --fill, --no-fill   fill the screen around a picture with a blurred, darkened copy\n"
           "                      of it; or with the background colour, whatever the settings say\n"
           "  --caption none|date|name|both\n"
           "                      show in the lower left of each picture the date it was taken,\n"
           "                      its file name, both or nothing, whatever the settings say\n"
           "  --shuffle, --no-shuffle\n"
           "                      deal pictures and effects chosen at random from a shuffled deck,\n"
           "                      each once before any comes again; or draw each afresh\n"
           "  --help, -h          print this help and exit\n"
           "  --version           print the version and exit\n"
           "\n"
           "The settings are in config.ini of the installation folder, whose pictures folder is\n"
           "Pics unless the settings name another. See corvane-slideshow(1).\n";
}

namespace {
// The caption a name of the option "--caption" asks for.
std::optional<int> CaptionNamed(const std::string& name) {
    static const char* const names[] = {"none", "date", "name", "both"};
    // The index is the caption's code in TCommandLine, so "date" gives 1. The match is exact:
    // "Date" gives nothing.
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return i;
    return std::nullopt;
}

// Whether a is the option, with one dash or two.
bool IsOption(const std::string& a, std::string_view name) {
    // Only the whole argument counts: for "fill", "--fill" and "-fill" match, while "--fill=1",
    // "---fill" and "--fills" do not.
    return (a.size() == name.size() + 2 && a.compare(0, 2, "--") == 0 &&
            a.compare(2, std::string::npos, name) == 0) ||
           (a.size() == name.size() + 1 && a[0] == '-' && a.compare(1, std::string::npos, name) == 0);
}
}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& allArgs,
                              const std::optional<std::string>& xscreensaverWindow) {
    TCommandLine result;
    std::vector<std::string> args;
    for (size_t i = 0; i < allArgs.size(); ++i) {
        const std::string& a = allArgs[i];
        const bool help = a == "--help" || a == "-h";
        const size_t equals = a.find('=');
        if (IsOption(a, "subfolders"))
            result.Subfolders = true;
        else if (IsOption(a, "smooth-scaling") || IsOption(a, "no-smooth-scaling"))
            result.SmoothScaling = a.find("no-") == std::string::npos;
        else if (IsOption(a, "fill") || IsOption(a, "no-fill"))
            result.Fill = a.find("no-") == std::string::npos;
        else if (IsOption(a, "shuffle") || IsOption(a, "no-shuffle"))
            result.Shuffle = a.find("no-") == std::string::npos;
        else if (IsOption(a, "caption") && i + 1 < allArgs.size() && CaptionNamed(allArgs[i + 1]))
            result.Caption = CaptionNamed(allArgs[++i]);
        else if (equals != std::string::npos && IsOption(a.substr(0, equals), "caption") &&
                 CaptionNamed(a.substr(equals + 1)))
            result.Caption = CaptionNamed(a.substr(equals + 1));
        else if ((help || a == "--version") && result.Info == TInfoRequest::None)
            result.Info = help ? TInfoRequest::Help : TInfoRequest::Version;
        else
            args.push_back(a);
    }
    // The Linux hosts' options may stand anywhere: the settings program of one host appends
    // "--window-id" to the command line it was given.
    bool hosted = false;
    std::optional<uint32_t> windowId;
    // A hosts' switch anywhere takes precedence over the screensaver switches. With two
    // "--window-id" the later decides, an unparsable id clears an earlier one, and a trailing
    // "--window-id" still makes the run hosted.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--root" || a == "-root") {
            hosted = true;
        } else if (a == "--window-id" || a == "-window-id") {
            hosted = true;
            if (i + 1 < args.size()) windowId = ParseWindowId(args[++i]);
        }
    }
    if (hosted) {
        // With no usable id from the arguments the environment value is tried; with still none the
        // show draws on the root window and WindowId stays 0.
        if (!windowId && xscreensaverWindow) windowId = ParseWindowId(*xscreensaverWindow);
        if (windowId) {
            result.Mode = TRunMode::Hosted;
            result.WindowId = *windowId;
        } else {
            result.Mode = TRunMode::HostedRoot;
        }
        return result;
    }

    // No arguments at all, or arguments that were all run options (only "--fill", say), open the
    // settings dialog.
    if (args.empty()) return result;  // settings
    // substr copes with arguments shorter than two characters; "/s", "/S:123" and "/scr" all give
    // "/S".
    std::string prefix = args[0].substr(0, 2);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (prefix == "/C") return result;
    result.Mode = TRunMode::FullScreen;
    // The id is the next positional argument, counted after run options were taken out: "/p --fill
    // 1234" previews in window 1234. "/p:1234" as one argument, or an id ParseHandle rejects,
    // keeps full screen.
    if (prefix == "/P" && args.size() >= 2) {
        if (auto handle = ParseHandle(args[1])) {
            result.Mode = TRunMode::Preview;
            result.WindowId = *handle;
        }
    }
    return result;
}

}  // namespace corvane
