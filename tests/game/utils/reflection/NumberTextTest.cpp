#include "game/utils/reflection/NumberText.hpp"

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Tessivar::Utils;

namespace {

const NumberFormat invariant = InvariantNumberFormat();
const NumberFormat comma{',', '.'};

TEST(NumberTextTest, DoublesGetTheirShortestTextFixedUntilTheMagnitudeIsExtreme) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {100.0, "100"},
        {1.5, "1.5"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-2.5e-7, "-2.5E-07"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1e300, "1E+300"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, invariant), c.text) << c.text;
}

TEST(NumberTextTest, FloatsUseTheirOwnShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},     {16777216.0f, "16777216"}, {1e7f, "1E+07"}, {3.4028235e38f, "3.4028235E+38"},
        {-0.25f, "-0.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, invariant), c.text) << c.text;
}

TEST(NumberTextTest, TheCultureChoosesTheDecimalSeparator) {
    EXPECT_EQ(FormatNumber(1234.5, comma), "1234,5");
    EXPECT_EQ(FormatNumber(0.001, comma), "0,001");
    EXPECT_EQ(FormatNumber(2.5e-9, comma), "2,5E-09");
    EXPECT_EQ(FormatNumber(1.25f, comma), "1,25");
}

TEST(NumberTextTest, EveryTextReadsBackAsTheSameBits) {
    const double values[] = {0.1 + 0.2,
                             3.141592653589793,
                             -0.0,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             1e15 + 1,
                             123456.789e-20};
    for (const NumberFormat& format : {invariant, comma})
        for (double value : values) {
            const std::string text = FormatNumber(value, format);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(text, format)),
                      std::bit_cast<std::uint64_t>(value))
                << text;
        }
    const float floats[] = {0.1f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            16777217.0f, 1e-10f};
    for (float value : floats) {
        const std::string text = FormatNumber(value, invariant);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ParseFloat(text, invariant)),
                  std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

TEST(NumberTextTest, ParsingAcceptsSignsGroupsExponentsAndSpecialWords) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {" 1,234.5 ", 1234.5}, {"+.5", 0.5},           {"5.", 5.0},
        {"1e3", 1000.0},       {"-1E-2", -0.01},       {"\t42\n", 42.0},
        {"1e400", INFINITY},   {"-1e400", -INFINITY},  {"1e-400", 0.0},
        {"0.0000e99999", 0.0}, {"infinity", INFINITY}, {"-Infinity", -INFINITY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDouble(c.text, invariant), c.value) << c.text;
    EXPECT_TRUE(std::isnan(ParseDouble("nan", invariant)));
    EXPECT_TRUE(std::signbit(ParseDouble("-0", invariant)));
    EXPECT_TRUE(std::signbit(ParseDouble("-1e-400", invariant)));
    EXPECT_EQ(ParseDouble("1.234,5", comma), 1234.5);
    EXPECT_EQ(ParseDouble("1,5", comma), 1.5);
    EXPECT_EQ(ParseDouble("1.5", comma), 15.0) << "'.' separates digit groups there";
    EXPECT_EQ(ParseFloat("1e39", invariant), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("0.1", invariant), 0.1f);
}

TEST(NumberTextTest, ParsingRejectsAnythingElse) {
    const char* texts[] = {"",    "  ", "abc",  "1..2", "1e", "1e+", "--1",
                           "1 2", ",5", "0x10", "1.5x", "e5", "-"};
    for (const char* text : texts) {
        EXPECT_THROW(ParseDouble(text, invariant), TextFormatError) << '"' << text << '"';
        EXPECT_THROW(ParseFloat(text, invariant), TextFormatError) << '"' << text << '"';
    }
    EXPECT_THROW(ParseDouble("1,2,3", comma), TextFormatError);
    EXPECT_THROW(ParseDouble("1,5", NumberFormat{'.', ' '}), TextFormatError) << "',' is no separator there";
}

TEST(NumberTextTest, WholeNumbersTakeSignsAndDigitsOnly) {
    struct Case {
        const char* text;
        bool negative;
        std::uint64_t magnitude;
    };
    const Case cases[] = {{" -42 ", true, 42},
                          {"+7", false, 7},
                          {"0", false, 0},
                          {"-0", true, 0},
                          {"18446744073709551615", false, UINT64_MAX}};
    for (const Case& c : cases) {
        const WholeNumber number = ParseWholeNumber(c.text);
        EXPECT_EQ(number.negative, c.negative) << c.text;
        EXPECT_EQ(number.magnitude, c.magnitude) << c.text;
    }
    for (const char* text : {"", "-", "1.0", "1,000", "1e3", "12a", "+-1"})
        EXPECT_THROW(ParseWholeNumber(text), TextFormatError) << text;
    EXPECT_THROW(ParseWholeNumber("18446744073709551616"), ArithmeticOverflowError);
}

} // namespace
