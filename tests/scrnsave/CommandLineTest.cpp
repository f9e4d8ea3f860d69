/*
 * Checks ParseCommandLine and ParseWindowId against tables of cases. Each case gives the arguments
 * and the XSCREENSAVER_WINDOW variable, or none, and the expected run mode and window id. Describe
 * turns a failing case into a message. The later tests check flags that pass through without
 * changing the mode: subfolders, smooth scaling, fill, caption, shuffle, help and version.
 */
#include "scrnsave/CommandLine.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// One row of a table; a Variable of std::nullopt stands for the variable not being set at all,
// which is not the same as an empty value.
struct TCase {
    std::vector<std::string> Args;
    std::optional<std::string> Variable;  // XSCREENSAVER_WINDOW
    TRunMode Mode;
    uint32_t WindowId;
};

// Each argument is shown in brackets so that empty or space-padded arguments stay visible, e.g.
// {"/p", ""} prints "args: [/p] []".
std::string Describe(const TCase& c) {
    std::string text = "args:";
    for (const auto& a : c.Args) text += " [" + a + "]";
    if (c.Variable) text += " XSCREENSAVER_WINDOW=" + *c.Variable;
    return text;
}

// Worked cases: "/c:1234" reads as "/C" because only two characters count. The preview handle
// accepts " 77" and "+5", which ParseWindowId refuses, and drops to full screen on "99999999999",
// which is past 32 bits. With --root the id comes from the variable, and HostedRoot is the result
// when neither source holds a usable id. An explicit --window-id overrides the variable, but
// "junk" falls back to it (0x11 gives 17). A host flag wins over "/s".
TEST(CommandLine, ChoosesTheModeAndWindow) {
    using enum TRunMode;
    const std::vector<TCase> cases = {
        // The screensaver switches: only the first two characters count, upper-cased.
        {{}, std::nullopt, Settings, 0},
        {{"/C"}, std::nullopt, Settings, 0},
        {{"/c:1234"}, std::nullopt, Settings, 0},
        {{"/c", "whatever"}, std::nullopt, Settings, 0},
        {{"/s"}, std::nullopt, FullScreen, 0},
        {{"/S"}, std::nullopt, FullScreen, 0},
        {{"/a"}, std::nullopt, FullScreen, 0},
        {{"hello"}, std::nullopt, FullScreen, 0},
        {{""}, std::nullopt, FullScreen, 0},
        {{"/"}, std::nullopt, FullScreen, 0},
        {{"/p", "1234"}, std::nullopt, Preview, 1234},
        {{"/P:x", " 77"}, std::nullopt, Preview, 77},
        {{"/P", "+5"}, std::nullopt, Preview, 5},
        // "/P" without a usable handle runs full screen.
        {{"/p"}, std::nullopt, FullScreen, 0},
        {{"/p", "abc"}, std::nullopt, FullScreen, 0},
        {{"/p", "12ab"}, std::nullopt, FullScreen, 0},
        {{"/p", "-5"}, std::nullopt, FullScreen, 0},
        {{"/p", ""}, std::nullopt, FullScreen, 0},
        {{"/p", "99999999999"}, std::nullopt, FullScreen, 0},
        // The variable alone changes nothing.
        {{"/s"}, "0x1a00007", FullScreen, 0},
        {{}, "0x1a00007", Settings, 0},
        // The Linux hosts.
        {{"--root"}, "0x1a00007", Hosted, 0x1a00007},
        {{"-root"}, "12345", Hosted, 12345},
        {{"--root"}, std::nullopt, HostedRoot, 0},
        {{"-root"}, "not-a-window", HostedRoot, 0},
        {{"--window-id", "0x2c00003"}, std::nullopt, Hosted, 0x2c00003},
        {{"-window-id", "4242"}, "0x1a00007", Hosted, 4242},
        {{"--root", "--window-id", "0X10"}, "0x1a00007", Hosted, 16},
        {{"/s", "--root"}, "0x11", Hosted, 17},
        {{"--window-id", "junk"}, "0x11", Hosted, 17},
        {{"--window-id"}, std::nullopt, HostedRoot, 0},
    };
    // The mode and the window id are checked separately, so a case that gets the mode right but
    // the id wrong still fails with its arguments described.
    for (const TCase& c : cases) {
        const TCommandLine line = ParseCommandLine(c.Args, c.Variable);
        EXPECT_EQ(line.Mode, c.Mode) << Describe(c);
        EXPECT_EQ(line.WindowId, c.WindowId) << Describe(c);
    }
}

// The flag is taken with one dash or two and in any position, and it does not shift the preview
// handle ("--subfolders", "/p", "77" still gives 77). A mere prefix such as "--sub" leaves it
// false.
TEST(CommandLine, TheSubfoldersFlagStandsAnywhereAndIsNoModeArgument) {
    using enum TRunMode;
    const std::vector<std::pair<TCase, bool>> cases = {
        {{{"--root", "--subfolders"}, "0x11", Hosted, 17}, true},
        {{{"-subfolders", "--window-id", "0x2c"}, std::nullopt, Hosted, 0x2c}, true},
        {{{"/s", "--subfolders"}, std::nullopt, FullScreen, 0}, true},
        {{{"--subfolders", "/p", "77"}, std::nullopt, Preview, 77}, true},
        {{{"--subfolders"}, std::nullopt, Settings, 0}, true},
        {{{"/s", "--sub"}, std::nullopt, FullScreen, 0}, false},
        {{{"--root"}, "0x11", Hosted, 17}, false},
    };
    for (const auto& [c, subfolders] : cases) {
        const TCommandLine line = ParseCommandLine(c.Args, c.Variable);
        EXPECT_EQ(line.Mode, c.Mode) << Describe(c);
        EXPECT_EQ(line.WindowId, c.WindowId) << Describe(c);
        EXPECT_EQ(line.Subfolders, subfolders) << Describe(c);
    }
}

// When both forms are given, the later one decides: "--smooth-scaling" followed by
// "--no-smooth-scaling" gives false. Without either form the result stays std::nullopt, leaving
// the choice to the settings.
TEST(CommandLine, TheSmoothScalingFlagsDecideForTheRunAndAreNoModeArguments) {
    using enum TRunMode;
    const std::vector<std::pair<TCase, std::optional<bool>>> cases = {
        {{{"--root", "--no-smooth-scaling"}, "0x11", Hosted, 17}, false},
        {{{"-no-smooth-scaling", "/s"}, std::nullopt, FullScreen, 0}, false},
        {{{"/p", "5", "-smooth-scaling"}, std::nullopt, Preview, 5}, true},
        {{{"--smooth-scaling", "--no-smooth-scaling", "/s"}, std::nullopt, FullScreen, 0}, false},
        {{{"/s"}, std::nullopt, FullScreen, 0}, std::nullopt},
    };
    for (const auto& [c, smooth] : cases) {
        const TCommandLine line = ParseCommandLine(c.Args, c.Variable);
        EXPECT_EQ(line.Mode, c.Mode) << Describe(c);
        EXPECT_EQ(line.WindowId, c.WindowId) << Describe(c);
        EXPECT_EQ(line.SmoothScaling, smooth) << Describe(c);
    }
}

// Caption names map to numbers: none 0, date 1, name 2, both 3. Both "--caption date" and
// "--caption=date" are read. A numeric value or an unknown name leaves Caption unset, as do
// "--fillx" and "---fill". With no mode argument the run still defaults to Settings.
TEST(CommandLine, TheLookAndShuffleOptionsDecideForTheRunAndAreNoModeArguments) {
    using enum TRunMode;
    struct TLook {
        TCase Case;
        std::optional<bool> Fill;
        std::optional<int> Caption;
        std::optional<bool> Shuffle;
    };
    const std::vector<TLook> cases = {
        {{{"--root", "--fill", "--caption", "both", "--shuffle"}, "0x11", Hosted, 17}, true, 3,
         true},
        {{{"-no-fill", "-caption", "none", "-no-shuffle", "/s"}, std::nullopt, FullScreen, 0},
         false, 0, false},
        {{{"/p", "5", "--caption=date"}, std::nullopt, Preview, 5}, std::nullopt, 1, std::nullopt},
        {{{"--caption", "name", "/s"}, std::nullopt, FullScreen, 0}, std::nullopt, 2, std::nullopt},
        {{{"--fill", "--no-fill", "--shuffle", "/s"}, std::nullopt, FullScreen, 0}, false,
         std::nullopt, true},
        // A caption that names no choice is no option: an ordinary argument, left to the modes.
        {{{"/s", "--caption", "time"}, std::nullopt, FullScreen, 0}, std::nullopt, std::nullopt,
         std::nullopt},
        {{{"/s", "--caption"}, std::nullopt, FullScreen, 0}, std::nullopt, std::nullopt,
         std::nullopt},
        {{{"--root", "--caption=3"}, "0x11", Hosted, 17}, std::nullopt, std::nullopt, std::nullopt},
        {{{"/s", "--fillx", "---fill"}, std::nullopt, FullScreen, 0}, std::nullopt, std::nullopt,
         std::nullopt},
        {{{"--caption", "date"}, std::nullopt, Settings, 0}, std::nullopt, 1, std::nullopt},
    };
    for (const TLook& c : cases) {
        const TCommandLine line = ParseCommandLine(c.Case.Args, c.Case.Variable);
        EXPECT_EQ(line.Mode, c.Case.Mode) << Describe(c.Case);
        EXPECT_EQ(line.WindowId, c.Case.WindowId) << Describe(c.Case);
        EXPECT_EQ(line.Fill, c.Fill) << Describe(c.Case);
        EXPECT_EQ(line.Caption, c.Caption) << Describe(c.Case);
        EXPECT_EQ(line.Shuffle, c.Shuffle) << Describe(c.Case);
    }
}

// Only "--help", "-h" and "--version" count as requests, and when both kinds appear the one given
// first is reported.
TEST(CommandLine, HelpAndVersionStandAnywhereAndTheFirstWins) {
    using enum TInfoRequest;
    const std::vector<std::pair<std::vector<std::string>, TInfoRequest>> cases = {
        {{"--help"}, Help},
        {{"-h"}, Help},
        {{"--version"}, Version},
        {{"/s", "--help"}, Help},
        {{"--root", "--version"}, Version},
        {{"--version", "--help"}, Version},
        {{"-help"}, None},  // an ordinary argument: full screen, as the design runs it
        {{"/H"}, None},
        {{"--subfolders"}, None},
    };
    for (const auto& [args, info] : cases) {
        // The case is built only so Describe can print the arguments; its mode and id are not
        // checked here.
        TCase c{args, std::nullopt, TRunMode::Settings, 0};
        EXPECT_EQ(ParseCommandLine(args, std::nullopt).Info, info) << Describe(c);
    }
    // They are no mode arguments.
    EXPECT_EQ(ParseCommandLine({"--help", "/p", "12"}, std::nullopt).Mode, TRunMode::Preview);
}

// Ids are read as hexadecimal with a 0x or 0X prefix, or else as decimal, up to 0xFFFFFFFF. Signs,
// surrounding spaces, a bare "0x", bad digits and anything past 32 bits give std::nullopt.
TEST(CommandLine, ReadsWindowIdsAsTheHostsWriteThem) {
    EXPECT_EQ(ParseWindowId("0x1A00007"), 0x1A00007u);
    EXPECT_EQ(ParseWindowId("0Xff"), 0xFFu);
    EXPECT_EQ(ParseWindowId("31457287"), 31457287u);
    EXPECT_EQ(ParseWindowId("0xFFFFFFFF"), 0xFFFFFFFFu);
    for (const char* bad : {"", "0x", "0x-1", "-1", "+1", " 1", "1 ", "0x1g", "0x100000000", "abc"})
        EXPECT_EQ(ParseWindowId(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace corvane
