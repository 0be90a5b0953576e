/*
 * Turns floats and doubles into text and back with the engine's own conversions, and checks both
 * directions. Own and OwnRead wrap the two calls and report an error code as a test failure, so
 * the tests can compare plain strings and values. Tables pin the layout, the stopping point and
 * the errors; random bit patterns check the round trip, and outside libc++ the output is also
 * compared with std::to_chars. The generators have fixed seeds, so a failing value comes up again
 * on the next run.
 */
#include "engine/portability/FloatChars.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace Engine {
namespace {

// The text has no terminating null, so the string is built from the range up to result.ptr. A long
// result such as -1.7976931348623157e+308 takes 24 of the 64 characters.
template <class T> std::string Own(T value, bool scientific = false) {
    char text[64];
    const auto result = OwnFloatChars::ToChars(text, text + sizeof text, value, scientific);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text, result.ptr);
}

// Expects the whole text to be consumed, so a number that is read correctly but leaves characters
// behind still fails.
template <class T> T OwnRead(const std::string& text) {
    T value{};
    const auto result = OwnFloatChars::FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// Copies sizeof(To) bytes, so both types must have the same size, as double and uint64_t do.
// Comparing bits tells -0.0 from 0.0, which == does not.
template <class To, class From> To Bits(From value) {
    To bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(OwnToChars, WritesTheShortestTextInTheStandardsLayout) {
    struct Case {
        double value;
        const char* plain;
        const char* scientific;
    };
    // The plain form is the shorter of fixed and scientific, and fixed wins a tie: 0.0001 takes
    // six characters against five for 1e-04, while 0.00012345 and 1.2345e-04 both take ten. A
    // large whole number in fixed form shows the exact value of the double, hence the final 768
    // where the literal has 789.
    const Case cases[] = {
        {0.1, "0.1", "1e-01"},
        {-0.0, "-0", "-0e+00"},
        {1.5, "1.5", "1.5e+00"},
        {100, "100", "1e+02"},
        {1e22, "1e+22", "1e+22"},
        {123456.0, "123456", "1.23456e+05"},
        {1234567890123456789.0, "1234567890123456768", "1.2345678901234568e+18"},
        {0.0001, "1e-04", "1e-04"},
        {0.00012345, "0.00012345", "1.2345e-04"},
        {5e-324, "5e-324", "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308", "1.7976931348623157e+308"},
        {std::ldexp(1.0, 60), "1152921504606846976", "1.152921504606847e+18"},
        {1e21, "1e+21", "1e+21"},
        {std::ldexp(1.0, -1074) * 3, "1.5e-323", "1.5e-323"},
        {std::numeric_limits<double>::infinity(), "inf", "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Own(c.value), c.plain) << c.scientific;
        EXPECT_EQ(Own(c.value, true), c.scientific) << c.plain;
    }
    // The shortest digits depend on the type: 0.1f widened to double would need
    // 0.10000000149011612 to read back.
    EXPECT_EQ(Own(0.1f), "0.1");
    EXPECT_EQ(Own(16777216.0f), "16777216");
    EXPECT_EQ(Own(3.4028235e38f), "3.4028235e+38");
    EXPECT_EQ(Own(1e-45f, true), "1e-45");
}

// 0.125 needs five characters and the buffer has three. The returned pointer is then the end of
// the buffer, not the place where writing stopped.
TEST(OwnToChars, SaysWhenTheTextDoesNotFit) {
    char text[3];
    const auto result = OwnFloatChars::ToChars(text, text + sizeof text, 0.125, false);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

// Random bit patterns cover every exponent; each text must read back exactly, and no shorter digits may
// (a digit less, rounded either way, reads back as another number).
TEST(OwnToChars, TextsReadBackAndCannotBeShorter) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20'000; ++i) {
        const double value = Bits<double>(random());
        const float single = Bits<float>(static_cast<std::uint32_t>(random()));
        // Patterns with all exponent bits set are infinities or NaNs and are skipped: about one
        // double in 2048 and one float in 256.
        if (std::isfinite(value)) {
            const std::string text = Own(value, true);
            EXPECT_EQ(Bits<std::uint64_t>(OwnRead<double>(text)), Bits<std::uint64_t>(value)) << text;
            EXPECT_EQ(Bits<std::uint64_t>(OwnRead<double>(Own(value))), Bits<std::uint64_t>(value)) << text;
            // The digits are what stands before the 'e', less a sign and a point: in -1.25e+00 the
            // 'e' is at index 5, which leaves 3.
            const std::size_t digits =
                text.find('e') - (text[0] == '-') - (text.find('.') != std::string::npos);
            if (digits > 1) {
                char shorter[64];
                // The precision of %e counts digits after the point, so digits - 2 asks for one
                // significant digit less: 3 digits give precision 1, which prints two. A single
                // digit cannot be shortened, hence the check above.
                std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits) - 2, value);
                EXPECT_NE(std::strtod(shorter, nullptr), value) << text << " against " << shorter;
            }
        }
        if (std::isfinite(single)) {
            EXPECT_EQ(Bits<std::uint32_t>(OwnRead<float>(Own(single))), Bits<std::uint32_t>(single));
        }
    }
}

#if !defined(_LIBCPP_VERSION)
// Where the C++ library has them, our own forms write and read what the standard's do, byte for byte.
TEST(OwnFloatChars, MatchTheStandardLibrary) {
    std::mt19937_64 random(11);
    auto standard = [](auto value, bool scientific) {
        char text[64];
        const auto result =
            scientific ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific)
                       : std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    };
    for (int i = 0; i < 20'000; ++i) {
        const double value = Bits<double>(random());
        const float single = Bits<float>(static_cast<std::uint32_t>(random()));
        // Powers of two, where the shortest digits may lie on the far side of the nearest ones.
        const double power = std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000);
        // The exponent of power runs from -1000 to 999, inside the normal range of a double, so it
        // is neither zero nor infinite.
        for (const double d : {value, power}) {
            if (!std::isnan(d)) {
                EXPECT_EQ(Own(d), standard(d, false));
                EXPECT_EQ(Own(d, true), standard(d, true));
            }
        }
        if (!std::isnan(single)) {
            EXPECT_EQ(Own(single), standard(single, false));
            EXPECT_EQ(Own(single, true), standard(single, true));
        }
    }
}
#endif

TEST(OwnFromChars, ReadsTheGeneralFormatAndStopsWhereItEnds) {
    struct Case {
        const char* text;
        std::errc error;
        std::size_t used;
        double value;
    };
    // Failing rows expect this value back: a read that fails must leave the caller's variable as
    // it was.
    const double keep = 42;
    // An exponent without digits is not part of the number, so "1e+" reads 1 and uses one
    // character. Malformed text uses none, while a number out of range is still consumed whole:
    // 1e400 uses five.
    const Case cases[] = {
        {"1.25", std::errc(), 4, 1.25},
        {"-0.5e1x", std::errc(), 6, -5},
        {".5", std::errc(), 2, 0.5},
        {"5.", std::errc(), 2, 5},
        {"1e", std::errc(), 1, 1},
        {"1e+", std::errc(), 1, 1},
        {"0x10", std::errc(), 1, 0},
        {"INF", std::errc(), 3, std::numeric_limits<double>::infinity()},
        {"-infinity!", std::errc(), 9, -std::numeric_limits<double>::infinity()},
        {"4.9e-324", std::errc(), 8, 4.9e-324},
        {"+1", std::errc::invalid_argument, 0, keep},
        {" 1", std::errc::invalid_argument, 0, keep},
        {".", std::errc::invalid_argument, 0, keep},
        {"-", std::errc::invalid_argument, 0, keep},
        {"1e400", std::errc::result_out_of_range, 5, keep},
        {"1e-400", std::errc::result_out_of_range, 6, keep},
    };
    for (const Case& c : cases) {
        double value = keep;
        const std::string text = c.text;
        const auto result = OwnFloatChars::FromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, c.error) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot be a row of the table above.
    double nan = 0;
    const std::string text = "nan(payload_1)";
    EXPECT_EQ(OwnFloatChars::FromChars(text.data(), text.data() + text.size(), nan).ptr,
              text.data() + text.size());
    EXPECT_TRUE(std::isnan(nan));
    float single = 0;
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the range
    // checked is that of the target type.
    const std::string tooBig = "1e39";
    EXPECT_EQ(OwnFloatChars::FromChars(tooBig.data(), tooBig.data() + tooBig.size(), single).ec,
              std::errc::result_out_of_range);
}

} // namespace
} // namespace Engine
