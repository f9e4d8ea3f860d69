/*
 * Implements the player test fixtures. The application's notify catches any std::exception thrown
 * while an event is delivered, stores its message under a shared mutex and returns false.
 * TakeErrors then hands back the stored messages and empties the list. PictureOf wraps pixels in a
 * bitmap graphic inside a picture. TEventLog records each event's name, thread and progress under
 * its own mutex, and every query works on a copy taken under that lock.
 */
#include "player/PlayerFixtures.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

#include <chrono>
#include <exception>

#include "imaging/Bitmap.h"

namespace corvane::test {

namespace {
// Shared by every TTestApplication, because TakeErrors is static.
std::mutex ErrorsMutex;
std::vector<std::string> Errors;
}  // namespace

bool TTestApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        std::lock_guard lock(ErrorsMutex);
        Errors.push_back(error.what());
        // The exception stops here, so it never reaches the event loop; the event counts as
        // unhandled.
        return false;
    }
}

std::vector<std::string> TTestApplication::TakeErrors() {
    std::lock_guard lock(ErrorsMutex);
    // The list is returned and left empty in one locked step, so each error is taken once.
    return std::exchange(Errors, {});
}

TPicture PictureOf(const Bitmap32& pixels) {
    auto graphic = std::make_unique<TBitmap>();
    graphic->SetImage(pixels);
    TPicture picture;
    picture.SetGraphic(std::move(graphic));
    return picture;
}

TPicture PatternPicture(int32_t w, int32_t h, uint32_t seed) {
    return PictureOf(PatternBitmap(w, h, seed));
}


void TEventLog::Attach(TCustomTransitionPlayer& player) {
    // note builds handlers for events that pass only the sender, and noteDraw builds them for
    // events that also pass two bitmaps, which it ignores.
    auto note = [this](const char* name) {
        return [this, name](TCustomTransitionPlayer& sender) { Add(name, sender.Progress()); };
    };
    auto noteDraw = [this](const char* name) {
        return [this, name](TCustomTransitionPlayer& sender, Bitmap32&, Bitmap32&) {
            Add(name, sender.Progress());
        };
    };
    // Assigning replaces any handler already set, so a test that needs its own handler must set it
    // after Attach.
    player.OnStart = noteDraw("Start");
    player.OnBeforeNewFrame = noteDraw("Before");
    player.OnCustomDraw = noteDraw("Custom");
    player.OnAfterNewFrame = noteDraw("After");
    player.OnProgress = note("Progress");
    player.OnComplete = note("Complete");
    player.OnStop = note("Stop");
    player.OnChange = note("Change");
}

void TEventLog::Add(const std::string& name, int progress) {
    std::lock_guard lock(FMutex);
    FEntries.push_back(TEventEntry{name, std::this_thread::get_id(), progress});
}

std::vector<TEventEntry> TEventLog::Entries() const {
    std::lock_guard lock(FMutex);
    return FEntries;
}

std::vector<std::string> TEventLog::Names() const {
    std::vector<std::string> names;
    for (const TEventEntry& e : Entries()) names.push_back(e.Name);
    return names;
}

std::vector<int> TEventLog::ProgressValues() const {
    std::vector<int> values;
    for (const TEventEntry& e : Entries())
        if (e.Name == "Progress") values.push_back(e.Progress);
    return values;
}

int TEventLog::Count(const std::string& name) const {
    int n = 0;
    // The bool comparison adds 1 for each entry with this name.
    for (const TEventEntry& e : Entries()) n += e.Name == name;
    return n;
}

}  // namespace corvane::test
