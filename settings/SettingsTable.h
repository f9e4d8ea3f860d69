#pragma once
// Every value the settings file holds besides the two playlists, in one table: its section, its
// key, the value the program takes when the file lacks it (Default), and the value a new
// installation's settings file holds (Initial, as data/config.ini writes it). Only "Shuffle"
// differs between the two: a file without the key keeps the design's fresh draws, a new
// installation deals from a shuffled deck.
//
// Section "frmOptions" holds the design's eleven control values under their component-and-
// property names; the slideshow window reads them, the dialog loads and stores them by name.
// Section "Linux" holds what the Linux program has beyond the design; the start-up, the cycle and
// the dialog read it. A new setting is one more row, and a name below for the code that reads it;
// the tests hold the table against data/config.ini and the XScreenSaver description.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class TNyMemIniFile;

inline constexpr std::string_view OptionsSection = "frmOptions";
inline constexpr std::string_view LinuxSection = "Linux";

enum class TSettingKind {
    Integer,  // any number
    Colour,   // 0x00BBGGRR, or 0xFF0000nn for system colour nn, as a number
    Boolean,  // 0 or 1
    Choice,   // 0 to Choices - 1; any other stored value reads as the default
    Text,     // a string, empty by default
};

struct TSetting {
    std::string_view Section;
    std::string_view Key;
    TSettingKind Kind;
    int32_t Default = 0;
    int32_t Initial = 0;
    int32_t Choices = 0;
};

inline constexpr TSetting SettingsTable[] = {
    {OptionsSection, "seStep.Value", TSettingKind::Integer, 4, 4},
    {OptionsSection, "seDelay.Value", TSettingKind::Integer, 40, 40},
    {OptionsSection, "sePicDelay.Value", TSettingKind::Integer, 1000, 1000},
    {OptionsSection, "seBorderWidth.Value", TSettingKind::Integer, 0, 0},
    {OptionsSection, "ccbBorderColor.SelectedColor", TSettingKind::Colour, 0xFF0000, 0xFF0000},
    {OptionsSection, "ccbBgColor.SelectedColor", TSettingKind::Colour, 0, 0},
    {OptionsSection, "chkCenter.Checked", TSettingKind::Boolean, 1, 1},
    {OptionsSection, "chkStretch.Checked", TSettingKind::Boolean, 1, 1},
    {OptionsSection, "chkProportional.Checked", TSettingKind::Boolean, 1, 1},
    {OptionsSection, "rgAutoEffect.ItemIndex", TSettingKind::Integer, 1, 1},
    {OptionsSection, "rgAutoPic.ItemIndex", TSettingKind::Integer, 1, 1},
    // The pictures folder; empty means the installation's own "Pics" folder.
    {LinuxSection, "Pictures", TSettingKind::Text},
    // 1: the picture list holds the files of the pictures folder's whole tree; 0: the folder's
    // own files, as the design lists them.
    {LinuxSection, "Subfolders", TSettingKind::Boolean, 0, 0},
    // 1: the standalone full-screen show puts a window on every screen; 0: the design's single
    // window, on the primary screen.
    {LinuxSection, "AllScreens", TSettingKind::Boolean, 1, 1},
    // 1: each picture is fitted once to its place on the screen with a filter, on the loader's
    // thread, and transitions are composed at that size; 0: the design's composition at the
    // picture's own size, scaled by dropping pixels as each frame is painted.
    {LinuxSection, "SmoothScaling", TSettingKind::Boolean, 1, 1},
    // 0: the background colour around the picture; 1: a blurred, darkened copy of the picture
    // fills the window around it.
    {LinuxSection, "Fill", TSettingKind::Choice, 0, 0, 2},
    // 0: no caption; 1: the date the photo was taken; 2: its file name; 3: both.
    {LinuxSection, "Caption", TSettingKind::Choice, 0, 0, 4},
    // 0: a fresh random draw for every choice, as the design does; 1: pictures and effects chosen
    // at random are dealt from a shuffled deck, each once per round.
    {LinuxSection, "Shuffle", TSettingKind::Boolean, 0, 1},
};

// The row of a key; a key the table lacks does not compile.
consteval const TSetting& SettingOf(std::string_view section, std::string_view key) {
    for (const TSetting& setting : SettingsTable)
        if (setting.Section == section && setting.Key == key) return setting;
    throw "no such setting";
}

// The rows by name, for the code that reads them.
namespace Setting {
inline constexpr const TSetting& Step = SettingOf(OptionsSection, "seStep.Value");
inline constexpr const TSetting& Delay = SettingOf(OptionsSection, "seDelay.Value");
inline constexpr const TSetting& PicDelay = SettingOf(OptionsSection, "sePicDelay.Value");
inline constexpr const TSetting& BorderWidth = SettingOf(OptionsSection, "seBorderWidth.Value");
inline constexpr const TSetting& BorderColor =
    SettingOf(OptionsSection, "ccbBorderColor.SelectedColor");
inline constexpr const TSetting& BgColor = SettingOf(OptionsSection, "ccbBgColor.SelectedColor");
inline constexpr const TSetting& Center = SettingOf(OptionsSection, "chkCenter.Checked");
inline constexpr const TSetting& Stretch = SettingOf(OptionsSection, "chkStretch.Checked");
inline constexpr const TSetting& Proportional =
    SettingOf(OptionsSection, "chkProportional.Checked");
inline constexpr const TSetting& AutoEffect = SettingOf(OptionsSection, "rgAutoEffect.ItemIndex");
inline constexpr const TSetting& AutoPic = SettingOf(OptionsSection, "rgAutoPic.ItemIndex");
inline constexpr const TSetting& Pictures = SettingOf(LinuxSection, "Pictures");
inline constexpr const TSetting& Subfolders = SettingOf(LinuxSection, "Subfolders");
inline constexpr const TSetting& AllScreens = SettingOf(LinuxSection, "AllScreens");
inline constexpr const TSetting& SmoothScaling = SettingOf(LinuxSection, "SmoothScaling");
inline constexpr const TSetting& Fill = SettingOf(LinuxSection, "Fill");
inline constexpr const TSetting& Caption = SettingOf(LinuxSection, "Caption");
inline constexpr const TSetting& Shuffle = SettingOf(LinuxSection, "Shuffle");
}  // namespace Setting

// The value of a setting in a settings file, or its default when there is no file or the file
// lacks the key (for a choice, also when the stored value is none of its choices).
int32_t ReadSetting(const TNyMemIniFile* ini, const TSetting& setting);
bool ReadBoolSetting(const TNyMemIniFile* ini, const TSetting& setting);
std::string ReadTextSetting(const TNyMemIniFile* ini, const TSetting& setting);

}  // namespace corvane
