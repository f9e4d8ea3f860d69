#pragma once
// A picture fitted to its window before it is shown: pixels of exactly the size the player places
// it at, already drawn over the player's colour. The pixels are shared, never changed, so the
// player takes them as its picture bitmap without a copy.

#include <memory>

#include "imaging/Graphic.h"

namespace corvane {

class TFittedPicture : public TGraphic {
  public:
    static constexpr const char* StaticClassName = "TFittedPicture";

    TFittedPicture() : FImage(std::make_shared<const Bitmap32>()) {}
    explicit TFittedPicture(Bitmap32 image)
        : FImage(std::make_shared<const Bitmap32>(std::move(image))) {}
    const char* ClassName() const override { return StaticClassName; }
    const TGraphicClass* ClassType() const override { return GraphicClassOf<TFittedPicture>(); }
    std::unique_ptr<TGraphic> Clone() const override;
    // Made from pixels, never from a file.
    void LoadFromStream(TStream& stream) override;

    int32_t Width() const override { return FImage->Width(); }
    int32_t Height() const override { return FImage->Height(); }
    std::shared_ptr<const Bitmap32> OwnSizeImage() const override { return FImage; }
    void Draw(Bitmap32& dest, const TRect& rect) const override;

  private:
    std::shared_ptr<const Bitmap32> FImage;
};

}  // namespace corvane
