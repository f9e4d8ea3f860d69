#include "imaging/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

#include "imaging/ImagingErrors.h"
#include "imaging/ExifTags.h"
#include "imaging/PictureLimits.h"

namespace corvane {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// the call that started the work; that call then cleans up and throws. No C++ object with a
// destructor lives in the frames the jump leaves. The progress monitor ends a decode that reads
// more scans than MaxJpegScans the same way.
struct ErrorManager {
    jpeg_error_mgr Pub;
    jpeg_progress_mgr Progress;
    std::jmp_buf Jump;
};

void LimitScans(j_common_ptr cinfo) {
    // Every scan of a progressive file is a pass over the whole picture, however few bytes it
    // has: a file of thousands of empty scans is refused with libjpeg's code for a bad scan
    // sequence.
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan > MaxJpegScans) ERREXIT1(cinfo, JERR_BAD_SCAN_SCRIPT, scan);
}

void ErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->Jump, 1);
}
void EmitMessage(j_common_ptr, int) {}
void OutputMessage(j_common_ptr) {}

// Sets up a decompressor over the bytes; the caller calls setjmp right after.
void Prepare(jpeg_decompress_struct& cinfo, ErrorManager& errors) {
    cinfo.err = jpeg_std_error(&errors.Pub);
    errors.Pub.error_exit = ErrorExit;
    errors.Pub.emit_message = EmitMessage;
    errors.Pub.output_message = OutputMessage;
    errors.Progress = jpeg_progress_mgr{};
    errors.Progress.progress_monitor = LimitScans;
}

// The tags of the first EXIF block among the APP1 segments libjpeg has kept (others hold XMP and
// the like).
TExifTags SavedExifTags(const jpeg_decompress_struct& cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
            std::memcmp(m->data, "Exif\0", 5) == 0)
            return ReadExifTags(Bytes(m->data, m->data_length));
    return TExifTags();
}

// 0 on success, else libjpeg's message code.
int ReadHeaderC(const uint8_t* data, size_t size, JpegHeader* out) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    Prepare(cinfo, errors);
    if (setjmp(errors.Jump)) {
        const int code = errors.Pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code ? code : -1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    const TExifTags tags = SavedExifTags(cinfo);
    out->Orientation = tags.Orientation;
    out->Taken = tags.Taken;
    out->Width = int32_t(cinfo.image_width);
    out->Height = int32_t(cinfo.image_height);
    out->Grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    // The headers end at the first scan; what follows is the entropy-coded data of all scans.
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        out->LargestComponentBlocks =
            std::max(out->LargestComponentBlocks,
                     uint64_t(component.width_in_blocks) * component.height_in_blocks);
    }
    out->ScanBytes = cinfo.src->bytes_in_buffer;
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

}  // namespace

// A decompressor between the calls of a row reader. libjpeg jumps back to the setjmp of the call
// in progress on a fatal error; every entry point below sets it first, and no C++ object with a
// destructor lives in the frames the jump leaves.
struct TJpegRowReader::TState {
    jpeg_decompress_struct Info{};
    ErrorManager Errors{};
    bool Created = false;
    bool Finished = false;  // every row read (or the data ended), and the decompressor finished
    JSAMPARRAY IndexRow = nullptr;  // the quantised rows' colour indexes
    bool Quantized = false;
};

namespace {

// Starts the decompressor. 0 on success, else libjpeg's message code.
int StartC(TJpegRowReader::TState& state, const uint8_t* data, size_t size, bool quantize,
           int denominator) {
    jpeg_decompress_struct& cinfo = state.Info;
    Prepare(cinfo, state.Errors);
    if (setjmp(state.Errors.Jump)) {
        const int code = state.Errors.Pub.msg_code;
        return code ? code : -1;
    }
    jpeg_create_decompress(&cinfo);
    state.Created = true;
    cinfo.progress = &state.Errors.Progress;  // creating the decompressor clears it
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denominator);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_block_smoothing = TRUE;
    cinfo.buffered_image = FALSE;
    if (quantize) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = 236;
        cinfo.two_pass_quantize = TRUE;
        cinfo.dither_mode = JDITHER_FS;
    } else {
        // Blue, green, red and a fourth byte: the 32-bit pixel's own layout, so the rows are
        // decoded straight into the bitmap.
        cinfo.out_color_space = JCS_EXT_BGRX;
    }
    jpeg_start_decompress(&cinfo);
    state.Quantized = quantize;
    if (quantize)
        state.IndexRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                    JPOOL_IMAGE, cinfo.output_width, 1);
    return 0;
}

// Decodes the next row into out (output_width pixels); a row the data does not reach is black.
// 0 on success, else the message code.
int ReadRowC(TJpegRowReader::TState& state, Pixel* out) {
    jpeg_decompress_struct& cinfo = state.Info;
    if (setjmp(state.Errors.Jump)) {
        const int code = state.Errors.Pub.msg_code;
        return code ? code : -1;
    }
    const int32_t width = int32_t(cinfo.output_width);
    if (state.Finished || cinfo.output_scanline >= cinfo.output_height) {
        std::fill_n(out, width, Pixel(0));
        return 0;
    }
    if (state.Quantized) {
        if (jpeg_read_scanlines(&cinfo, state.IndexRow, 1) != 1) {
            state.Finished = true;
            std::fill_n(out, width, Pixel(0));
            return 0;
        }
        JSAMPARRAY map = cinfo.colormap;
        const bool gray = cinfo.out_color_components == 1;
        const JSAMPLE* in = state.IndexRow[0];
        for (int32_t x = 0; x < width; ++x) {
            const int i = in[x];
            out[x] = gray ? MakePixel(map[0][i], map[0][i], map[0][i])
                          : MakePixel(map[0][i], map[1][i], map[2][i]);
        }
    } else {
        // The fourth byte stays as libjpeg sets it.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out);
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            state.Finished = true;
            std::fill_n(out, width, Pixel(0));
            return 0;
        }
    }
    if (cinfo.output_scanline >= cinfo.output_height) {
        state.Finished = true;
        jpeg_finish_decompress(&cinfo);
    }
    return 0;
}

}  // namespace


JpegHeader ReadJpegHeader(Bytes data) {
    JpegHeader header;
    if (int code = ReadHeaderC(data.data(), data.size(), &header)) throw EJPEG(code);
    // A size past the limit is refused as such; below it, the data must be able to cover the
    // picture, or else a few bytes with a patched frame header would cost the full picture.
    CheckPictureSize(header.Width, header.Height);
    if (!DataCanYield(header.ScanBytes, header.LargestComponentBlocks, MaxJpegBlocksPerByte))
        throw EJPEG(JERR_INPUT_EOF);
    return header;
}

TJpegRowReader::TJpegRowReader(Bytes data, bool quantize, int scaleDenominator)
    : FState(std::make_unique<TState>()) {
    const JpegHeader header = ReadJpegHeader(data);
    CheckPictureSize(header.Width, header.Height);
    const int d = scaleDenominator == 2 || scaleDenominator == 4 || scaleDenominator == 8
                      ? scaleDenominator
                      : 1;
    if (int code = StartC(*FState, data.data(), data.size(), quantize, d)) {
        if (FState->Created) jpeg_destroy_decompress(&FState->Info);
        throw EJPEG(code);
    }
    // libjpeg rounds a reduced size up.
    FWidth = int32_t(FState->Info.output_width);
    FHeight = int32_t(FState->Info.output_height);
    if (FWidth != (header.Width + d - 1) / d || FHeight != (header.Height + d - 1) / d) {
        jpeg_destroy_decompress(&FState->Info);
        throw EJPEG(-1);
    }
}

TJpegRowReader::~TJpegRowReader() {
    jpeg_destroy_decompress(&FState->Info);
}

void TJpegRowReader::ReadRow(Pixel* out) {
    if (int code = ReadRowC(*FState, out)) {
        // The decompressor cannot go on; the rows left are black.
        FState->Finished = true;
        throw EJPEG(code);
    }
}

Bitmap32 DecodeJpeg(Bytes data, bool quantize, int scaleDenominator) {
    TJpegRowReader reader(data, quantize, scaleDenominator);
    Bitmap32 image;
    image.SetSizeForOverwrite(reader.Width(), reader.Height());
    for (int32_t y = 0; y < reader.Height(); ++y) {
        Pixel* row = image.Scanline(y);
        reader.ReadRow(row);
        // The pixel's unused byte is 0.
        for (int32_t x = 0; x < reader.Width(); ++x) row[x] &= 0x00FFFFFFu;
    }
    return image;
}

int JpegScaleDenominator(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight) {
    for (int d : {8, 4, 2})
        if ((int64_t(width) + d - 1) / d >= minWidth && (int64_t(height) + d - 1) / d >= minHeight)
            return d;
    return 1;
}

}  // namespace corvane
