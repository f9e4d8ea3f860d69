// The bitmap's own guarantees: its drawing lock belongs to the bitmap for its whole life, whatever
// pixels are moved into or out of it.

#include "platform/raster/Bitmap32.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <utility>

namespace corvane {
namespace {

TEST(Bitmap32, AMovedFromBitmapIsEmptyAndKeepsALock) {
    Bitmap32 a(4, 3, 7);
    Bitmap32 b(std::move(a));
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.GetPixel(3, 2), 7u);
    EXPECT_TRUE(a.Empty());
    {
        std::lock_guard lock(a.Surface().Lock());
    }
    Bitmap32 c;
    c = std::move(b);
    EXPECT_TRUE(b.Empty());
    {
        std::lock_guard lock(b.Surface().Lock());
    }
    EXPECT_EQ(c.GetPixel(0, 0), 7u);
}

// Another thread holds the target's lock while pixels are moved into it: the lock it holds is
// still the target's, and still held.
TEST(Bitmap32, MovingPixelsInKeepsTheLockAnotherThreadHolds) {
    Bitmap32 target(2, 2, 1);
    std::recursive_mutex* lock = &target.Surface().Lock();
    std::promise<void> locked, release;
    std::thread holder([&] {
        std::lock_guard hold(*lock);
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();
    target = Bitmap32(3, 3, 2);
    EXPECT_EQ(&target.Surface().Lock(), lock);
    EXPECT_FALSE(target.Surface().Lock().try_lock());
    release.set_value();
    holder.join();
    EXPECT_EQ(target.GetPixel(2, 2), 2u);
    EXPECT_TRUE(target.Surface().Lock().try_lock());
    target.Surface().Lock().unlock();
}

}  // namespace
}  // namespace corvane
