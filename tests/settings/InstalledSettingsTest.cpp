// The settings file a new installation starts from (data/config.ini): the design's eleven
// control values with their defaults, and every key of section "Linux" with the value a new
// installation has.

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/LinuxSettings.h"
#include "settings/NyMemIniFile.h"

namespace corvane {
namespace {

TEST(InstalledSettings, HoldTheDesignsValuesAndEveryLinuxKey) {
    TNyMemIniFile ini(std::filesystem::path(CORVANE_SOURCE_DIR) / "data" / "config.ini");
    ini.SetAutoSave(false);
    EXPECT_EQ(ini.ReadSection("frmOptions").size(), 11u);
    EXPECT_EQ(ini.ReadSection(LinuxSection).size(), 7u);
    EXPECT_TRUE(ini.ValueExists(LinuxSection, PicturesKey));
    EXPECT_EQ(ini.ReadString(LinuxSection, PicturesKey, "x"), "");
    // Each read with the opposite of the expected value as its default, so that a missing key
    // shows.
    EXPECT_EQ(ini.GetBool(SubfoldersKey, !SubfoldersDefault, LinuxSection), SubfoldersDefault);
    EXPECT_EQ(ini.GetBool(AllScreensKey, !AllScreensDefault, LinuxSection), AllScreensDefault);
    EXPECT_EQ(ini.GetBool(SmoothScalingKey, !SmoothScalingDefault, LinuxSection),
              SmoothScalingDefault);
    EXPECT_EQ(ini.GetInt(FillKey, -1, LinuxSection), FillDefault);
    EXPECT_EQ(ini.GetInt(CaptionKey, -1, LinuxSection), CaptionDefault);
    EXPECT_EQ(ini.GetBool(ShuffleKey, !ShuffleInitial, LinuxSection), ShuffleInitial);
}

}  // namespace
}  // namespace corvane
