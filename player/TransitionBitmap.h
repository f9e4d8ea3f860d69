#pragma once
// A bitmap of a transition: composition reads Shared; Own is the same bitmap when it is the
// compositor's to write, none when it is shared with a picture (a picture's own decoded pixels,
// which are only ever read). Held through shared pointers, so that a frame being composed keeps
// its bitmaps even if a handler on the same thread finishes the transition meanwhile.

#include <memory>

#include "platform/raster/Bitmap32.h"

namespace corvane {

struct TTransitionBitmap {
    std::shared_ptr<const Bitmap32> Shared;
    std::shared_ptr<Bitmap32> Own;

    explicit operator bool() const { return Shared != nullptr; }
    void Reset() {
        Shared.reset();
        Own.reset();
    }
    void SetOwn(std::shared_ptr<Bitmap32> bitmap) {
        Own = bitmap;
        Shared = std::move(bitmap);
    }
    void SetShared(std::shared_ptr<const Bitmap32> bitmap) {
        Own.reset();
        Shared = std::move(bitmap);
    }
    // The bitmap to write, made the compositor's own (a copy) first if it is shared.
    Bitmap32& Writable() {
        if (!Own) SetOwn(std::make_shared<Bitmap32>(*Shared));
        return *Own;
    }
};

}  // namespace corvane
