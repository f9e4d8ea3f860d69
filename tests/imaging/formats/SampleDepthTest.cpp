#include "imaging/formats/SampleDepth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Every 16-bit value, and every value of a few other maxima, against the exact quotient
// rounded to nearest (halves up).
TEST(SampleDepth, EveryValueBecomesTheNearestByte) {
    auto nearest = [](uint32_t v, uint32_t maxValue) {
        return long(std::floor(v * 255.0 / maxValue + 0.5));
    };
    for (uint32_t v = 0; v <= 65535; ++v)
        ASSERT_EQ(Sample16ToByte(uint16_t(v)), nearest(v, 65535)) << v;
    for (uint32_t maxValue : {1u, 2u, 3u, 15u, 63u, 100u, 255u, 1000u, 1023u, 3855u, 4095u})
        for (uint32_t v = 0; v <= maxValue; ++v)
            ASSERT_EQ(ScaleToByte(v, maxValue), nearest(v, maxValue)) << v << " of " << maxValue;
    EXPECT_EQ(ScaleToByte(70000, 65535), 255);  // above the maximum counts as the maximum
}

}  // namespace
}  // namespace corvane
