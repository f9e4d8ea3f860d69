#include "shell/SlideshowCycle.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "effects/EffectCatalog.h"
#include "effects/Random.h"
#include "imaging/FileFormatsList.h"
#include "imaging/Stream.h"
#include "lists/SlideshowLists.h"
#include "platform/raster/Drawing.h"
#include "player/TransitionPlayer.h"
#include "settings/NyBase.h"
#include "settings/Ticks.h"
#include "shell/ShellFixtures.h"
#include "tests/imaging/formats/PhotoFixtures.h"
#include "tools/common/PictureWriters.h"
#include "tools/samples/Patterns.h"

namespace corvane::test {
namespace {

using Strings = std::vector<std::string>;

Strings Numbers(int from, int to) {
    Strings list;
    for (int i = from; i <= to; ++i) list.push_back(std::to_string(i));
    return list;
}

class SlideshowCycle : public TShellTest {
  protected:
    // A player that runs each transition to its end at once, on this thread.
    void SetUp() override {
        TShellTest::SetUp();
        FPlayer.SetThreaded(false);
        FPlayer.SetStep(100);
        FPlayer.resize(64, 48);
    }

    // Pictures 0 .. count-1 named p0.bmp, p1.bmp ... (sorted in that order).
    void WritePictures(int count) {
        for (int i = 0; i < count; ++i) {
            // Appended, not "p" + ...: prepending to a temporary string makes GCC 12 at -O3
            // warn of an overlapping copy (-Wrestrict).
            std::string name = "p";
            name += std::to_string(i);
            name += ".bmp";
            WritePicture(Pics() / name, i);
        }
    }

    // Runs PlayerComplete once, lets the picture change finish (the picture loads in the
    // background, the transition runs at once), and gives the index of the picture it showed
    // (from its width).
    void Change() {
        PlayerComplete(FPlayer);
        ASSERT_TRUE(WaitUntil([&] { return !PictureChangePending(FPlayer); }));
    }
    int NextPicture() {
        Change();
        return FPlayer.Picture().Width() - PictureWidth(0);
    }

    TTransitionPlayer FPlayer;
};

TEST_F(SlideshowCycle, ListsTheFolderSortedAndDefaultsThePlaylists) {
    for (const char* name : {"b.jpg", "A.jpg", "c.bmp"}) std::ofstream(Pics() / name) << "x";
    std::filesystem::create_directory(Pics() / "sub");
    StartUp();
    const std::string pics = Pics().string();
    EXPECT_EQ(PicList, (Strings{pics + "/A.jpg", pics + "/b.jpg", pics + "/c.bmp"}));
    EXPECT_EQ(PicsChecked, (Strings{"0", "1", "2"}));
    EXPECT_EQ(EffsChecked, Numbers(1, 171));
}

TEST_F(SlideshowCycle, ListsHiddenFilesAndReadsStoredPlaylists) {
    std::ofstream(Pics() / ".hidden.bmp") << "x";
    std::ofstream(Pics() / "shown.bmp") << "x";
    WriteConfig("[PicsChecked]\n0=1\n[EffsChecked]\n0=5\n1=9\n");
    StartUp();
    EXPECT_EQ(PicList.size(), 2u);
    EXPECT_NE(std::find(PicList.begin(), PicList.end(), Pics().string() + "/.hidden.bmp"),
              PicList.end());
    EXPECT_EQ(PicsChecked, (Strings{"1"}));
    EXPECT_EQ(EffsChecked, (Strings{"5", "9"}));
}

TEST_F(SlideshowCycle, SubfoldersTakeInTheWholeTreeWhenTheSettingOrTheFlagAsks) {
    namespace fs = std::filesystem;
    fs::create_directories(Pics() / "2024" / "Trip");
    fs::create_directories(Pics() / ".cache");
    for (const char* name : {"b.jpg", "2024/a.png", "2024/Trip/c.heic", ".cache/t.png"})
        std::ofstream(Pics() / name) << "x";
    fs::create_directory_symlink(Pics(), Pics() / "2024" / "Trip" / "loop");
    const std::string pics = Pics().string();
    const Strings tree = {pics + "/2024/a.png", pics + "/2024/Trip/c.heic", pics + "/b.jpg"};

    StartUp();  // no setting: the folder's own files only
    EXPECT_EQ(PicList, (Strings{pics + "/b.jpg"}));
    InitializeSlideshowLists(true);  // --subfolders
    EXPECT_EQ(PicList, tree);
    EXPECT_EQ(PicsChecked, (Strings{"0", "1", "2"}));

    for (const auto& [setting, expected] :
         {std::pair{"1", tree}, {"0", Strings{pics + "/b.jpg"}}}) {
        WriteConfig(std::string("[Linux]\nSubfolders=") + setting + "\n");
        StartUp();
        EXPECT_EQ(PicList, expected) << setting;
    }
}

TEST_F(SlideshowCycle, ThePicturesFolderIsTheOneTheSettingsName) {
    const std::string home = (Folder() / "home").string();
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    const std::string app = Folder().string();
    const std::pair<const char*, std::string> cases[] = {
        {"", app + "/Pics"},
        {"/srv/photos/", "/srv/photos"},
        {"/", "/"},
        {"~", home},
        {"~/Photos//", home + "/Photos"},
        {"Mine/2024", app + "/Mine/2024"},
        {"~user/x", app + "/~user/x"},  // only the user's own home is spelled with a tilde
    };
    for (const auto& [stored, folder] : cases) EXPECT_EQ(ResolvePicturesFolder(stored), folder);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");

    // The show lists the folder the settings name, with its subfolders when they say so.
    std::filesystem::create_directories(Folder() / "Other" / "sub");
    for (const char* name : {"Other/x.bmp", "Other/sub/y.bmp"}) std::ofstream(Folder() / name) << "x";
    std::ofstream(Pics() / "z.bmp") << "x";
    WriteConfig("[Linux]\nPictures=Other\n");
    StartUp();
    EXPECT_EQ(PicturesFolder(), app + "/Other");
    EXPECT_EQ(PicList, (Strings{app + "/Other/x.bmp"}));
    WriteConfig("[Linux]\nPictures=" + app + "/Other\nSubfolders=1\n");
    StartUp();
    EXPECT_EQ(PicList, (Strings{app + "/Other/sub/y.bmp", app + "/Other/x.bmp"}));
    WriteConfig("[Linux]\nPictures=\n");
    StartUp();
    EXPECT_EQ(PicList, (Strings{Pics().string() + "/z.bmp"}));
}

TEST_F(SlideshowCycle, APhotoFolderOfPngWebPAndHeicPlaysUpright) {
    using namespace corvane::testing;
    const Bitmap32 blocks = BlockPicture(3, 2, 16);
    PngOptions turned;
    turned.Orientation = 6;  // shown upright: 32 x 48
    WebPOptions lossy;
    lossy.Lossless = false;
    const std::vector<std::pair<std::string, ByteVec>> files = {
        {"IMG_0001.HEIC", EncodeHeif(blocks, false)},
        {"download.webp", EncodeWebP(blocks, {}, lossy)},
        {"screenshot.png", EncodePngOf(blocks, {}, turned)},
    };
    for (const auto& [name, bytes] : files)
        std::ofstream(Pics() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    StartUp();
    AutoPic = 0;
    PicDelay = 0;
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Change();
        const TPicture& picture = FPlayer.Picture();
        shown.push_back(std::string(picture.Graphic()->ClassName()) + " " +
                        std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()));
    }
    // download.webp, IMG_0001.HEIC, screenshot.png in order, from the second on.
    EXPECT_EQ(shown, (Strings{"THEIFGraphic 48x32", "TPNGGraphic 32x48", "TWebPGraphic 48x32"}));
}

TEST_F(SlideshowCycle, SequentialOrderStartsAtTheSecondEntry) {
    WritePictures(3);
    WriteConfig("[PicsChecked]\n0=0\n1=1\n2=2\n[EffsChecked]\n0=5\n1=9\n");
    StartUp();
    AutoEffect = 0;
    AutoPic = 0;
    PicDelay = 0;
    std::vector<int> pictures, effects;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(NextPicture());
        effects.push_back(FPlayer.Style());
    }
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(effects, (std::vector<int>{9, 5, 9, 5, 9, 5}));
}

TEST_F(SlideshowCycle, AnyAutoValueOtherThanOneMeansInOrder) {
    WritePictures(2);
    StartUp();
    AutoPic = 7;
    PicDelay = 0;
    EXPECT_EQ(NextPicture(), 1);
    EXPECT_EQ(NextPicture(), 0);
    EXPECT_EQ(NextPicture(), 1);
}

TEST_F(SlideshowCycle, RandomOrderStaysWithinThePlaylists) {
    WritePictures(4);
    WriteConfig("[PicsChecked]\n0=1\n1=3\n[EffsChecked]\n0=2\n1=7\n");
    StartUp();
    PicDelay = 0;
    std::set<int> pictures, effects;
    for (int i = 0; i < 40; ++i) {
        pictures.insert(NextPicture());
        effects.insert(FPlayer.Style());
    }
    EXPECT_EQ(pictures, (std::set<int>{1, 3}));
    EXPECT_EQ(effects, (std::set<int>{2, 7}));
}

TEST_F(SlideshowCycle, EffectEntriesThatCannotBeUsed) {
    WritePictures(1);
    StartUp();
    AutoEffect = 0;
    PicDelay = 0;
    struct TCase {
        std::string Entry;
        int PreviousStyle;
        std::function<bool(int)> Expected;
        const char* What;
    };
    auto catalogueEntry = [](int style) { return style >= 1 && style <= TEffectCatalog::Count; };
    std::vector<TCase> cases = {
        {"0", 3, [](int s) { return s == 0; }, "0 selects custom drawing"},
        {"200", 3, [](int s) { return s == 3; }, "200 leaves the previous effect"},
        {"261", 3, [](int s) { return s == 5; }, "the low 8 bits count"},
        {"abc", 3, catalogueEntry, "text is replaced by a random effect"},
        {"", 3, catalogueEntry, "an empty entry is replaced by a random effect"},
        {"0x0A", 3, [](int s) { return s == 10; }, "hexadecimal text is an integer"},
    };
    for (const TCase& c : cases) {
        EffsChecked = {c.Entry};
        FPlayer.SetStyle(c.PreviousStyle);
        Change();
        EXPECT_TRUE(c.Expected(FPlayer.Style())) << c.What << ": style " << int(FPlayer.Style());
    }
    // An empty playlist: a random effect each time.
    EffsChecked.clear();
    Change();
    EXPECT_TRUE(catalogueEntry(FPlayer.Style()));
}

TEST_F(SlideshowCycle, PictureEntriesThatCannotBeUsedAreReplacedByARandomFile) {
    WritePictures(3);
    StartUp();
    AutoPic = 0;
    PicDelay = 0;
    for (const Strings& playlist : {Strings{"7"}, Strings{"-1"}, Strings{"two"}, Strings{}}) {
        PicsChecked = playlist;
        const int picture = NextPicture();
        EXPECT_GE(picture, 0);
        EXPECT_LT(picture, 3);
    }
}

// The playlists' draws of one picture change while nothing fails, as the cycle makes them: the
// effect position, the fallback effect, the picture position, the fallback picture.
struct TDraws {
    int Effect;
    int Picture;
};
TDraws ExpectedDraws() {
    const int32_t effIndex = Random(int32_t(EffsChecked.size()));
    Random(TEffectCatalog::Count);  // the fallback effect
    const int32_t picIndex = Random(int32_t(PicsChecked.size()));
    Random(int32_t(PicList.size()));  // the fallback picture
    return {std::stoi(EffsChecked[size_t(effIndex)]), std::stoi(PicsChecked[size_t(picIndex)])};
}

TEST_F(SlideshowCycle, WhileNothingFailsEachChangeDrawsAsBefore) {
    WritePictures(5);
    StartUp();
    PicDelay = 0;
    std::vector<TDraws> expected;
    {
        FixedRandomState seed(20240611);
        for (int i = 0; i < 40; ++i) expected.push_back(ExpectedDraws());
    }
    FixedRandomState seed(20240611);
    for (int i = 0; i < 40; ++i) {
        const int picture = NextPicture();
        EXPECT_EQ(picture, expected[size_t(i)].Picture) << "change " << i;
        EXPECT_EQ(FPlayer.Style(), expected[size_t(i)].Effect) << "change " << i;
    }
}

// Another screen's worker holds the generator's turn for a routine that draws from it: the cycle's
// draws need no turn, so a picture change goes ahead (it would wait until the holder gave up).
TEST_F(SlideshowCycle, APictureChangeDoesNotWaitForTheGeneratorsTurn) {
    WritePictures(3);
    StartUp();
    PicDelay = 0;
    std::promise<void> held, release;
    std::atomic<bool> heldTooLong{false};
    std::thread other([&] {
        RandomTurn turn;
        held.set_value();
        heldTooLong = release.get_future().wait_for(std::chrono::seconds(20)) !=
                      std::future_status::ready;
    });
    held.get_future().wait();
    const int picture = NextPicture();
    release.set_value();
    other.join();
    EXPECT_FALSE(heldTooLong);
    EXPECT_GE(picture, 0);
}

TEST_F(SlideshowCycle, ShuffledPicturesAndEffectsComeOncePerRound) {
    WritePictures(5);
    WriteConfig("[EffsChecked]\n0=3\n1=8\n2=21\n3=40\n");
    StartUp();
    Shuffle = true;
    SmoothScaling = false;
    PicDelay = 0;
    const FixedRandomState seed(31);
    std::vector<int> pictures, effects;
    for (int i = 0; i < 20; ++i) {
        pictures.push_back(NextPicture());
        effects.push_back(FPlayer.Style());
    }
    auto rounds = [](std::vector<int> dealt, size_t size) {
        std::vector<std::set<int>> out;
        for (size_t from = 0; from + size <= dealt.size(); from += size)
            out.emplace_back(dealt.begin() + ptrdiff_t(from),
                             dealt.begin() + ptrdiff_t(from + size));
        return out;
    };
    for (const std::set<int>& round : rounds(pictures, 5))
        EXPECT_EQ(round, (std::set<int>{0, 1, 2, 3, 4}));
    for (const std::set<int>& round : rounds(effects, 4))
        EXPECT_EQ(round, (std::set<int>{3, 8, 21, 40}));
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[i - 1]) << i;
    for (size_t i = 1; i < effects.size(); ++i) EXPECT_NE(effects[i], effects[i - 1]) << i;
}

TEST_F(SlideshowCycle, ScreensDealtFromOneShuffledDeckNeverShowOnePictureTogether) {
    WritePictures(3);
    StartUp();
    Shuffle = true;
    SmoothScaling = false;
    PicDelay = 0;
    TTransitionPlayer other;
    other.SetThreaded(false);
    other.SetStep(100);
    other.resize(64, 48);
    TCyclePosition otherPosition;
    // The screens change in turn, and now and then one of them twice.
    for (int i = 0; i < 40; ++i) {
        const bool design = i % 2 == 0 || i % 7 == 3;
        TTransitionPlayer& player = design ? FPlayer : other;
        PlayerComplete(player, design ? DesignPosition : otherPosition);
        ASSERT_TRUE(WaitUntil([&] { return !PictureChangePending(player); }));
        if (i == 0) continue;
        EXPECT_NE(FPlayer.Picture().Width(), other.Picture().Width()) << "change " << i;
    }
    ForgetCyclePosition(otherPosition);
}

TEST_F(SlideshowCycle, WithTheFillEachPictureComesAsTheWholeWindowAndTheNextStartsFromIt) {
    WritePictures(3);  // 20 to 22 x 12: wider than the window's shape
    StartUp();
    AutoPic = 0;
    PicDelay = 0;
    SmoothScaling = false;  // the fill fits pictures all the same
    FPlayer.SetCenter(true);
    FPlayer.SetStretch(true);
    FPlayer.SetProportional(true);
    SetShowLook(FPlayer, TShowLook{true, 0, 2, 0x00FF0000});  // a blue border of 2
    std::vector<Bitmap32> startedFrom;
    FPlayer.OnStart = [&](TCustomTransitionPlayer&, Bitmap32&, Bitmap32& screen) {
        startedFrom.push_back(screen);
    };
    std::vector<Bitmap32> shown;
    for (int i = 0; i < 3; ++i) {
        Change();
        const TGraphic* graphic = FPlayer.Picture().Graphic();
        ASSERT_STREQ(graphic->ClassName(), "TFittedPicture");
        shown.push_back(*graphic->OwnSizeImage());
        EXPECT_EQ(shown.back().Width(), 64);
        EXPECT_EQ(shown.back().Height(), 48);
        EXPECT_EQ(FPlayer.PlacementRect(), (TRect{0, 0, 64, 48}));
        // 20 x 12 within the border is 60 x 36 at (2, 6): the border runs down the left edge, the
        // fill lies above it.
        EXPECT_EQ(shown.back().GetPixel(0, 24), 0x0000FFu);
        EXPECT_NE(shown.back().GetPixel(30, 1), 0x0000FFu);
        EXPECT_NE(shown.back().GetPixel(30, 1), 0u);
    }
    FPlayer.OnStart = nullptr;
    // Each transition after the first starts from the whole window shown before.
    ASSERT_EQ(startedFrom.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_EQ(startedFrom[i].Width(), 64);
        bool same = true;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x)
                same = same && startedFrom[i].GetPixel(x, y) == shown[i - 1].GetPixel(x, y);
        EXPECT_TRUE(same) << "transition " << i;
    }
}

TEST_F(SlideshowCycle, ACaptionNamesThePictureByItsPathBelowThePicturesFolder) {
    std::filesystem::create_directories(Pics() / "2026" / "Beach");
    WritePicture(Pics() / "2026" / "Beach" / "a.bmp", 0);
    WriteConfig("[Linux]\nSubfolders=1\n");
    StartUp();
    ASSERT_EQ(PicList.size(), 1u);
    EXPECT_EQ(PictureName(PicList[0]), "2026/Beach/a.bmp");
    EXPECT_EQ(PictureName("/somewhere/else/b.jpg"), "b.jpg");

    // Drawn into the picture, which is fitted for it whatever the smooth scaling says: the
    // picture differs from the one fitted without a caption in its lower left only.
    FPlayer.resize(640, 480);
    FPlayer.SetStretch(true);
    FPlayer.SetProportional(true);
    PicDelay = 0;
    SmoothScaling = true;
    Change();
    const Bitmap32 plain = *FPlayer.Picture().Graphic()->OwnSizeImage();
    SmoothScaling = false;
    SetShowLook(FPlayer, TShowLook{false, 2, 0, 0});  // the name
    Change();
    const TGraphic* graphic = FPlayer.Picture().Graphic();
    ASSERT_STREQ(graphic->ClassName(), "TFittedPicture");
    const Bitmap32 captioned = *graphic->OwnSizeImage();
    ASSERT_EQ(captioned.Width(), plain.Width());
    ASSERT_EQ(captioned.Height(), plain.Height());
    int lowerLeft = 0, elsewhere = 0;
    for (int32_t y = 0; y < plain.Height(); ++y)
        for (int32_t x = 0; x < plain.Width(); ++x)
            if (plain.GetPixel(x, y) != captioned.GetPixel(x, y))
                ++(x < 320 && y > plain.Height() * 3 / 4 ? lowerLeft : elsewhere);
    EXPECT_GT(lowerLeft, 100);
    EXPECT_EQ(elsewhere, 0);
}

// Files a real folder holds beside its pictures, each of which fails to load.
std::vector<std::string> WriteFailingFiles(const std::filesystem::path& pics) {
    const std::vector<std::string> names = {"a.xmp", "b.txt", "c-empty.jpg", "d-damaged.jpg",
                                            "e.xmp", "f.xmp", "g-notes.txt"};
    for (const std::string& name : names) {
        std::ofstream out(pics / name, std::ios::binary);
        if (name.find("damaged") != std::string::npos)
            out << std::string("\xFF\xD8\xFF\xE0", 4) << "this was a JPEG once";
        else if (name.find("empty") == std::string::npos)
            out << "<x:xmpmeta>a sidecar or a note</x:xmpmeta>";
    }
    return names;
}

// Each "Skipped" line of the error output, by file name.
std::map<std::string, int> SkippedCounts(const std::string& errors, std::string* example) {
    std::map<std::string, int> counts;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Skipped ", 0) != 0) continue;
        const size_t colon = line.find(": ");
        const std::string path = line.substr(8, colon - 8);
        ++counts[std::filesystem::path(path).filename().string()];
        if (path.find("a.xmp") != std::string::npos && example) *example = line.substr(colon + 2);
    }
    return counts;
}

TEST_F(SlideshowCycle, OneGoodPictureAmongFailingFilesKeepsTheShowGoing) {
    const std::vector<std::string> failing = WriteFailingFiles(Pics());
    WritePicture(Pics() / "p-good.bmp", 4);
    StartUp();
    PicDelay = 0;
    ::testing::internal::CaptureStderr();
    for (uint32_t i = 0; i < 30; ++i) {
        SetRandomState(i * 7919u + 1u);
        Change();
        EXPECT_EQ(FPlayer.Picture().Width(), PictureWidth(4)) << "change " << i;
    }
    std::string example;
    const std::map<std::string, int> skipped =
        SkippedCounts(::testing::internal::GetCapturedStderr(), &example);
    // Every failing file was met (the draws reach them all over thirty changes), each once.
    for (const std::string& name : failing)
        EXPECT_EQ(skipped.count(name) ? skipped.at(name) : 0, 1) << name;
    EXPECT_EQ(skipped.size(), failing.size());
    EXPECT_EQ(example, "Unknown picture file extension (.xmp)");
    EXPECT_TRUE(TakeReportedErrors().empty());
}

TEST_F(SlideshowCycle, AFolderWhereEveryFileFailsIsReportedOnce) {
    const std::vector<std::string> failing = WriteFailingFiles(Pics());
    StartUp();
    ::testing::internal::CaptureStderr();
    PlayerComplete(FPlayer);
    std::vector<std::string> errors;
    ASSERT_TRUE(WaitUntil([&] {
        for (auto& e : TakeReportedErrors()) errors.push_back(e);
        return !errors.empty() && !PictureChangePending(FPlayer);
    }));
    WaitUntil([] { return false; }, 100);  // nothing more comes
    for (auto& e : TakeReportedErrors()) errors.push_back(e);
    const std::map<std::string, int> skipped =
        SkippedCounts(::testing::internal::GetCapturedStderr(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"None of the files in " + Pics().string() +
                                               " can be shown as a picture"});
    EXPECT_EQ(skipped.size(), failing.size());
    EXPECT_FALSE(FPlayer.Busy());
    EXPECT_TRUE(FPlayer.ScreenBitmap().Empty());
}

TEST_F(SlideshowCycle, AnEmptyFolderIsReportedAndNothingStarts) {
    StartUp();
    try {
        PlayerComplete(FPlayer);
        FAIL() << "no error";
    } catch (const ENoPictures& e) {
        EXPECT_EQ(std::string(e.what()), "No pictures found in " + Pics().string());
    }
    EXPECT_FALSE(FPlayer.Busy());
    EXPECT_TRUE(FPlayer.ScreenBitmap().Empty());
}

TEST_F(SlideshowCycle, OnlyTheFirstCallSkipsThePause) {
    WritePictures(2);
    StartUp();
    // The first change shows its picture although the pause would last an hour.
    PicDelay = 3600 * 1000;
    Change();
    EXPECT_GT(FPlayer.Picture().Width(), 0);
    EXPECT_FALSE(FirstCall);
    // A later one starts its transition only once the pause is over.
    PicDelay = 300;
    uint32_t changedAfter = 0;
    StartTick();
    FPlayer.OnChange = [&](TCustomTransitionPlayer&) { changedAfter = TicksElapsed(); };
    Change();
    EXPECT_GE(changedAfter, uint32_t(PicDelay));
}

// Each slideshow's pause runs from its own start (one per screen): a second player whose pause
// begins again and again, never reaching its end, must not hold up the first one's.
TEST_F(SlideshowCycle, EachPauseIsMeasuredFromItsOwnStart) {
    WritePictures(2);
    StartUp();
    PicDelay = 300;
    TTransitionPlayer other;
    other.SetThreaded(false);
    other.SetStep(100);
    TCyclePosition otherPosition;
    otherPosition.FirstCall = false;
    PlayerComplete(other, otherPosition);

    FirstCall = false;
    PlayerComplete(FPlayer);
    // The other pause starts over three times in each of this one's.
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, [&] { PlayerComplete(other, otherPosition); });
    restart.start(PicDelay / 3);
    EXPECT_TRUE(WaitUntil([&] { return !PictureChangePending(FPlayer); }, 5000));
    EXPECT_GT(FPlayer.Picture().Width(), 0);
    EXPECT_TRUE(PictureChangePending(other));
    EXPECT_EQ(other.Picture().Graphic(), nullptr);
}

TEST_F(SlideshowCycle, TheMainThreadServesEventsWhileALargePictureDecodes) {
    // A picture that takes a while to decode, and an event posted before the change begins:
    // it is served while the picture is still being read and decoded, not after.
    WritePictureFile(MakePattern(2, 3000, 2000), (Pics() / "big.jpg").string());
    StartUp();
    bool servedBeforeThePicture = false;
    QTimer::singleShot(0, [&] { servedBeforeThePicture = FPlayer.Picture().Graphic() == nullptr; });
    PlayerComplete(FPlayer);
    EXPECT_TRUE(PictureChangePending(FPlayer));
    ASSERT_TRUE(WaitUntil([&] { return !PictureChangePending(FPlayer); }));
    EXPECT_TRUE(servedBeforeThePicture);
    EXPECT_EQ(FPlayer.Picture().Width(), 3000);

    // A close request during the load: the change ends without starting a transition.
    FPlayer.Picture().SetGraphic(nullptr);
    QTimer::singleShot(0, [] { Closing = true; });
    PlayerComplete(FPlayer);
    ASSERT_TRUE(WaitUntil([&] { return !PictureChangePending(FPlayer); }));
    EXPECT_EQ(FPlayer.Picture().Graphic(), nullptr);
    EXPECT_FALSE(FPlayer.Busy());
}

// A picture class that notes the thread each request for its pixels comes from. Its file holds
// its width and height as text.
class TThreadNotingPicture : public TGraphic {
  public:
    static constexpr const char* StaticClassName = "TThreadNotingPicture";
    const char* ClassName() const override { return StaticClassName; }
    const TGraphicClass* ClassType() const override {
        return GraphicClassOf<TThreadNotingPicture>();
    }
    std::unique_ptr<TGraphic> Clone() const override {
        auto copy = std::make_unique<TThreadNotingPicture>();
        copy->FImage = FImage;
        return copy;
    }
    void LoadFromStream(TStream& stream) override {
        std::string text(64, '\0');
        text.resize(stream.Read(text.data(), text.size()));
        int32_t w = 0, h = 0;
        std::istringstream(text) >> w >> h;
        FImage = std::make_shared<const Bitmap32>(MakePattern(1, w, h));
    }
    int32_t Width() const override { return FImage ? FImage->Width() : 0; }
    int32_t Height() const override { return FImage ? FImage->Height() : 0; }
    std::shared_ptr<const Bitmap32> OwnSizeImage() const override {
        Note();
        return FImage;
    }
    void Draw(Bitmap32& dest, const TRect& rect) const override {
        Note();
        StretchBlt(dest, rect.Left, rect.Top, int32_t(rect.Width()), int32_t(rect.Height()),
                   *FImage, 0, 0, FImage->Width(), FImage->Height());
    }

    static std::vector<std::thread::id> TakeThreads() {
        std::lock_guard lock(Mutex);
        return std::exchange(Threads, {});
    }

  private:
    std::shared_ptr<const Bitmap32> FImage;
    static void Note() {
        std::lock_guard lock(Mutex);
        Threads.push_back(std::this_thread::get_id());
    }
    static inline std::mutex Mutex;
    static inline std::vector<std::thread::id> Threads;
};

TEST_F(SlideshowCycle, PicturesAreFittedOnTheLoadersThreadBeforeTheyReachThePlayer) {
    RegisterFileFormat("note", "Thread noting picture", GraphicClassOf<TThreadNotingPicture>());
    std::ofstream(Pics() / "photo.note") << "600 400";
    StartUp();
    SmoothScaling = true;
    FPlayer.SetStretch(true);
    FPlayer.SetProportional(true);
    TThreadNotingPicture::TakeThreads();
    // What the player holds when the transition starts: the picture already fitted.
    const TGraphic* started = nullptr;
    FPlayer.OnStart = [&](TCustomTransitionPlayer& player, Bitmap32&, Bitmap32&) {
        started = player.Picture().Graphic();
    };
    Change();
    FPlayer.OnStart = nullptr;
    UnregisterGraphicClass(GraphicClassOf<TThreadNotingPicture>());

    ASSERT_NE(started, nullptr);
    EXPECT_STREQ(started->ClassName(), "TFittedPicture");
    // 600 x 400 in the player's 64 x 48, the aspect ratio kept, is 64 x 43: its placement.
    EXPECT_EQ(started->Width(), 64);
    EXPECT_EQ(started->Height(), 43);
    EXPECT_EQ(FPlayer.PlacementRect().Width(), 64);
    EXPECT_EQ(FPlayer.PlacementRect().Height(), 43);
    // The picture's pixels were asked for, and never on this thread.
    const std::vector<std::thread::id> threads = TThreadNotingPicture::TakeThreads();
    EXPECT_FALSE(threads.empty());
    for (const std::thread::id& thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(TakeReportedErrors().empty());

    // Without smooth scaling the picture reaches the player as it is, at its own size.
    FPlayer.SetStretch(false);
    SmoothScaling = false;
    RegisterFileFormat("note", "Thread noting picture", GraphicClassOf<TThreadNotingPicture>());
    Change();
    UnregisterGraphicClass(GraphicClassOf<TThreadNotingPicture>());
    EXPECT_STREQ(FPlayer.Picture().Graphic()->ClassName(), "TThreadNotingPicture");
    EXPECT_EQ(FPlayer.Picture().Width(), 600);
}

}  // namespace
}  // namespace corvane::test
