/*
 * Reads a table row's value from a settings file, and takes the row's default when there is no
 * file; a text setting falls back to an empty string.
 */
#include "settings/SettingsTable.h"

#include "settings/NyMemIniFile.h"

namespace corvane {

int32_t ReadSetting(const TNyMemIniFile* ini, const TSetting& setting) {
    if (!ini) return setting.Default;
    const int32_t value = ini->GetInt(setting.Key, setting.Default, setting.Section);
    // A stored choice outside 0 to Choices - 1 reads as the default: Caption stored as 4, with
    // four choices, gives 0.
    if (setting.Kind == TSettingKind::Choice && (value < 0 || value >= setting.Choices))
        return setting.Default;
    return value;
}

bool ReadBoolSetting(const TNyMemIniFile* ini, const TSetting& setting) {
    return ini ? ini->GetBool(setting.Key, setting.Default != 0, setting.Section)
               : setting.Default != 0;
}

std::string ReadTextSetting(const TNyMemIniFile* ini, const TSetting& setting) {
    return ini ? ini->ReadString(setting.Section, setting.Key, "") : std::string();
}

}  // namespace corvane
