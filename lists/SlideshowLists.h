#pragma once
// The picture list and the two playlists of the slideshow, shared by the slideshow cycle and the
// settings dialog. They live from start-up (InitializeSlideshowLists, after the settings store)
// to program end (FinalizeSlideshowLists, before the settings store ends).
//
// PicList holds the full path of every file in the pictures folder, sorted without regard to
// letter case (or, with subfolders, of every file of its tree, sorted by the path below it);
// PicsChecked holds decimal indexes into PicList; EffsChecked decimal effect numbers.

#include <string>
#include <vector>

namespace corvane {

extern std::vector<std::string> PicList;
extern std::vector<std::string> PicsChecked;
extern std::vector<std::string> EffsChecked;

// The pictures folder that a stored "Pictures" value of section "Linux" names: empty names the
// installation's own AppPath + "Pics"; "~" and "~/..." lie in the user's home folder; an absolute
// path stands as it is; any other path is taken relative to the installation folder (where
// config.ini lies). Trailing slashes are dropped.
std::string ResolvePicturesFolder(const std::string& stored);

// The pictures folder of the settings: the "Pictures" value of Config's section "Linux" resolved
// as above (AppPath + "Pics" without Config or without the key).
std::string PicturesFolder();

// The name of a file of the pictures folder as a caption shows it: its path below the folder, or
// its name alone for a file that lies elsewhere.
std::string PictureName(const std::string& path);

// The files of the folder (with subfolders: of its whole tree) in the order PicList holds them.
std::vector<std::string> ListPictures(const std::string& folder, bool subfolders);

// Seeds the shared generator from the high-resolution counter, lists the pictures folder into
// PicList and reads the playlists from Config (sections "PicsChecked" and "EffsChecked"). An empty
// picture playlist becomes every picture in list order, an empty effect playlist every effect in
// catalogue order. Without Config both playlists take these defaults. The list takes in the
// subfolders' files when subfolders is set (the command line's --subfolders) or the settings
// file's "Subfolders" of section "Linux" is 1.
void InitializeSlideshowLists(bool subfolders = false);

// Empties the three lists.
void FinalizeSlideshowLists();

}  // namespace corvane
