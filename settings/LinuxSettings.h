#pragma once
// Settings the Linux program has beyond the design's: they live in the settings file's own
// section "Linux", read and written by the same store. Each key comes with the value the program
// uses when the file lacks it.

#include <string_view>

namespace corvane {

inline constexpr std::string_view LinuxSection = "Linux";
// The pictures folder; empty (the default) means the installation's own "Pics" folder.
inline constexpr std::string_view PicturesKey = "Pictures";
// 1: the picture list holds the files of the pictures folder's whole tree; 0 (the default): the
// folder's own files, as the design lists them.
inline constexpr std::string_view SubfoldersKey = "Subfolders";
inline constexpr bool SubfoldersDefault = false;
// 1 (the default): the standalone full-screen show puts a window on every screen; 0: the design's
// single window, on the primary screen.
inline constexpr std::string_view AllScreensKey = "AllScreens";
inline constexpr bool AllScreensDefault = true;
// 1 (the default): each picture is fitted once to its place on the screen with a filter, on the
// loader's thread, and transitions are composed at that size; 0: the design's composition at the
// picture's own size, scaled by dropping pixels as each frame is painted.
inline constexpr std::string_view SmoothScalingKey = "SmoothScaling";
inline constexpr bool SmoothScalingDefault = true;
// 0 (the default): the background colour around the picture; 1: a blurred, darkened copy of the
// picture fills the window around it.
inline constexpr std::string_view FillKey = "Fill";
inline constexpr int FillDefault = 0;
// 0 (the default): no caption; 1: the date the photo was taken; 2: its file name; 3: both.
inline constexpr std::string_view CaptionKey = "Caption";
inline constexpr int CaptionDefault = 0;
// 0 (when the key is absent): a fresh random draw for every choice, as the design does; 1 (what a
// new installation's settings file sets): pictures and effects chosen at random are dealt from a
// shuffled deck, each once per round.
inline constexpr std::string_view ShuffleKey = "Shuffle";
inline constexpr bool ShuffleDefault = false;
inline constexpr bool ShuffleInitial = true;

}  // namespace corvane
