/*
 * Runs one load at a time on a worker thread and hands results back on the thread that made the
 * loader. Load and Cancel store a request under FMutex and raise FTicket. Run takes the request,
 * loads it unlocked, then keeps the result only if the ticket is unchanged and signals the event
 * descriptor. HandOver, run by the notifier, takes that result under the same mutex and calls
 * OnLoaded.
 */
#include "player/PictureLoader.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "imaging/Picture.h"

namespace corvane {

TPictureLoader::TPictureLoader(QObject* parent) : QObject(parent) {
    // The worker writes to this descriptor and the notifier watches it; being nonblocking, a read
    // finding nothing returns at once instead of stalling the event loop.
    FWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (FWakeFd < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    FNotifier = new QSocketNotifier(FWakeFd, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] { HandOver(); });
    FThread = std::thread([this] { Run(); });
}

TPictureLoader::~TPictureLoader() {
    {
        std::lock_guard lock(FMutex);
        FQuit = true;
    }
    FWake.notify_all();
    // Join before closing the descriptor, since a load ending during shutdown still writes to it.
    FThread.join();
    delete FNotifier;
    close(FWakeFd);
}

void TPictureLoader::Load(const std::string& fileName, std::optional<TFitTarget> fit,
                          TPictureLook look) {
    {
        std::lock_guard lock(FMutex);
        FRequest = TRequest{fileName, fit, std::move(look)};
        // Example: Load A makes the ticket 1; Load B during A's load makes it 2, so A's result
        // fails the check in Run.
        ++FTicket;
    }
    FPending = true;
    FWake.notify_all();
}

void TPictureLoader::Cancel() {
    {
        std::lock_guard lock(FMutex);
        FRequest.reset();
        ++FTicket;  // a load in progress finishes unseen
        FDone.reset();
    }
    FPending = false;
}

void TPictureLoader::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FQuit || FRequest; });
        if (FQuit) return;
        // FRequest is emptied, so a Load made meanwhile waits as the next request.
        const TRequest request = std::move(*FRequest);
        FRequest.reset();
        const uint64_t ticket = FTicket;
        lock.unlock();

        TResult result;
        result.FileName = request.FileName;
        result.FittedFor = request.Fit;
        try {
            std::unique_ptr<TGraphic> graphic = LoadGraphicFile(request.FileName);
            if (request.Fit)
                graphic = ApplyLook(std::move(graphic), *request.Fit, request.Look);
            else
                graphic->Decode();
            result.Graphic = std::move(graphic);
        } catch (const std::exception& e) {
            result.Error = e.what();
        } catch (...) {
            result.Error = "Unknown error";
        }

        lock.lock();
        if (ticket != FTicket) continue;  // asked for something else meanwhile
        FDone.emplace(ticket, std::move(result));
        // The result travels under the mutex; the descriptor only says that it is there.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(FWakeFd, &one, sizeof one);
    }
}

void TPictureLoader::HandOver() {
    uint64_t count = 0;
    // The read resets the descriptor's counter, so several writes give one hand-over and the
    // notifier stops firing.
    [[maybe_unused]] const ssize_t read = ::read(FWakeFd, &count, sizeof count);
    std::optional<TResult> result;
    {
        std::lock_guard lock(FMutex);
        if (FDone && FDone->first == FTicket) result = std::move(FDone->second);
        FDone.reset();
    }
    if (!result) return;
    FPending = false;
    if (OnLoaded) OnLoaded(*result);
}

}  // namespace corvane
