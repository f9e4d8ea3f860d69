// The table of settings against what is installed with the program: the settings file a new
// installation starts from (data/config.ini) and the options XScreenSaver offers
// (data/corvane-slideshow.xml), which it leaves at their defaults off the command line.

#include "settings/SettingsTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "settings/NyMemIniFile.h"

namespace corvane {
namespace {

std::filesystem::path DataFile(const char* name) {
    return std::filesystem::path(CORVANE_SOURCE_DIR) / "data" / name;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The row of section "Linux" whose key is the option's id, or none.
const TSetting* LinuxRowOf(const std::string& id) {
    for (const TSetting& setting : SettingsTable)
        if (setting.Section == LinuxSection && Lower(setting.Key) == id) return &setting;
    return nullptr;
}

TEST(SettingsTable, ANewInstallationsFileHoldsEveryRowWithItsInitialValueAndNothingElse) {
    TNyMemIniFile ini(DataFile("config.ini"));
    ini.SetAutoSave(false);
    for (std::string_view section : {OptionsSection, LinuxSection}) {
        std::set<std::string> rows;
        for (const TSetting& setting : SettingsTable)
            if (setting.Section == section) rows.insert(std::string(setting.Key));
        const std::vector<std::string> keys = ini.ReadSection(section);
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), rows) << section;
    }
    EXPECT_EQ(ini.ReadSection(OptionsSection).size(), 11u);
    EXPECT_EQ(ini.ReadSection(LinuxSection).size(), 7u);
    // Each read with a default unlike the expected value, so that a missing key shows.
    for (const TSetting& setting : SettingsTable) {
        const std::string where = std::string(setting.Section) + " " + std::string(setting.Key);
        switch (setting.Kind) {
            case TSettingKind::Text:
                EXPECT_TRUE(ini.ValueExists(setting.Section, setting.Key)) << where;
                EXPECT_EQ(ini.ReadString(setting.Section, setting.Key, "x"), "") << where;
                break;
            case TSettingKind::Boolean:
                EXPECT_EQ(ini.GetBool(setting.Key, setting.Initial == 0, setting.Section),
                          setting.Initial != 0)
                    << where;
                break;
            default:
                EXPECT_EQ(ini.GetInt(setting.Key, setting.Initial + 12345, setting.Section),
                          setting.Initial)
                    << where;
        }
    }
}

// XScreenSaver passes an option only when it differs from the description's default, and the
// program then follows its settings: each default stands where a new installation stands. The
// description offers every Linux setting but the pictures folder (the program's own settings
// name it) and AllScreens (XScreenSaver runs one program per screen itself).
TEST(SettingsTable, TheXScreenSaverOptionsStartWhereANewInstallationStands) {
    std::ifstream in(DataFile("corvane-slideshow.xml"));
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(xml.empty());
    std::set<std::string> offered;
    // A check box (for a Boolean, or a choice of two) is unticked by default with arg-set,
    // ticked with arg-unset.
    const std::regex boolean(R"re(<boolean id="(\w+)"[^>]*\b(arg-set|arg-unset)=)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), boolean), end; it != end; ++it) {
        const std::string id = (*it)[1];
        const TSetting* row = LinuxRowOf(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(row->Kind == TSettingKind::Boolean ||
                    (row->Kind == TSettingKind::Choice && row->Choices == 2))
            << id;
        EXPECT_EQ((*it)[2] == "arg-unset" ? 1 : 0, row->Initial) << id;
        offered.insert(id);
    }
    // A choice's options in the order of the stored values; the default one passes nothing.
    const std::regex select(R"re(<select id="(\w+)">([\s\S]*?)</select>)re");
    const std::regex option(R"re(<option id="\w+"[^>]*?(arg-set="[^"]*")?\s*/>)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), select), end; it != end; ++it) {
        const std::string id = (*it)[1], options = (*it)[2];
        const TSetting* row = LinuxRowOf(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->Kind, TSettingKind::Choice) << id;
        int count = 0, unset = -1;
        for (std::sregex_iterator o(options.begin(), options.end(), option); o != end; ++o, ++count)
            if (!(*o)[1].matched) unset = count;
        EXPECT_EQ(count, row->Choices) << id;
        EXPECT_EQ(unset, row->Initial) << id;
        offered.insert(id);
    }
    std::set<std::string> expected;
    for (const TSetting& setting : SettingsTable)
        if (setting.Section == LinuxSection && setting.Key != "Pictures" &&
            setting.Key != "AllScreens")
            expected.insert(Lower(setting.Key));
    EXPECT_EQ(offered, expected);
}

TEST(SettingsTable, ReadingTakesTheDefaultForAMissingFileKeyOrChoice) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "corvane-settings-table.ini";
    std::ofstream(file) << "[Linux]\nFill=7\nCaption=2\nShuffle=1\n";
    TNyMemIniFile ini(file);
    ini.SetAutoSave(false);
    EXPECT_EQ(ReadSetting(&ini, Setting::Fill), Setting::Fill.Default);  // names no choice
    EXPECT_EQ(ReadSetting(&ini, Setting::Caption), 2);
    EXPECT_TRUE(ReadBoolSetting(&ini, Setting::Shuffle));
    EXPECT_EQ(ReadSetting(&ini, Setting::PicDelay), 1000);     // a missing key
    EXPECT_FALSE(ReadBoolSetting(nullptr, Setting::Shuffle));  // no file
    EXPECT_EQ(ReadTextSetting(nullptr, Setting::Pictures), "");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace corvane
