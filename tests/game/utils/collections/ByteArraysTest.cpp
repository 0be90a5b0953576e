#include "game/utils/collections/ByteArrays.hpp"

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/collections/Normalize.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Tessivar::Utils {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteArrayCombine, JoinsTheArraysBackToBackInOrder) {
    struct Case {
        std::vector<Bytes> arrays;
        Bytes expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{{}}, {}},
        {{{1, 2, 3}}, {1, 2, 3}},
        {{{1}, {}, {2, 3}, {0xFF}}, {1, 2, 3, 0xFF}},
        {{{0, 0}, {0}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arrays));
        EXPECT_EQ(Combine(c.arrays), c.expected);
    }
    const Bytes salt{0x10}, iv{0x20, 0x21}, body{0x30};
    EXPECT_EQ(Combine({salt, iv, body}), (Bytes{0x10, 0x20, 0x21, 0x30}));
    EXPECT_EQ(Combine({}), Bytes{});
}

TEST(ByteArrayCrop, KeepsTheFirstLengthBytes) {
    const Bytes array{1, 2, 3, 4};
    struct Case {
        int length;
        Bytes expected;
    };
    const Case cases[] = {{0, {}}, {1, {1}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Crop(array, c.length), c.expected);
    }
    EXPECT_EQ(Crop(Bytes{}, 0), Bytes{});
}

TEST(ByteArrayCrop, ALengthOutsideTheArrayFails) {
    const Bytes array{1, 2, 3, 4};
    for (int length : {5, 100, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(length);
        try {
            Crop(array, length);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "length");
        }
    }
    EXPECT_THROW(Crop(Bytes{}, 1), ArgumentOutOfRangeError);
}

TEST(NormalizeFloat, GivesThePlaceBetweenMinAndMaxWithoutClampingOrGuarding) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float p, min, max, expected;
    };
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, 0.5f},  {0.0f, 0.0f, 10.0f, 0.0f},   {10.0f, 0.0f, 10.0f, 1.0f},
        {15.0f, 0.0f, 10.0f, 1.5f}, {-5.0f, 0.0f, 10.0f, -0.5f}, {3.0f, 2.0f, 4.0f, 0.5f},
        {1.0f, 4.0f, 2.0f, 1.5f}, // a reversed range
        {3.0f, 2.0f, 2.0f, inf},    {1.0f, 2.0f, 2.0f, -inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p << " in " << c.min << ".." << c.max);
        EXPECT_FLOAT_EQ(Normalize(c.p, c.min, c.max), c.expected);
    }
    EXPECT_TRUE(std::isnan(Normalize(2.0f, 2.0f, 2.0f)));
}

} // namespace
} // namespace Tessivar::Utils
