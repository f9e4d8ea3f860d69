#pragma once
// The JPEG decoding this program does through libjpeg: the header alone for the size, and the
// full decode at scale 1/1 (or reduced by libjpeg's scaled transform, 1/2, 1/4 or 1/8, for a
// picture that will be shown smaller) with the accurate integer transform and block smoothing, into RGB or,
// when asked, quantised to 236 colours by libjpeg's two-pass quantiser with its default
// dithering. libjpeg's fatal errors become EJPEG with libjpeg's message code; its warnings and
// trace messages are dropped. A decode stops after MaxJpegScans scans with libjpeg's code for a
// bad scan sequence.

#include <memory>
#include <optional>

#include "imaging/ByteReader.h"
#include "imaging/PhotoDate.h"
#include "imaging/ResampleBitmap.h"
#include "platform/raster/Bitmap32.h"

namespace corvane {

struct JpegHeader {
    int32_t Width = 0;
    int32_t Height = 0;
    bool Grayscale = false;
    uint64_t LargestComponentBlocks = 0;  // 8 x 8 blocks of the component that has most
    uint64_t ScanBytes = 0;               // bytes from the first scan to the end
    int Orientation = 1;                  // the EXIF Orientation of the APP1 segment
    std::optional<TPhotoDate> Taken;      // and the day the photo was taken
};

// Refuses a size past the picture limit, and one that the scan data cannot cover (see
// PictureLimits.h) as "JPEG error #%d" with libjpeg's code for input that ends early.
JpegHeader ReadJpegHeader(Bytes data);
// Throws EPictureTooLarge before decoding a picture that exceeds the size limit. A denominator of
// 2, 4 or 8 decodes at that reduction: ceil(width / d) x ceil(height / d) pixels.
Bitmap32 DecodeJpeg(Bytes data, bool quantize, int scaleDenominator = 1);

// A picture decoded row by row from the top, as its rows are asked for, so that the whole picture
// need never exist at once (it is resampled as it is read). The bytes must outlive the reader.
// Refuses what DecodeJpeg refuses; a row that fails throws EJPEG, and a picture whose data ends
// early has black rows from there. The unused byte of a pixel is left as libjpeg writes it.
class TJpegRowReader : public TRowSource {
  public:
    TJpegRowReader(Bytes data, bool quantize, int scaleDenominator);
    ~TJpegRowReader() override;
    TJpegRowReader(const TJpegRowReader&) = delete;
    TJpegRowReader& operator=(const TJpegRowReader&) = delete;

    int32_t Width() const override { return FWidth; }
    int32_t Height() const override { return FHeight; }
    void ReadRow(Pixel* out) override;

    struct TState;

  private:
    std::unique_ptr<TState> FState;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};

// The strongest reduction (8, 4 or 2; else 1) at which a picture of width x height, as stored,
// still decodes to at least minWidth x minHeight pixels.
int JpegScaleDenominator(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight);

}  // namespace corvane
