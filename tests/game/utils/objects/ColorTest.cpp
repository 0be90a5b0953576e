#include "ColorPrinting.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/objects/ColorConversion.hpp"
#include "game/utils/objects/ObjectErrors.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using Engine::Color;
using Engine::Color32;
namespace Utils = Tessivar::Utils;

namespace {

TEST(ColorTest, PackingAndUnpackingAreExactInversesOverASampleOfValues) {
    std::vector<uint32_t> samples = {0,          1,          0xFF,       0x100,     0xFF00,
                                     0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    for (uint64_t v = 0; v <= UINT32_MAX; v += 0x01000193) // a stride that visits every byte position
        samples.push_back(static_cast<uint32_t>(v));
    for (uint32_t v : samples) {
        const Color32 c = Utils::UIntToColor(v);
        EXPECT_EQ(Utils::ColorToUInt(c), v) << std::hex << v;
        EXPECT_EQ(Utils::HexToColor(Utils::ColorToHex(c)), c) << std::hex << v;
    }
}

TEST(ColorTest, TheHighestByteIsRedAndTheLowestIsAlphaAndTheTextKeepsThatOrder) {
    const Color32 c = Utils::UIntToColor(0x11223344);
    EXPECT_EQ(c, (Color32{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(Utils::ColorToHex(c, ""), "11223344");
    EXPECT_EQ(Utils::ColorToUInt({0xAB, 0, 0, 0}), 0xAB000000u);
    EXPECT_EQ(Utils::ColorToUInt({0, 0, 0, 0xAB}), 0x000000ABu);
}

TEST(ColorTest, HexTextIsThePrefixThenTwoUpperCaseDigitsPerChannel) {
    struct Case {
        Color32 color;
        const char* prefix;
        const char* text;
    };
    const Case cases[] = {
        {{255, 128, 0, 255}, "#", "#FF8000FF"},
        {{0, 0, 0, 0}, "", "00000000"},
        {{1, 2, 3, 4}, "0x", "0x01020304"},
        {{171, 205, 239, 16}, "colour: ", "colour: ABCDEF10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::ColorToHex(c.color, c.prefix), c.text);
        EXPECT_EQ(Utils::ToHex(c.color, c.prefix), c.text);
    }
    EXPECT_EQ(Utils::ColorToHex({10, 11, 12, 13}), "0A0B0C0D") << "no prefix unless given";
}

TEST(ColorTest, FloatColoursAreTurnedToEightBitsBeforeTheirText) {
    struct Case {
        Color color;
        const char* text;
    };
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, "FF8000FF"}, // 127.5 rounds to the even 128
        {{2, -1, 0.2f, 0.6f}, "FF003399"},
        {{0x1.010102p-9f, 0x1.414142p-7f, 0x1.fbfbfcp-2f, 1}, "00027EFF"}, // halves 0.5, 2.5, 126.5 to even
        {{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}, "000000FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::ToHex(c.color, ""), c.text);
    EXPECT_EQ(Utils::ToHex(Color{1, 0.5f, 0, 1}, "#"), "#FF8000FF");
}

TEST(ColorTest, HexToColorReadsAHexadecimalNumberWithWhiteSpaceAround) {
    struct Case {
        const char* text;
        Color32 color;
    };
    const Case cases[] = {
        {" 80FF00ff ", {0x80, 0xFF, 0x00, 0xFF}},
        {"FF", {0, 0, 0, 255}},
        {"0", {0, 0, 0, 0}},
        {"abcdef", {0, 0xAB, 0xCD, 0xEF}},
        {"ffffffff", {255, 255, 255, 255}},
        {"\t\n00000000001\r\n", {0, 0, 0, 1}}, // leading zeros do not make a number larger
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::HexToColor(c.text), c.color) << '"' << c.text << '"';
}

TEST(ColorTest, HexToColorRefusesWhatIsNotAHexadecimalNumberOrExceedsThirtyTwoBits) {
    for (const char* text : {"", "   ", "#FF8000FF", "0xFF", "FG", "FF FF", "-1", "+1", "12 34"})
        EXPECT_THROW(Utils::HexToColor(text), Utils::HexFormatError) << '"' << text << '"';
    for (const char* text : {"100000000", " FFFFFFFFFF ", "123456789ABCDEF0123456789"})
        EXPECT_THROW(Utils::HexToColor(text), Utils::ArithmeticOverflowError) << '"' << text << '"';
    EXPECT_THROW(Utils::HexToColor(std::string("FF\0FF", 5)), Utils::HexFormatError);
}

} // namespace
