#pragma once
// What the decoders of this folder share: the messages a bad file gets, with the format's name
// filled in; reads from the file through the load's budget (PictureLimits.h), each only as far
// as the format needs; the check that stands before every allocation of pixels; and, from
// SampleDepth.h, the one way samples of other depths become 8 bits.
//
// The budget of a decoder: it reads only the parts of the file its format needs, and it
// allocates pixels only once the stated size is within the limit and the data at hand can
// yield them: uncompressed data must be there in full, compressed data must be large enough
// for the decoded size at the format's largest expansion per input byte (the ratios of
// PictureLimits.h).

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/ByteReader.h"
#include "imaging/PictureLimits.h"
#include "imaging/Stream.h"
#include "imaging/formats/SampleDepth.h"

namespace corvane {

class TFormatErrors {
public:
    explicit TFormatErrors(std::string name) : FName(std::move(name)) {}
    const std::string& Name() const { return FName; }

    // "Cannot load image. Invalid or unexpected %s image format."
    [[noreturn]] void Invalid() const;
    // "Stream read error in %s file." (the data ends before the picture does)
    [[noreturn]] void ReadError() const;
    // "Cannot load image. %s not supported for %s files."
    [[noreturn]] void NotSupported(const std::string& what) const;
    // "Invalid color format in %s file."
    [[noreturn]] void InvalidColor() const;

private:
    std::string FName;
};

// Random access to the file from the stream's position at construction, read through the
// load's budget. Every read is checked against the file's size before anything is allocated
// for it.
class TFormatInput {
public:
    TFormatInput(TStream& stream, TPictureBudget& budget, const TFormatErrors& errors);

    uint64_t Size() const { return FSize; }
    const TFormatErrors& Errors() const { return FErrors; }
    TPictureBudget& Budget() const { return FBudget; }
    // count bytes at offset; the format's read error when the file ends before them.
    std::vector<uint8_t> Read(uint64_t offset, uint64_t count) const;
    // Up to count bytes at offset, as many as the file has.
    std::vector<uint8_t> ReadUpTo(uint64_t offset, uint64_t count) const;

    // Width and height positive (the format's invalid-file error) and within the size limit
    // (EPictureTooLarge), and decodedBytes no more than inputBytes can yield at maxRatio
    // decoded bytes per input byte (the format's read error).
    void CheckData(int64_t width, int64_t height, uint64_t decodedBytes, uint64_t inputBytes,
                   uint64_t maxRatio) const;
    void CheckSize(int64_t width, int64_t height) const { CheckData(width, height, 0, 0, 1); }
    // CheckData, then the budget's count of the 32-bit pixels about to be allocated: the last
    // step before a picture's bitmap is made.
    void AllowImage(int64_t width, int64_t height, uint64_t decodedBytes, uint64_t inputBytes,
                    uint64_t maxRatio) const;

private:
    TStream& FStream;
    TPictureBudget& FBudget;
    const TFormatErrors& FErrors;
    uint64_t FStart;
    uint64_t FSize;
};

}  // namespace corvane
