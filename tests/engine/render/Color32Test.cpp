#include "engine/render/Color32.hpp"

#include "PixelPrinting.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

TEST(Color32Test, FloatChannelsAreClampedScaledAndRoundedWithHalvesToEven) {
    struct Case {
        float value;
        uint8_t expected;
    };
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128}, // 127.5 goes to the even 128
        {-0.25f, 0},
        {7.0f, 255},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::infinity(), 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        // Exact halves whose lower neighbour is even: rounding half up would give one more.
        {0x1.010102p-9f, 0},   // 0.5
        {0x1.414142p-7f, 2},   // 2.5
        {0x1.fbfbfcp-2f, 126}, // 126.5
        {0x1.818182p-8f, 2},   // 1.5
        {0x1.fcfcfcp-1f, 254}, // 253.5
    };
    for (const Case& c : cases) {
        if (std::isfinite(c.value) && c.value > 0 && c.value < 1 && c.expected != 128) {
            const float scaled = c.value * 255.0f;
            ASSERT_EQ(scaled, std::floor(scaled) + 0.5f) << "the sample must be an exact half: " << c.value;
        }
        const Color32 got = ToColor32({c.value, c.value, c.value, c.value});
        EXPECT_EQ(got, (Color32{c.expected, c.expected, c.expected, c.expected})) << "for " << c.value;
    }
}

TEST(Color32Test, EachChannelIsConvertedOnItsOwn) {
    EXPECT_EQ(ToColor32({1, 0.5f, 0, 1}), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(ToColor32({0.2f, 2, -1, 0.6f}), (Color32{51, 255, 0, 153}));
}

TEST(Color32Test, EveryByteSurvivesTheWayToFloatAndBack) {
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<uint8_t>(v);
        const Color32 bytes{b, static_cast<uint8_t>(255 - v), b, static_cast<uint8_t>(v / 2)};
        EXPECT_EQ(ToColor32(ToColor(bytes)), bytes) << v;
    }
    EXPECT_EQ(ToColor(Color32{255, 0, 51, 255}), (Color{1, 0, 0.2f, 1}));
}

} // namespace
