#pragma once
// Tagged image files (tiff, tif, and GFI fax files, fax) through libtiff: the first image of the
// file, in any photometric interpretation and compression libtiff reads through its RGBA
// interface. Fax images of standard resolution (half as many lines per inch as dots) get every
// line twice so that they keep their proportions. 16-bit samples become the nearest 8-bit value
// (libtiff rounds colour; grey goes through a routine of ours). The TIFF preview of an
// encapsulated PostScript file is read by the same decoder (EPSGraphic.h).

#include "imaging/ExifTags.h"
#include "imaging/FileFormatList.h"
#include "imaging/formats/RasterGraphic.h"

namespace corvane {

class TFormatErrors;

class TTIFFGraphic : public TRasterGraphic {
  public:
    static constexpr const char* StaticClassName = "TTIFFGraphic";
    const char* ClassName() const override { return StaticClassName; }
    const TGraphicClass* ClassType() const override { return GraphicClassOf<TTIFFGraphic>(); }

  protected:
    Bitmap32 Decode(TStream& stream, TPictureBudget& budget) override;
    // Decodes the TIFF file held in length bytes from position start of the stream, and gives
    // its EXIF tags (ExifTags.h) to tags, if given.
    static Bitmap32 DecodeTiff(TStream& stream, TPictureBudget& budget, uint64_t start,
                               uint64_t length, const TFormatErrors& errors,
                               TExifTags* tags = nullptr);
};

void RegisterTIFFFormats(TFileFormatList& list);

}  // namespace corvane
