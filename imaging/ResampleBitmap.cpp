#include "imaging/ResampleBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace corvane {

namespace {

constexpr double Radius = 3;

double Sinc(double x) {
    if (x == 0) return 1;
    const double a = std::numbers::pi * x;
    return std::sin(a) / a;
}

double Lanczos3(double x) {
    return std::abs(x) < Radius ? Sinc(x) * Sinc(x / Radius) : 0;
}

int32_t Mirrored(int64_t j, int32_t n) {
    if (j < 0) j = -j;
    if (j >= n) j = 2 * int64_t(n) - 1 - j;
    // A source of one or two pixels is too small for a mirror of the whole window.
    return int32_t(std::clamp<int64_t>(j, 0, n - 1));
}

// The scale of one direction. A single target pixel is treated like a single source pixel, so that
// the centre stays finite.
double Scale(int32_t target, int32_t source) {
    if (source == 1 || target == 1) return double(target) / double(source);
    return double(target - 1) / double(source - 1);
}

// Largest divisor for which the reciprocal trick below is exact.
constexpr int32_t MaxFastDivisor = 1024;

// The weighted source pixels of every target pixel of one pass, as a table: each target pixel has
// the same number of taps (Width, even, so that taps go in pairs), the missing ones weighing 0 on
// a pixel that exists. Divisor is the sum of a pixel's weights (256 when they sum to 0).
struct TTaps {
    int32_t Width = 0;
    std::vector<int32_t> Source;   // target * Width + k
    std::vector<int16_t> Weight;   // likewise
    std::vector<int32_t> Divisor;  // per target pixel
    std::vector<float> Inverse;    // 1 / Divisor, per target pixel
    bool Fast = true;              // every Divisor lies in 1..MaxFastDivisor
    // The same taps as windows of consecutive source pixels, where the mirror plays no part:
    // target pixel i weighs Window pixels from Start[i] with the weights at
    // WindowWeight[i * Window] (zeros included); Start[i] is -1 where the taps are not
    // consecutive, or the window would run past the source.
    int32_t Window = 0;
    std::vector<int32_t> Start;
    std::vector<int16_t> WindowWeight;

    const int32_t* SourceOf(int32_t i) const { return &Source[size_t(i) * size_t(Width)]; }
    const int16_t* WeightOf(int32_t i) const { return &Weight[size_t(i) * size_t(Width)]; }
};

TTaps MakeTaps(int32_t target, int32_t source) {
    const double scale = Scale(target, source);
    struct TTap {
        int32_t Pixel;
        int32_t Weight;
    };
    std::vector<std::vector<TTap>> lists(static_cast<size_t>(target));
    // Each target pixel's taps before the mirror, zero weights included: the window.
    std::vector<int64_t> firsts(static_cast<size_t>(target));
    std::vector<std::vector<int32_t>> windows(static_cast<size_t>(target));
    size_t widest = 0, widestWindow = 0;
    for (int32_t i = 0; i < target; ++i) {
        const double centre = i / scale;
        const double reach = scale >= 1 ? Radius : Radius / scale;
        const auto first = int64_t(std::floor(centre - reach));
        const auto last = int64_t(std::ceil(centre + reach));
        std::vector<TTap>& list = lists[size_t(i)];
        std::vector<int32_t>& window = windows[size_t(i)];
        int64_t windowFirst = 0;
        for (int64_t j = first; j <= last; ++j) {
            const double weight = scale >= 1 ? Lanczos3(centre - double(j))
                                             : Lanczos3((centre - double(j)) * scale) * scale;
            const auto quantised = int32_t(std::lround(weight * 256));
            if (quantised != 0) list.push_back({Mirrored(j, source), quantised});
            // The window runs from the first weight that is not 0 to the last.
            if (window.empty()) {
                if (quantised == 0) continue;
                windowFirst = j;
            }
            window.push_back(quantised);
        }
        while (!window.empty() && window.back() == 0) window.pop_back();
        firsts[size_t(i)] = windowFirst;
        widest = std::max(widest, list.size());
        widestWindow = std::max(widestWindow, window.size());
    }
    TTaps taps;
    taps.Width = int32_t(std::max<size_t>(2, (widest + 1) & ~size_t(1)));
    const size_t cells = size_t(target) * size_t(taps.Width);
    taps.Source.assign(cells, 0);
    taps.Weight.assign(cells, 0);
    taps.Divisor.resize(size_t(target));
    taps.Inverse.resize(size_t(target));
    for (int32_t i = 0; i < target; ++i) {
        const std::vector<TTap>& list = lists[size_t(i)];
        int32_t sum = 0;
        for (size_t k = 0; k < list.size(); ++k) {
            const size_t cell = size_t(i) * size_t(taps.Width) + k;
            taps.Source[cell] = list[k].Pixel;
            // The weights of Lanczos-3 stay within -256..256.
            taps.Weight[cell] = int16_t(list[k].Weight);
            sum += list[k].Weight;
        }
        // Padding taps read a pixel that exists and weigh nothing.
        const int32_t pad = list.empty() ? 0 : list.front().Pixel;
        for (size_t k = list.size(); k < size_t(taps.Width); ++k)
            taps.Source[size_t(i) * size_t(taps.Width) + k] = pad;
        const int32_t divisor = sum != 0 ? sum : 256;
        taps.Divisor[size_t(i)] = divisor;
        taps.Inverse[size_t(i)] = 1.0f / float(divisor);
        if (divisor < 1 || divisor > MaxFastDivisor) taps.Fast = false;
    }
    // Windows of a multiple of four pixels; one that would end past the source moves left,
    // taking in pixels of weight 0.
    taps.Window = int32_t((widestWindow + 3) & ~size_t(3));
    taps.Start.assign(size_t(target), -1);
    taps.WindowWeight.assign(size_t(target) * size_t(taps.Window), 0);
    for (int32_t i = 0; i < target; ++i) {
        const std::vector<int32_t>& window = windows[size_t(i)];
        const int64_t first = firsts[size_t(i)];
        const int64_t lastUsed = first + int64_t(window.size()) - 1;
        if (window.empty() || first < 0 || lastUsed >= source || taps.Window > source) continue;
        const int64_t start = std::min<int64_t>(first, int64_t(source) - taps.Window);
        taps.Start[size_t(i)] = int32_t(start);
        int16_t* weights = &taps.WindowWeight[size_t(i) * size_t(taps.Window)];
        for (size_t k = 0; k < window.size(); ++k)
            weights[size_t(first - start) + k] = int16_t(window[k]);
    }
    return taps;
}

// One channel from its weighted sum, exactly as the integer division truncates and clamps.
inline uint32_t Channel(int64_t sum, int32_t divisor) {
    return uint32_t(std::clamp<int64_t>(sum / divisor, 0, 255));
}

// A pixel from its four weighted sums (blue, green, red, unused); the unused byte becomes 0.
inline Pixel PixelOfSums(const int32_t* sums, int32_t divisor) {
    return Channel(sums[2], divisor) << 16 | Channel(sums[1], divisor) << 8 |
           Channel(sums[0], divisor);
}

#if defined(__SSE2__)

// Four weighted sums (any order of channels) to bytes: sums at or below 0 give 0, and those of
// 256 divisors or more 255, as the truncating division and the clamp do; in between the quotient
// is (sum + 0.5) / divisor truncated, which a float with the divisor's reciprocal computes
// exactly: the true value lies at least 0.5 / divisor from a whole number, far beyond the float's
// error for divisors up to MaxFastDivisor and quotients below 256.
inline __m128i QuotientsOf(__m128i sums, int32_t divisor, float inverse) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi32(256 * divisor - 1);
    // Clamp to 0..top (SSE2 has no 32-bit min and max: compare and select).
    const __m128i positive = _mm_and_si128(sums, _mm_cmpgt_epi32(sums, zero));
    const __m128i over = _mm_cmpgt_epi32(positive, top);
    const __m128i clamped = _mm_or_si128(_mm_andnot_si128(over, positive), _mm_and_si128(over, top));
    const __m128 value = _mm_add_ps(_mm_cvtepi32_ps(clamped), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(_mm_mul_ps(value, _mm_set1_ps(inverse)));
}

// The four channel quotients of one pixel, as a pixel with the unused byte 0.
inline Pixel PackPixel(__m128i quotients) {
    const __m128i words = _mm_packs_epi32(quotients, quotients);
    const __m128i bytes = _mm_packus_epi16(words, words);
    return Pixel(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu;
}

// Target pixel x of a row from its list of taps, all four channels at once, two taps per
// multiply-add.
inline Pixel GatheredPixel(const Pixel* in, const TTaps& taps, int32_t x) {
    const __m128i zero = _mm_setzero_si128();
    const int32_t* source = taps.SourceOf(x);
    const int16_t* weight = taps.WeightOf(x);
    __m128i sums = zero;
    for (int32_t k = 0; k < taps.Width; k += 2) {
        // b0 b1 g0 g1 r0 r1 u0 u1 as words, against w0 w1 w0 w1 ...
        const __m128i a = _mm_cvtsi32_si128(int32_t(in[source[k]]));
        const __m128i b = _mm_cvtsi32_si128(int32_t(in[source[k + 1]]));
        const __m128i pair = _mm_unpacklo_epi8(_mm_unpacklo_epi8(a, b), zero);
        const __m128i w =
            _mm_set1_epi32(int32_t(uint16_t(weight[k])) | (int32_t(weight[k + 1]) << 16));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(pair, w));
    }
    return PackPixel(QuotientsOf(sums, taps.Divisor[size_t(x)], taps.Inverse[size_t(x)]));
}

// Row pass: each target pixel from its list of taps.
void ResampleRow(const Pixel* in, Pixel* out, int32_t width, const TTaps& taps) {
    for (int32_t x = 0; x < width; ++x) out[x] = GatheredPixel(in, taps, x);
}

// The four channel sums with four consecutive source pixels of a window added, each times its
// weight: the pixels are read at once and shuffled so that the same channel of neighbouring
// pixels sits side by side, ready for the multiply-add.
__attribute__((target("ssse3"))) inline __m128i AddFourTaps(__m128i sums, const Pixel* p,
                                                             const int16_t* weight) {
    const __m128i zero = _mm_setzero_si128();
    // b0 b1 g0 g1 r0 r1 u0 u1 b2 b3 g2 g3 r2 r3 u2 u3 from the bytes of pixels 0 to 3.
    const __m128i byChannel = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m128i four =
        _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), byChannel);
    // w0 w1 w0 w1 ... and w2 w3 w2 w3 ...
    const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weight));
    sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_unpacklo_epi8(four, zero),
                                              _mm_shuffle_epi32(w, 0x00)));
    return _mm_add_epi32(sums, _mm_madd_epi16(_mm_unpackhi_epi8(four, zero),
                                              _mm_shuffle_epi32(w, 0x55)));
}

// Row pass for processors with byte shuffles: where a target pixel's taps are a window of
// consecutive source pixels, four at a time.
__attribute__((target("ssse3"))) void ResampleRowWindows(const Pixel* in, Pixel* out,
                                                         int32_t width, const TTaps& taps) {
    for (int32_t x = 0; x < width; ++x) {
        const int32_t start = taps.Start[size_t(x)];
        if (start < 0) {
            // Near an edge, where the mirror reads pixels out of order.
            out[x] = GatheredPixel(in, taps, x);
            continue;
        }
        const Pixel* p = in + start;
        const int16_t* weight = &taps.WindowWeight[size_t(x) * size_t(taps.Window)];
        __m128i sums = _mm_setzero_si128();
        for (int32_t k = 0; k < taps.Window; k += 4) sums = AddFourTaps(sums, p + k, weight + k);
        out[x] = PackPixel(QuotientsOf(sums, taps.Divisor[size_t(x)], taps.Inverse[size_t(x)]));
    }
}

// Column pass: pixels from..width-1 of one target row from the weighted source rows, four pixels
// at a time; two rows per multiply-add.
void ResampleColumns(const Pixel* const* rows, const int16_t* weight, int32_t count, Pixel* out,
                     int32_t from, int32_t width, int32_t divisor, float inverse) {
    const __m128i zero = _mm_setzero_si128();
    int32_t x = from;
    for (; x + 4 <= width; x += 4) {
        __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        for (int32_t k = 0; k < count; k += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + x));
            const __m128i w = _mm_set1_epi32(int32_t(uint16_t(weight[k])) |
                                             (int32_t(weight[k + 1]) << 16));
            const __m128i lo = _mm_unpacklo_epi8(a, b);  // pixels 0 and 1, the rows interleaved
            const __m128i hi = _mm_unpackhi_epi8(a, b);  // pixels 2 and 3
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        const __m128i q01 = _mm_packs_epi32(QuotientsOf(s0, divisor, inverse),
                                            QuotientsOf(s1, divisor, inverse));
        const __m128i q23 = _mm_packs_epi32(QuotientsOf(s2, divisor, inverse),
                                            QuotientsOf(s3, divisor, inverse));
        const __m128i bytes = _mm_and_si128(_mm_packus_epi16(q01, q23), _mm_set1_epi32(0x00FFFFFF));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), bytes);
    }
    for (; x < width; ++x) {
        __m128i sums = zero;
        for (int32_t k = 0; k < count; k += 2) {
            const __m128i a = _mm_cvtsi32_si128(int32_t(rows[k][x]));
            const __m128i b = _mm_cvtsi32_si128(int32_t(rows[k + 1][x]));
            const __m128i pair = _mm_unpacklo_epi8(_mm_unpacklo_epi8(a, b), zero);
            const __m128i w = _mm_set1_epi32(int32_t(uint16_t(weight[k])) |
                                             (int32_t(weight[k + 1]) << 16));
            sums = _mm_add_epi32(sums, _mm_madd_epi16(pair, w));
        }
        out[x] = PackPixel(QuotientsOf(sums, divisor, inverse));
    }
}

// The same four-channel quotients as QuotientsOf, for two pixels (one per half of the register).
__attribute__((target("avx2"))) inline __m256i QuotientsOfTwo(__m256i sums, int32_t divisor,
                                                                float inverse) {
    const __m256i clamped = _mm256_min_epi32(_mm256_max_epi32(sums, _mm256_setzero_si256()),
                                             _mm256_set1_epi32(256 * divisor - 1));
    const __m256 value = _mm256_add_ps(_mm256_cvtepi32_ps(clamped), _mm256_set1_ps(0.5f));
    return _mm256_cvttps_epi32(_mm256_mul_ps(value, _mm256_set1_ps(inverse)));
}

// Row pass for processors with 256-bit vectors: as ResampleRowWindows, eight pixels of the
// window at a time (pixels 0 to 3 in the lower half of the register, 4 to 7 in the upper).
__attribute__((target("avx2"))) void ResampleRowWindowsWide(const Pixel* in, Pixel* out,
                                                            int32_t width, const TTaps& taps) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i byChannel =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                         7, 8, 12, 9, 13, 10, 14, 11, 15);
    // The weight pairs (w0 w1, w2 w3, w4 w5, w6 w7) spread over the halves that hold their
    // pixels.
    const __m256i firstPairs = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i secondPairs = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    for (int32_t x = 0; x < width; ++x) {
        const int32_t start = taps.Start[size_t(x)];
        if (start < 0) {
            out[x] = GatheredPixel(in, taps, x);
            continue;
        }
        const Pixel* p = in + start;
        const int16_t* weight = &taps.WindowWeight[size_t(x) * size_t(taps.Window)];
        __m256i sums = zero;
        int32_t k = 0;
        for (; k + 8 <= taps.Window; k += 8) {
            const __m256i eight = _mm256_shuffle_epi8(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k)), byChannel);
            const __m256i w = _mm256_castsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + k)));
            const __m256i w01 = _mm256_permutevar8x32_epi32(w, firstPairs);
            const __m256i w23 = _mm256_permutevar8x32_epi32(w, secondPairs);
            sums = _mm256_add_epi32(sums,
                                    _mm256_madd_epi16(_mm256_unpacklo_epi8(eight, zero), w01));
            sums = _mm256_add_epi32(sums,
                                    _mm256_madd_epi16(_mm256_unpackhi_epi8(eight, zero), w23));
        }
        __m128i both =
            _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        // The last four of a window that is not a multiple of eight.
        if (k < taps.Window) both = AddFourTaps(both, p + k, weight + k);
        out[x] = PackPixel(QuotientsOf(both, taps.Divisor[size_t(x)], taps.Inverse[size_t(x)]));
    }
}

// Column pass for processors with 256-bit vectors: eight pixels at a time, the rest as above.
__attribute__((target("avx2"))) void ResampleColumnsWide(const Pixel* const* rows,
                                                         const int16_t* weight, int32_t count,
                                                         Pixel* out, int32_t width,
                                                         int32_t divisor, float inverse) {
    const __m256i zero = _mm256_setzero_si256();
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        for (int32_t k = 0; k < count; k += 2) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + x));
            const __m256i b =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + x));
            const __m256i w = _mm256_set1_epi32(int32_t(uint16_t(weight[k])) |
                                                (int32_t(weight[k + 1]) << 16));
            // In each half: pixels 0 and 1 (4 and 5) in lo, 2 and 3 (6 and 7) in hi.
            const __m256i lo = _mm256_unpacklo_epi8(a, b);
            const __m256i hi = _mm256_unpackhi_epi8(a, b);
            s0 = _mm256_add_epi32(s0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), w));
            s1 = _mm256_add_epi32(s1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), w));
            s2 = _mm256_add_epi32(s2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), w));
            s3 = _mm256_add_epi32(s3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), w));
        }
        // Packing works within each half, which keeps the pixels in order: 0 to 3, then 4 to 7.
        const __m256i q01 = _mm256_packs_epi32(QuotientsOfTwo(s0, divisor, inverse),
                                               QuotientsOfTwo(s1, divisor, inverse));
        const __m256i q23 = _mm256_packs_epi32(QuotientsOfTwo(s2, divisor, inverse),
                                               QuotientsOfTwo(s3, divisor, inverse));
        const __m256i bytes =
            _mm256_and_si256(_mm256_packus_epi16(q01, q23), _mm256_set1_epi32(0x00FFFFFF));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), bytes);
    }
    if (x < width) ResampleColumns(rows, weight, count, out, x, width, divisor, inverse);
}

bool HasByteShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

constexpr bool Vectorised = true;

#else

constexpr bool Vectorised = false;
bool HasByteShuffles() { return false; }
bool HasWideVectors() { return false; }
void ResampleRow(const Pixel*, Pixel*, int32_t, const TTaps&) {}
void ResampleRowWindows(const Pixel*, Pixel*, int32_t, const TTaps&) {}
void ResampleRowWindowsWide(const Pixel*, Pixel*, int32_t, const TTaps&) {}
void ResampleColumns(const Pixel* const*, const int16_t*, int32_t, Pixel*, int32_t, int32_t,
                     int32_t, float) {}
void ResampleColumnsWide(const Pixel* const*, const int16_t*, int32_t, Pixel*, int32_t, int32_t,
                         float) {}

#endif

// The same passes pixel by pixel with exact integer division: for machines without the vector
// unit, and for weights whose sum the fast division does not cover.
void ResampleRowExact(const Pixel* in, Pixel* out, int32_t width, const TTaps& taps) {
    for (int32_t x = 0; x < width; ++x) {
        const int32_t* source = taps.SourceOf(x);
        const int16_t* weight = taps.WeightOf(x);
        int32_t sums[4] = {};
        for (int32_t k = 0; k < taps.Width; ++k) {
            const Pixel p = in[source[k]];
            sums[0] += weight[k] * int32_t(PixelBlue(p));
            sums[1] += weight[k] * int32_t(PixelGreen(p));
            sums[2] += weight[k] * int32_t(PixelRed(p));
        }
        out[x] = PixelOfSums(sums, taps.Divisor[size_t(x)]);
    }
}

void ResampleColumnsExact(const Pixel* const* rows, const int16_t* weight, int32_t count,
                          Pixel* out, int32_t width, int32_t divisor) {
    for (int32_t x = 0; x < width; ++x) {
        int32_t sums[4] = {};
        for (int32_t k = 0; k < count; ++k) {
            const Pixel p = rows[k][x];
            sums[0] += weight[k] * int32_t(PixelBlue(p));
            sums[1] += weight[k] * int32_t(PixelGreen(p));
            sums[2] += weight[k] * int32_t(PixelRed(p));
        }
        out[x] = PixelOfSums(sums, divisor);
    }
}

}  // namespace

TVectorUnit WidestVectorUnit() {
    if (!Vectorised) return TVectorUnit::None;
    if (HasWideVectors()) return TVectorUnit::Avx2;
    if (HasByteShuffles()) return TVectorUnit::Ssse3;
    return TVectorUnit::Sse2;
}

void ResampleBitmap(int32_t Width, int32_t Height, const Bitmap32& Source, Bitmap32& Target) {
    ResampleBitmap(Width, Height, Source, Target, WidestVectorUnit());
}

namespace {

// The two passes over a source of sourceWidth x sourceHeight pixels whose row r (from the top)
// sourceRow(r) gives, into Target (already Width x Height). span is the most source rows one
// target row looks at, from the lowest to the highest.
template <typename TSourceRow>
void Resample(int32_t Width, int32_t Height, int32_t sourceWidth, const TTaps& rows, int32_t span,
              TSourceRow&& sourceRow, Bitmap32& Target, TVectorUnit unit) {
    const TTaps columns = MakeTaps(Width, sourceWidth);
    const bool fastRows = unit >= TVectorUnit::Sse2 && columns.Fast;
    const bool windows = fastRows && unit >= TVectorUnit::Ssse3;
    const bool wide = unit >= TVectorUnit::Avx2;
    const bool fastColumns = unit >= TVectorUnit::Sse2 && rows.Fast;

    // The row pass makes each source row Width wide only when the column pass first needs it,
    // into a ring of work rows large enough for every target row's taps at once: the work stays
    // in the processor's cache, and no work bitmap of the source's height is needed.
    const int32_t ringSize = span;
    std::vector<Pixel> ring(size_t(ringSize) * size_t(Width));
    std::vector<int32_t> held(size_t(ringSize), -1);  // the source row each work row holds
    auto workRow = [&](int32_t r) -> const Pixel* {
        const size_t slot = size_t(r % ringSize);
        Pixel* out = &ring[slot * size_t(Width)];
        if (held[slot] != r) {
            const Pixel* in = sourceRow(r);
            if (windows && wide)
                ResampleRowWindowsWide(in, out, Width, columns);
            else if (windows)
                ResampleRowWindows(in, out, Width, columns);
            else if (fastRows)
                ResampleRow(in, out, Width, columns);
            else
                ResampleRowExact(in, out, Width, columns);
            held[slot] = r;
        }
        return out;
    };

    std::vector<const Pixel*> lines(size_t(rows.Width));
    for (int32_t y = 0; y < Height; ++y) {
        const int32_t* source = rows.SourceOf(y);
        for (int32_t k = 0; k < rows.Width; ++k) lines[size_t(k)] = workRow(source[k]);
        Pixel* out = Target.Scanline(y);
        if (fastColumns && wide)
            ResampleColumnsWide(lines.data(), rows.WeightOf(y), rows.Width, out, Width,
                                rows.Divisor[size_t(y)], rows.Inverse[size_t(y)]);
        else if (fastColumns)
            ResampleColumns(lines.data(), rows.WeightOf(y), rows.Width, out, 0, Width,
                            rows.Divisor[size_t(y)], rows.Inverse[size_t(y)]);
        else
            ResampleColumnsExact(lines.data(), rows.WeightOf(y), rows.Width, out, Width,
                                 rows.Divisor[size_t(y)]);
    }
}

// The most source rows one target row looks at, from the lowest to the highest.
int32_t Span(const TTaps& rows, int32_t height, int32_t sourceHeight) {
    int32_t span = 1;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t* source = rows.SourceOf(y);
        const auto [low, high] = std::minmax_element(source, source + rows.Width);
        span = std::max(span, *high - *low + 1);
    }
    return std::min(span, sourceHeight);
}

}  // namespace

void ResampleBitmap(int32_t Width, int32_t Height, const Bitmap32& Source, Bitmap32& Target,
                    TVectorUnit unit) {
    unit = std::min(unit, WidestVectorUnit());
    Target.SetSizeForOverwrite(Width, Height);
    if (Target.Empty()) return;
    if (Source.Empty()) {
        Target.SetSize(Width, Height);
        return;
    }
    const TTaps rows = MakeTaps(Height, Source.Height());
    Resample(Width, Height, Source.Width(), rows, Span(rows, Height, Source.Height()),
             [&Source](int32_t r) { return Source.Scanline(r); }, Target, unit);
}

void ResampleRows(int32_t Width, int32_t Height, TRowSource& Source, Bitmap32& Target) {
    Target.SetSizeForOverwrite(Width, Height);
    if (Target.Empty()) return;
    const int32_t sourceWidth = Source.Width(), sourceHeight = Source.Height();
    if (sourceWidth <= 0 || sourceHeight <= 0) {
        Target.SetSize(Width, Height);
        return;
    }
    const TTaps rows = MakeTaps(Height, sourceHeight);
    const int32_t span = Span(rows, Height, sourceHeight);
    // The rows read so far that a target row may still look at: the highest row a target row
    // looks at never falls, so those of the next one lie within span of the last row read.
    const int32_t keep = std::min(span + 1, sourceHeight);
    std::vector<Pixel> kept(size_t(keep) * size_t(sourceWidth));
    int32_t read = 0;  // rows read
    auto sourceRow = [&](int32_t r) -> const Pixel* {
        while (read <= r) {
            Source.ReadRow(&kept[size_t(read % keep) * size_t(sourceWidth)]);
            ++read;
        }
        if (r <= read - 1 - keep) throw std::logic_error("a source row is asked for too late");
        return &kept[size_t(r % keep) * size_t(sourceWidth)];
    };
    Resample(Width, Height, sourceWidth, rows, span, sourceRow, Target, WidestVectorUnit());
    // The rest is read too, so that the source can tell a damaged end.
    std::vector<Pixel> rest(static_cast<size_t>(sourceWidth));
    while (read < sourceHeight) {
        Source.ReadRow(rest.data());
        ++read;
    }
}

}  // namespace corvane
