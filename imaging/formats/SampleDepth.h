#pragma once
// Samples of other depths brought to 8 bits, the same way by every decoder: a value of 0 to
// maxValue becomes the nearest of 0 to 255, v * 255 / maxValue rounded. For 16-bit samples that
// is v / 257 rounded, which differs from the high byte for one value in four.

#include <cstdint>

namespace corvane {

// A sample of 0 to maxValue scaled to 0 to 255 (values above maxValue count as maxValue).
constexpr uint8_t ScaleToByte(uint32_t value, uint32_t maxValue) {
    if (maxValue == 0) return 0;
    if (value >= maxValue) return 255;
    return uint8_t((uint64_t(value) * 255 + maxValue / 2) / maxValue);
}

// A 16-bit sample to 8 bits: v / 257 rounded (never a tie).
constexpr uint8_t Sample16ToByte(uint16_t value) {
    return ScaleToByte(value, 65535);
}

}  // namespace corvane
