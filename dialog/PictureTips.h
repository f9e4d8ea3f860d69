#pragma once
// The tooltips of the picture list. Each item's tip starts as its name (the picture's path below
// the pictures folder). The first time a tip is asked for, the picture is read on a background
// thread, and the tip then holds a small thumbnail, the name and the picture's size in pixels (or
// why the file could not be read). A tip that is ready while the pointer still rests on its item
// is shown at once. One picture is read at a time; the tip asked for last is read next.

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/Bitmap32.h"

namespace corvane {

class TCheckListBox;

class TPictureTips : public QObject {
    Q_OBJECT

  public:
    // The largest thumbnail, in pixels.
    static constexpr int ThumbnailWidth = 160;
    static constexpr int ThumbnailHeight = 120;

    explicit TPictureTips(TCheckListBox& list);
    ~TPictureTips() override;

    // The list's items now stand for these files, with these names; tips read before are gone.
    void SetPictures(const std::vector<std::string>& files, const std::vector<QString>& names);

    // Reads the item's picture for its tip unless that is done or under way.
    void Request(int item);

    // A small copy of the bitmap that fits into width x height, the aspect ratio kept; each of
    // its pixels averages the pixels it covers.
    static QImage Thumbnail(const Bitmap32& bitmap, int width, int height);

  signals:
    // An item's tip is ready.
    void TipReady(int item);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TRead {
        uint64_t Generation = 0;
        int Item = -1;
        QByteArray Thumbnail;  // as PNG
        int Width = 0, Height = 0;
        QString Error;
    };
    enum class TState : uint8_t { Name, Reading, Ready };

    TCheckListBox& FList;
    std::vector<std::string> FFiles;
    std::vector<QString> FNames;
    std::vector<TState> FStates;
    std::vector<int> FWaiting;  // items to read, the newest last
    uint64_t FGeneration = 0;
    QFutureWatcher<TRead> FReading;
    // A read is under way and its end not yet handled (a finished future stays busy until then).
    bool FBusy = false;
    int FHovered = -1;
    QPoint FHoveredAt;

    void ReadNext();
    void Finished();
};

}  // namespace corvane
