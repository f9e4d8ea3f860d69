/*
 * Builds test input files in memory for several photo formats and EXIF layouts, so decoders can be
 * checked against files made by libpng, libwebp, libtiff, libheif and the JPEG encoder rather than
 * by hand. Hand-written EXIF bodies come from ExifBlock or ExifBlockOf and are then placed into a
 * JPEG APP1 segment, a PNG eXIf chunk, a WebP EXIF chunk or HEIF metadata by the matching encoder.
 * Each library writes through a callback or temporary file whose bytes end up in the ByteVec
 * returned. BlockPicture, BlockColour and BlockLetters form a round trip: paint six known colours
 * in blocks, then read the letters back from each block's middle.
 */
#include "tests/imaging/formats/PhotoFixtures.h"

#include <libheif/heif.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace corvane::testing {

namespace {

// Writes the high byte first, the byte order used for EXIF written in 'MM' order.
void PutBe16(ByteVec& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void PutBe32(ByteVec& out, uint32_t v) {
    PutBe16(out, uint16_t(v >> 16));
    PutBe16(out, uint16_t(v));
}

// Blue, green, red and opacity per pixel, rows from the top.
ByteVec BgraRows(const Bitmap32& image, const std::vector<uint8_t>& alpha) {
    ByteVec out;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            const Pixel p = image.GetPixel(x, y);
            out.push_back(PixelBlue(p));
            out.push_back(PixelGreen(p));
            out.push_back(PixelRed(p));
            out.push_back(alpha.empty() ? 255 : alpha[size_t(y) * image.Width() + x]);
        }
    return out;
}

// libpng's write callback: each block libpng emits is appended to the ByteVec registered as the io
// pointer in WritePng.
void WriteToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<ByteVec*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Nothing is buffered outside the vector, so a flush has nothing to do.
void FlushNothing(png_structp) {}

}  // namespace

// Layout: 8-byte TIFF header, a 2-entry directory (2 + 24 bytes) and a 4-byte next-directory link,
// so 38 bytes, or 44 with the "Exif\0\0" prefix.
ByteVec ExifBlock(int orientation, bool bigEndian, bool withHeader) {
    ByteVec out;
    if (withHeader) out = {'E', 'x', 'i', 'f', 0, 0};
    auto put16 = [&](uint16_t v) { bigEndian ? PutBe16(out, v) : Put16(out, v); };
    auto put32 = [&](uint32_t v) { bigEndian ? PutBe32(out, v) : Put32(out, v); };
    out.push_back(bigEndian ? 'M' : 'I');
    out.push_back(bigEndian ? 'M' : 'I');
    put16(42);
    // The offset counts from the 'II' or 'MM' bytes, not from the "Exif" prefix, which is why the
    // prefix is pushed before them and not counted.
    put32(8);  // the first directory follows the header
    put16(2);
    // Make: ASCII "Cam" held in the entry itself.
    put16(0x010F);
    put16(2);
    put32(4);
    out.insert(out.end(), {'C', 'a', 'm', 0});
    // Orientation: one SHORT, in the first two bytes of the value field.
    put16(0x0112);
    put16(3);
    put32(1);
    // The trailing put16(0) pads the 4-byte value field, so in either byte order the short sits in
    // the field's first two bytes.
    put16(uint16_t(orientation));
    put16(0);
    put32(0);  // no further directory
    return out;
}

// Offsets are worked out before anything is written, because each directory entry must name where
// its out-of-line value or the Exif directory will sit.
ByteVec ExifBlockOf(const ExifFields& fields, bool bigEndian, bool withHeader) {
    // The directories' entries: tag, type, count, and the value (held in the entry when it takes
    // four bytes or fewer, else written after the directories and pointed to).
    struct Entry {
        uint16_t Tag, Type;
        uint32_t Count;
        ByteVec Value;
    };
    auto text = [](const std::string& s) {
        ByteVec v(s.begin(), s.end());
        v.push_back(0);
        // Type 2 is ASCII; the count includes the added zero byte, so a 3-character text fills
        // exactly four bytes and stays inside the entry.
        return Entry{0, 2, uint32_t(v.size()), v};
    };
    std::vector<Entry> first, exif;
    if (fields.Orientation) {
        ByteVec v(2);
        // A SHORT padded to four bytes: the low byte goes first for 'II' and second for 'MM', for
        // example orientation 6 gives 06 00 or 00 06.
        v[bigEndian ? 1 : 0] = uint8_t(*fields.Orientation);
        // Entries are pushed in tag order 0x0112, 0x0132, 0x8769, so the first directory's tags
        // come out ascending.
        first.push_back({0x0112, 3, 1, v});
    }
    if (fields.DateTime) {
        first.push_back(text(*fields.DateTime));
        first.back().Tag = 0x0132;
    }
    if (fields.DateTimeOriginal) {
        exif.push_back(text(*fields.DateTimeOriginal));
        exif.back().Tag = 0x9003;
        first.push_back({0x8769, 4, 1, {}});  // its offset, filled in below
    }
    // A directory takes 2 bytes of count, 12 per entry and 4 of link. With all three fields:
    // exifAt = 8 + 2 + 36 + 4 = 50, and valuesAt = 50 + 2 + 12 + 4 = 68.
    const uint32_t firstAt = 8, exifAt = firstAt + 2 + 12 * uint32_t(first.size()) + 4;
    uint32_t valuesAt = exifAt + (exif.empty() ? 0 : 2 + 12 * uint32_t(exif.size()) + 4);

    ByteVec out, values;
    auto put16 = [&](ByteVec& to, uint16_t v) { bigEndian ? PutBe16(to, v) : Put16(to, v); };
    auto put32 = [&](ByteVec& to, uint32_t v) { bigEndian ? PutBe32(to, v) : Put32(to, v); };
    // Values longer than four bytes are appended to values in the same order the directories are
    // written, so each offset valuesAt + values.size() is where that value lands once values is
    // appended after the directories.
    auto directory = [&](const std::vector<Entry>& entries) {
        put16(out, uint16_t(entries.size()));
        for (const Entry& e : entries) {
            put16(out, e.Tag);
            put16(out, e.Type);
            put32(out, e.Count);
            if (e.Tag == 0x8769) {
                put32(out, exifAt);
            } else if (e.Value.size() <= 4) {
                ByteVec held = e.Value;
                held.resize(4);
                Append(out, held);
            } else {
                put32(out, valuesAt + uint32_t(values.size()));
                Append(values, e.Value);
            }
        }
        put32(out, 0);  // no further directory
    };
    out.push_back(bigEndian ? 'M' : 'I');
    out.push_back(bigEndian ? 'M' : 'I');
    put16(out, 42);
    put32(out, firstAt);
    directory(first);
    if (!exif.empty()) directory(exif);
    Append(out, values);
    // Inserted at the front last, so every offset computed above stays relative to the TIFF
    // header.
    if (withHeader) out.insert(out.begin(), {'E', 'x', 'i', 'f', 0, 0});
    return out;
}

ByteVec EncodeJpegWithExif(const Bitmap32& image, int orientation, int quality) {
    // Even orientations are written big-endian and odd ones little-endian, so a range of
    // orientations covers both byte orders.
    return EncodeJpegWithExifBlock(image, ExifBlock(orientation, orientation % 2 == 0, true),
                                   quality);
}

ByteVec EncodeJpegWithExifBlock(const Bitmap32& image, const ByteVec& exif, int quality) {
    ByteVec jpeg = EncodeJpeg(image, false, quality);
    ByteVec segment = {0xFF, 0xE1};
    // The APP1 length counts its own two bytes and the body, but not the FF E1 marker.
    PutBe16(segment, uint16_t(exif.size() + 2));
    Append(segment, exif);
    // A JPEG starts with the two-byte SOI marker FF D8, so offset 2 makes APP1 the first segment.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());  // right after SOI
    return jpeg;
}

ByteVec EncodeTiff(const Bitmap32& image, const ExifFields& fields) {
    // libtiff writes files; the fixture is read back from a temporary one.
    std::string path = (std::filesystem::temp_directory_path() / "corvane-fixture-XXXXXX").string();
    // mkstemp fills in the XXXXXX and creates the file; the descriptor is closed because libtiff
    // opens the file again by its path.
    const int fd = mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("no temporary file for the TIFF fixture");
    close(fd);
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif) throw std::runtime_error("libtiff could not write the fixture");
    // The Exif directory first, then the image's directory that points to it.
    uint64_t exifDirectory = 0;
    // The Exif directory is written first so its file offset is known before the main directory
    // that points to it is set up; TIFFFreeDirectory and TIFFCreateDirectory then start the
    // image's directory afresh.
    if (fields.DateTimeOriginal) {
        TIFFCreateEXIFDirectory(tif);
        TIFFSetField(tif, EXIFTAG_DATETIMEORIGINAL, fields.DateTimeOriginal->c_str());
        TIFFWriteCustomDirectory(tif, &exifDirectory);
        TIFFFreeDirectory(tif);
        TIFFCreateDirectory(tif);
    }
    const uint32_t w = uint32_t(image.Width()), h = uint32_t(image.Height());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // One strip holds the whole image, so the scanlines are written in order from y = 0.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    if (fields.Orientation) TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(*fields.Orientation));
    if (fields.DateTime) TIFFSetField(tif, TIFFTAG_DATETIME, fields.DateTime->c_str());
    if (fields.DateTimeOriginal) TIFFSetField(tif, TIFFTAG_EXIFIFD, exifDirectory);
    ByteVec row(size_t(w) * 3);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const Pixel p = image.GetPixel(int32_t(x), int32_t(y));
            row[3 * x] = PixelRed(p);
            row[3 * x + 1] = PixelGreen(p);
            row[3 * x + 2] = PixelBlue(p);
        }
        TIFFWriteScanline(tif, row.data(), y, 0);
    }
    TIFFClose(tif);
    // The bytes are read back only after TIFFClose has flushed the file, then the temporary file
    // is removed.
    std::ifstream in(path, std::ios::binary);
    ByteVec out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return out;
}

namespace {
ByteVec WritePng(const Bitmap32& image, const std::vector<uint8_t>& alpha,
                 const PngOptions& options, const std::optional<ByteVec>& exifBody) {
    ByteVec out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here; the structs are released and the failure becomes
    // an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the fixture");
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    const int w = image.Width(), h = image.Height(), depth = options.BitDepth;
    const int type = options.ColourType;
    png_set_IHDR(png, info, w, h, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    auto opacity = [&](int x, int y) { return alpha.empty() ? 255 : alpha[size_t(y) * w + x]; };
    // Maps each distinct colour to its palette index in first-seen order; the pixel loop below
    // looks indices up here for type 3.
    std::map<Pixel, int> index;
    if (type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        std::vector<png_byte> transparency;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel p = image.GetPixel(x, y);
                if (index.emplace(p, int(palette.size())).second) {
                    palette.push_back({PixelRed(p), PixelGreen(p), PixelBlue(p)});
                    // A colour's opacity is taken from the first pixel seen with it; later pixels
                    // of the same colour but another opacity share that entry.
                    transparency.push_back(uint8_t(opacity(x, y)));
                }
            }
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (!alpha.empty())
            png_set_tRNS(png, info, transparency.data(), int(transparency.size()), nullptr);
    }
    ByteVec exif;
    // A given EXIF body takes precedence; otherwise the orientation is written with ExifBlock's
    // defaults, little-endian and without the "Exif" prefix.
    if (exifBody || options.Orientation) {
        exif = exifBody ? *exifBody : ExifBlock(*options.Orientation);
        png_set_eXIf_1(png, info, png_uint_32(exif.size()), exif.data());
    }
    png_write_info(png, info);

    // Each sample at the file's depth: values of 8 bits scaled up to 16 (v * 257) or down.
    const int channels = type == 0 ? 1 : type == 2 ? 3 : type == 3 ? 1 : type == 4 ? 2 : 4;
    for (int y = 0; y < h; ++y) {
        std::vector<uint32_t> samples;
        for (int x = 0; x < w; ++x) {
            const Pixel p = image.GetPixel(x, y);
            const uint8_t a = uint8_t(opacity(x, y));
            // Every colour was entered in the palette pass above, so this lookup finds its index
            // rather than adding one.
            if (type == 3) samples.push_back(uint32_t(index[p]));
            // Grey types take the green channel as the grey level.
            if (type == 0 || type == 4) samples.push_back(PixelGreen(p));
            if (type == 2 || type == 6)
                samples.insert(samples.end(), {PixelRed(p), PixelGreen(p), PixelBlue(p)});
            if (type == 4 || type == 6) samples.push_back(a);
        }
        // Bits per row rounded up to whole bytes: for example 3 grey pixels at depth 1 give 3
        // bits, so one byte.
        ByteVec row((size_t(w) * channels * depth + 7) / 8);
        for (size_t i = 0; i < samples.size(); ++i) {
            uint32_t v = samples[i];
            // Palette indices are kept as they are; other samples are scaled: at depth 16, 255 *
            // 257 = 65535; at depth 4, 0xFF >> 4 = 15; at depth 1, only values of 128 or more give
            // 1.
            if (type != 3) v = depth == 16 ? v * 257 : v >> (8 - std::min(depth, 8));
            if (depth == 16) {
                row[2 * i] = uint8_t(v >> 8);
                row[2 * i + 1] = uint8_t(v);
            } else {
                const size_t bit = i * depth;
                // Packs sub-byte samples from the high bits down: at depth 2, sample i = 5 starts
                // at bit 10, so byte 1 with a shift of 8 - 2 - 2 = 4.
                row[bit / 8] |= uint8_t(v << (8 - depth - bit % 8));
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
}  // namespace

ByteVec EncodePngOf(const Bitmap32& image, const std::vector<uint8_t>& alpha,
                    const PngOptions& options) {
    return WritePng(image, alpha, options, std::nullopt);
}

ByteVec EncodePngWithExif(const Bitmap32& image, const ByteVec& exif) {
    return WritePng(image, {}, PngOptions(), exif);
}

namespace {
ByteVec WriteWebP(const Bitmap32& image, const std::vector<uint8_t>& alpha,
                  const WebPOptions& options, const std::optional<ByteVec>& exifBody) {
    const int w = image.Width(), h = image.Height();
    const ByteVec bgra = BgraRows(image, alpha);
    ByteVec bitstream;
    // Fewer than two frames gives a still image through the simple encoder calls.
    if (options.AnimationFrames >= 2) {
        WebPAnimEncoderOptions animOptions;
        WebPAnimEncoderOptionsInit(&animOptions);
        WebPAnimEncoder* encoder = WebPAnimEncoderNew(w, h, &animOptions);
        WebPConfig config;
        WebPConfigInit(&config);
        config.lossless = options.Lossless;
        config.quality = float(options.Quality);
        for (int frame = 0; frame < options.AnimationFrames; ++frame) {
            // Later frames show the colours inverted: only the first is the picture.
            ByteVec pixels = bgra;
            if (frame > 0)
                for (size_t i = 0; i < pixels.size(); ++i)
                    if (i % 4 != 3) pixels[i] = uint8_t(255 - pixels[i]);
            WebPPicture picture;
            WebPPictureInit(&picture);
            picture.use_argb = 1;
            picture.width = w;
            picture.height = h;
            WebPPictureImportBGRA(&picture, pixels.data(), w * 4);
            // Frames start 100 ms apart; the final call with no picture marks the end at
            // AnimationFrames * 100, giving the last frame its 100 ms as well.
            WebPAnimEncoderAdd(encoder, &picture, frame * 100, &config);
            WebPPictureFree(&picture);
        }
        WebPAnimEncoderAdd(encoder, nullptr, options.AnimationFrames * 100, nullptr);
        WebPData assembled;
        WebPDataInit(&assembled);
        WebPAnimEncoderAssemble(encoder, &assembled);
        bitstream.assign(assembled.bytes, assembled.bytes + assembled.size);
        WebPDataClear(&assembled);
        WebPAnimEncoderDelete(encoder);
    } else {
        uint8_t* encoded = nullptr;
        // The lossless encoder takes no quality, so Quality only applies when Lossless is false.
        const size_t size =
            options.Lossless
                ? WebPEncodeLosslessBGRA(bgra.data(), w, h, w * 4, &encoded)
                : WebPEncodeBGRA(bgra.data(), w, h, w * 4, float(options.Quality), &encoded);
        bitstream.assign(encoded, encoded + size);
        WebPFree(encoded);
    }
    // The simple encoders return size 0 on failure, which leaves the bitstream empty.
    if (bitstream.empty()) throw std::runtime_error("libwebp could not write the fixture");
    if (!options.Orientation && !exifBody) return bitstream;

    // Orientation-only EXIF is written big-endian here, unlike the little-endian block used for
    // PNG.
    const ByteVec exif = exifBody ? *exifBody : ExifBlock(*options.Orientation, true);
    WebPData input{bitstream.data(), bitstream.size()};
    // A copy_data of 1 makes the muxer copy the bitstream and the chunk.
    WebPMux* mux = WebPMuxCreate(&input, 1);
    WebPData chunk{exif.data(), exif.size()};
    WebPMuxSetChunk(mux, "EXIF", &chunk, 1);
    WebPData assembled;
    WebPDataInit(&assembled);
    const WebPMuxError error = WebPMuxAssemble(mux, &assembled);
    ByteVec out(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    if (error != WEBP_MUX_OK) throw std::runtime_error("libwebpmux could not add EXIF");
    return out;
}
}  // namespace

ByteVec EncodeWebP(const Bitmap32& image, const std::vector<uint8_t>& alpha,
                   const WebPOptions& options) {
    return WriteWebP(image, alpha, options, std::nullopt);
}

ByteVec EncodeWebPWithExif(const Bitmap32& image, const ByteVec& exif) {
    return WriteWebP(image, {}, WebPOptions(), exif);
}

namespace {
// libheif's writer callback: appends each piece written to the ByteVec passed as userdata, and
// reports success.
heif_error WriteHeif(heif_context*, const void* data, size_t size, void* userdata) {
    auto* out = static_cast<ByteVec*>(userdata);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}
// Turns any libheif error into an exception carrying the library's message.
void Require(const heif_error& error) {
    if (error.code != heif_error_Ok)
        throw std::runtime_error(std::string("libheif could not write the fixture: ") +
                                 error.message);
}
}  // namespace

ByteVec EncodeHeif(const Bitmap32& image, bool avif, int orientation, bool alpha,
                   const ByteVec& exif) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    Require(heif_context_get_encoder_for_format(
        context, avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder));
    heif_encoder_set_lossy_quality(encoder, 95);
    const int w = image.Width(), h = image.Height();
    heif_image* picture = nullptr;
    Require(heif_image_create(w, h, heif_colorspace_RGB,
                              alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                              &picture));
    Require(heif_image_add_plane(picture, heif_channel_interleaved, w, h, 8));
    int stride = 0;
    // The stride may exceed width times channels, so each row's start is found from the stride,
    // not from the width.
    uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* out = plane + size_t(y) * stride + size_t(x) * channels;
            const Pixel p = image.GetPixel(x, y);
            out[0] = PixelRed(p);
            out[1] = PixelGreen(p);
            out[2] = PixelBlue(p);
            // Integer halving: for width 5, columns 0 and 1 are opaque and 2 to 4 transparent.
            if (alpha) out[3] = x < w / 2 ? 255 : 0;  // the right half transparent
        }
    heif_encoding_options* options = heif_encoding_options_alloc();
    // The value is cast to libheif's orientation enumeration as given, numbered like EXIF's
    // orientations.
    options->image_orientation = heif_orientation(orientation);
    heif_image_handle* handle = nullptr;
    Require(heif_context_encode_image(context, picture, encoder, options, &handle));
    // The metadata is attached to the handle returned by encoding, so it can only be added after
    // the image is encoded.
    if (!exif.empty())
        Require(heif_context_add_exif_metadata(context, handle, exif.data(), int(exif.size())));
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_image_release(picture);
    heif_encoder_release(encoder);
    ByteVec out;
    // The first field is the writer interface version.
    heif_writer writer{1, WriteHeif};
    Require(heif_context_write(context, &writer, &out));
    heif_context_free(context);
    return out;
}

Pixel BlockColour(char letter) {
    static const Pixel colours[6] = {MakePixel(230, 40, 40),  MakePixel(40, 200, 40),
                                     MakePixel(40, 60, 230),  MakePixel(240, 220, 40),
                                     MakePixel(200, 40, 200), MakePixel(40, 210, 210)};
    // The letter is turned straight into an index, so only 'A' to 'F' pick one of the six colours.
    return colours[letter - 'A'];
}

Bitmap32 BlockPicture(int cols, int rows, int block) {
    Bitmap32 picture(cols * block, rows * block);
    for (int y = 0; y < rows * block; ++y)
        for (int x = 0; x < cols * block; ++x)
            picture.SetPixel(x, y, BlockColour(char('A' + ((y / block) * cols + x / block) % 6)));
    return picture;
}

std::vector<std::string> BlockLetters(const Bitmap32& picture, int block, int tolerance) {
    std::vector<std::string> rows;
    // Integer division skips any partial block at the right or bottom edge.
    for (int by = 0; by < picture.Height() / block; ++by) {
        std::string row;
        for (int bx = 0; bx < picture.Width() / block; ++bx) {
            const Pixel p = picture.GetPixel(bx * block + block / 2, by * block + block / 2);
            char found = '?';
            // The loop does not stop at a match, so when a wide tolerance fits several colours the
            // last letter that fits is kept.
            for (char letter = 'A'; letter <= 'F'; ++letter) {
                const Pixel c = BlockColour(letter);
                if (std::abs(PixelRed(p) - PixelRed(c)) <= tolerance &&
                    std::abs(PixelGreen(p) - PixelGreen(c)) <= tolerance &&
                    std::abs(PixelBlue(p) - PixelBlue(c)) <= tolerance)
                    found = letter;
            }
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace corvane::testing
