#pragma once
// Encapsulated PostScript files (eps) with the binary header that carries a TIFF preview: the
// preview is the picture, read by the TIFF decoder. PostScript itself is not interpreted.

#include "imaging/FileFormatList.h"
#include "imaging/formats/TIFFGraphic.h"

namespace corvane {

class TEPSGraphic : public TTIFFGraphic {
  public:
    static constexpr const char* StaticClassName = "TEPSGraphic";
    const char* ClassName() const override { return StaticClassName; }
    const TGraphicClass* ClassType() const override { return GraphicClassOf<TEPSGraphic>(); }

  protected:
    Bitmap32 Decode(TStream& stream, TPictureBudget& budget) override;
};

void RegisterEPSFormats(TFileFormatList& list);

}  // namespace corvane
