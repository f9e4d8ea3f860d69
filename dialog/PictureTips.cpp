/*
 * Builds each item's tooltip for the picture list in two stages: first the name that SetPictures
 * sets, then a thumbnail with the size, or the error, read on a worker thread. The viewport's
 * event filter records the hovered item and calls Request, which marks the item Reading and queues
 * it. ReadNext takes the newest queued item and hands its read to the future watcher, whose
 * finished signal runs Finished on this object's thread. Finished drops results from an older
 * generation, stores and possibly reshows the tip, then starts the next read, so FBusy stays true
 * until the queue is empty.
 */
#include "dialog/PictureTips.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>

#include "dialog/CheckListBox.h"
#include "imaging/PictureFile.h"

namespace corvane {

TPictureTips::TPictureTips(TCheckListBox& list) : FList(list) {
    FList.viewport()->installEventFilter(this);
    connect(&FReading, &QFutureWatcherBase::finished, this, &TPictureTips::Finished);
}

TPictureTips::~TPictureTips() {
    FList.viewport()->removeEventFilter(this);
    FReading.disconnect();
    // The reader uses the picture formats, which the program unregisters as it ends.
    FReading.waitForFinished();
}

void TPictureTips::SetPictures(const std::vector<std::string>& files,
                               const std::vector<QString>& names) {
    // A read still running for the old files keeps the old generation, so Finished ignores its
    // result; every item is back to Name and may be requested again.
    ++FGeneration;
    FFiles = files;
    FNames = names;
    FStates.assign(files.size(), TState::Name);
    FWaiting.clear();
    // Only items that exist both in the list and in the names get a tip.
    for (int i = 0; i < FList.Count() && size_t(i) < FNames.size(); ++i)
        FList.item(i)->setToolTip(FNames[size_t(i)]);
}

void TPictureTips::Request(int item) {
    if (item < 0 || size_t(item) >= FStates.size() || FStates[size_t(item)] != TState::Name) return;
    FStates[size_t(item)] = TState::Reading;
    FWaiting.push_back(item);
    if (!FBusy) ReadNext();
}

void TPictureTips::ReadNext() {
    // FBusy is cleared only here, once the queue is empty, and Request starts a read only while it
    // is false, so at most one read runs at a time.
    FBusy = !FWaiting.empty();
    if (!FBusy) return;
    const int item = FWaiting.back();
    FWaiting.pop_back();
    // The generation, index and path are captured by value, so the worker never touches the
    // vectors that SetPictures may replace while it runs.
    FReading.setFuture(QtConcurrent::run([generation = FGeneration, item,
                                          file = FFiles[size_t(item)]] {
        TRead read;
        read.Generation = generation;
        read.Item = item;
        try {
            const Bitmap32 bitmap = LoadPictureBitmap(file);
            read.Width = bitmap.Width();
            read.Height = bitmap.Height();
            QBuffer png(&read.Thumbnail);
            png.open(QIODevice::WriteOnly);
            Thumbnail(bitmap, ThumbnailWidth, ThumbnailHeight).save(&png, "PNG");
        } catch (const std::exception& e) {
            // A failing read becomes the tip's error text and leaves the width, height and
            // thumbnail empty.
            read.Error = QString::fromUtf8(e.what());
        }
        return read;
    }));
}

void TPictureTips::Finished() {
    const TRead read = FReading.result();
    // The list may have fewer items now than when the read began.
    if (read.Generation == FGeneration && read.Item < FList.Count()) {
        const QString name = FNames[size_t(read.Item)].toHtmlEscaped();
        QString tip = QStringLiteral("<qt>");
        if (read.Error.isEmpty())
            tip += QStringLiteral("<img src=\"data:image/png;base64,%1\"><br>%2<br>%3 × %4 pixels")
                       .arg(QString::fromLatin1(read.Thumbnail.toBase64()), name)
                       .arg(read.Width)
                       .arg(read.Height);
        else
            tip += QStringLiteral("%1<br>%2").arg(name, read.Error.toHtmlEscaped());
        tip += QStringLiteral("</qt>");
        QListWidgetItem* item = FList.item(read.Item);
        item->setToolTip(tip);
        FStates[size_t(read.Item)] = TState::Ready;
        // The pointer still rests on the item: its whole tip now.
        if (FHovered == read.Item && QToolTip::isVisible())
            QToolTip::showText(FHoveredAt, tip, FList.viewport(), FList.visualItemRect(item));
        emit TipReady(read.Item);
    }
    // This runs even for a stale result, so the queue keeps draining.
    ReadNext();
}

bool TPictureTips::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FList.viewport()) {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            // Over empty space the row is -1, which Request ignores.
            FHovered = FList.indexAt(help->pos()).row();
            FHoveredAt = help->globalPos();
            Request(FHovered);
        } else if (event->type() == QEvent::Leave) {
            FHovered = -1;
        }
    }
    // The list shows the tip it has meanwhile.
    return false;
}

QImage TPictureTips::Thumbnail(const Bitmap32& bitmap, int width, int height) {
    const int sourceWidth = bitmap.Width(), sourceHeight = bitmap.Height();
    if (sourceWidth <= 0 || sourceHeight <= 0) return {};
    // Including 1.0 in the minimum means a picture is never enlarged: for example, 640 x 480 gives
    // 0.25 and 160 x 120, while 100 x 50 stays at 100 x 50.
    const double scale =
        std::min({1.0, double(width) / sourceWidth, double(height) / sourceHeight});
    const int targetWidth = std::max(1, int(std::lround(sourceWidth * scale)));
    const int targetHeight = std::max(1, int(std::lround(sourceHeight * scale)));
    QImage image(targetWidth, targetHeight, QImage::Format_RGB32);
    // The target column of each source column.
    std::vector<int> column(static_cast<size_t>(sourceWidth));
    for (int x = 0; x < sourceWidth; ++x)
        column[size_t(x)] = int(int64_t(x) * targetWidth / sourceWidth);
    std::vector<uint64_t> sums(static_cast<size_t>(targetWidth) * 3);
    std::vector<uint64_t> counts(static_cast<size_t>(targetWidth));
    for (int ty = 0; ty < targetHeight; ++ty) {
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        const int top = int(int64_t(ty) * sourceHeight / targetHeight);
        // The target row covers the source rows from top up to bottom, and always at least one.
        const int bottom = std::max(top + 1, int(int64_t(ty + 1) * sourceHeight / targetHeight));
        for (int y = top; y < bottom; ++y) {
            const Pixel* row = bitmap.Scanline(y);
            for (int x = 0; x < sourceWidth; ++x) {
                const size_t tx = size_t(column[size_t(x)]);
                sums[3 * tx] += PixelRed(row[x]);
                sums[3 * tx + 1] += PixelGreen(row[x]);
                sums[3 * tx + 2] += PixelBlue(row[x]);
                ++counts[tx];
            }
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(ty));
        for (size_t tx = 0; tx < size_t(targetWidth); ++tx) {
            // Guards against dividing by zero for a target column that no source column reached.
            const uint64_t n = std::max<uint64_t>(1, counts[tx]);
            line[tx] = qRgb(int(sums[3 * tx] / n), int(sums[3 * tx + 1] / n),
                            int(sums[3 * tx + 2] / n));
        }
    }
    return image;
}

}  // namespace corvane
