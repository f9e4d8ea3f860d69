/*
 * Holds the three shared slideshow lists and turns the stored "Pictures" setting into a folder
 * path. InitializeSlideshowLists seeds the random state, fills PicList from that folder, then
 * reads both playlists from Config and fills in defaults for any that is still empty.
 * FinalizeSlideshowLists empties all three. PicturesFolder and PictureName read the setting afresh
 * on each call.
 */
#include "lists/SlideshowLists.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "effects/EffectCatalog.h"
#include "effects/Random.h"
#include "platform/Clock.h"
#include "settings/FindFiles.h"
#include "settings/NyBase.h"
#include "settings/SettingsTable.h"

namespace corvane {

std::vector<std::string> PicList;
std::vector<std::string> PicsChecked;
std::vector<std::string> EffsChecked;

namespace {

std::string HomeFolder() {
    // HOME wins when it is set and not empty; otherwise the current user's password entry is used,
    // and "/" when neither names a folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

}  // namespace

std::string ResolvePicturesFolder(const std::string& stored) {
    std::string folder;
    // With HOME "/home/a", "~/Pics/" becomes "/home/a/Pics/" and the loop below trims it to
    // "/home/a/Pics". A bare "/" stays as it is, because the loop stops at one character.
    if (stored.empty())
        folder = AppPath + "Pics";
    else if (stored == "~" || stored.rfind("~/", 0) == 0)
        folder = HomeFolder() + stored.substr(1);
    else if (stored.front() == '/')
        folder = stored;
    else
        // AppPath always ends in a slash.
        folder = AppPath + stored;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string PicturesFolder() {
    return ResolvePicturesFolder(ReadTextSetting(Config.get(), Setting::Pictures));
}

std::string PictureName(const std::string& path) {
    std::string folder = PicturesFolder();
    // The added slash makes the prefix match end on a folder boundary, so "/pics" does not claim
    // "/pics2/x.jpg". The size test keeps the folder itself from giving an empty name.
    if (folder.back() != '/') folder += '/';
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
        return path.substr(folder.size());
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> ListPictures(const std::string& folder, bool subfolders) {
    std::vector<std::string> list;
    if (subfolders)
        FindFilesInTree(folder, list);
    else
        FindFiles(folder, "*.*", list, true);
    return list;
}

void InitializeSlideshowLists(bool subfolders) {
    // The counter is cut to its low 32 bits.
    SetRandomState(uint32_t(HighResolutionCounter()));
    PicsChecked.clear();
    EffsChecked.clear();
    PicList = ListPictures(PicturesFolder(),
                           subfolders || ReadBoolSetting(Config.get(), Setting::Subfolders));
    if (Config) {
        Config->ReadList("PicsChecked", &PicsChecked);
        Config->ReadList("EffsChecked", &EffsChecked);
    }
    // The defaults apply whenever a list is still empty here, with or without Config. Three
    // pictures give "0", "1" and "2"; effect numbers count from 1 to TEffectCatalog::Count.
    if (PicsChecked.empty())
        for (size_t i = 0; i < PicList.size(); ++i) PicsChecked.push_back(std::to_string(i));
    if (EffsChecked.empty())
        for (int number = 1; number <= TEffectCatalog::Count; ++number)
            EffsChecked.push_back(std::to_string(number));
}

void FinalizeSlideshowLists() {
    PicList.clear();
    PicsChecked.clear();
    EffsChecked.clear();
}

}  // namespace corvane
