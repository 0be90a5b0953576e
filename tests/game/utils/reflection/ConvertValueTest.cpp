#include "game/utils/reflection/ConvertValue.hpp"

#include "CultureGuard.hpp"
#include "TestEnums.hpp"
#include "game/utils/collections/CollectionErrors.hpp"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace Tessivar::Utils;
using Engine::DateTime;
using Tessivar::Configs::EElementType;

namespace {

struct Sample {
    int value = 0;
    friend bool operator==(const Sample&, const Sample&) = default;
};

TEST(ConvertValueTest, FractionsRoundToTheNearestWholeNumberHalvesToEven) {
    struct Case {
        double value;
        std::int32_t rounded;
    };
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {3.5, 4},
                          {-0.5, 0},
                          {-1.5, -2},
                          {-2.5, -2},
                          {2.4999, 2},
                          {2.5000001, 3},
                          {-2.6, -3},
                          {7.0, 7},
                          {2147483646.5, 2147483646},
                          {-2147483648.5, INT32_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertValue<std::int32_t>(c.value), c.rounded) << c.value;
        EXPECT_EQ(ConvertValue<std::int64_t>(c.value), c.rounded) << c.value;
    }
    EXPECT_EQ(ConvertValue<std::uint8_t>(254.5f), 254);
    EXPECT_EQ(ConvertValue<std::int16_t>(-0.4f), 0);
    EXPECT_EQ(ConvertValue<std::uint64_t>(1e19), 10'000'000'000'000'000'000ULL);
}

TEST(ConvertValueTest, WholeResultsOutsideTheTargetRangeOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(ConvertValue<std::int32_t>(2147483647.5), ArithmeticOverflowError) << "rounds to 2^31";
    EXPECT_THROW(ConvertValue<std::int32_t>(nan), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::int64_t>(9.3e18), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::int64_t>(9223372036854775808.0), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::uint64_t>(18446744073709551616.0), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::uint8_t>(255.5), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::uint32_t>(-1), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::uint32_t>(-0.6), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::int8_t>(std::int64_t{300}), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::int64_t>(UINT64_MAX), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::int16_t>(std::uint16_t{40000}), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::uint8_t>(std::string("256")), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::uint8_t>(std::string("-1")), ArithmeticOverflowError);
    EXPECT_EQ(ConvertValue<std::int8_t>(-128), -128);
    EXPECT_EQ(ConvertValue<std::int64_t>(std::string("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(ConvertValue<std::uint8_t>(std::string("-0")), 0);
    EXPECT_EQ(ConvertValue<std::uint64_t>(std::string("18446744073709551615")), UINT64_MAX);
}

TEST(ConvertValueTest, BoolsAreZeroOrNotAndTrueIsOne) {
    EXPECT_FALSE(ConvertValue<bool>(0));
    EXPECT_TRUE(ConvertValue<bool>(2));
    EXPECT_TRUE(ConvertValue<bool>(-1LL));
    EXPECT_FALSE(ConvertValue<bool>(-0.0));
    EXPECT_TRUE(ConvertValue<bool>(0.001f));
    EXPECT_TRUE(ConvertValue<bool>(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(ConvertValue<int>(true), 1);
    EXPECT_EQ(ConvertValue<std::uint8_t>(false), 0);
    EXPECT_EQ(ConvertValue<double>(true), 1.0);
    EXPECT_EQ(ConvertValue<std::string>(true), "True");
    EXPECT_EQ(ConvertValue<std::string>(false), "False");
    struct Case {
        const char* text;
        bool value;
    };
    for (const Case& c :
         {Case{"True", true}, Case{" true ", true}, Case{"FALSE", false}, Case{"fAlSe", false}})
        EXPECT_EQ(ConvertValue<bool>(c.text), c.value) << c.text;
    for (const char* text : {"yes", "1", "", "truee"})
        EXPECT_THROW(ConvertValue<bool>(std::string(text)), TextFormatError) << text;
}

TEST(ConvertValueTest, NumbersAndTextsConvertBothWaysInTheCurrentCulture) {
    EXPECT_EQ(ConvertValue<int>(std::string("42")), 42);
    EXPECT_EQ(ConvertValue<int>(" -7 "), -7);
    EXPECT_EQ(ConvertValue<double>(std::string_view("1e3")), 1000.0);
    EXPECT_EQ(ConvertValue<float>(std::string("2.5")), 2.5f);
    EXPECT_EQ(ConvertValue<std::string>(1.5), "1.5");
    EXPECT_EQ(ConvertValue<std::string>(0.1f), "0.1");
    EXPECT_EQ(ConvertValue<std::string>(-12), "-12");
    EXPECT_EQ(ConvertValue<std::string>(UINT64_MAX), "18446744073709551615");
    EXPECT_THROW(ConvertValue<int>(std::string("4.5")), TextFormatError);
    EXPECT_THROW(ConvertValue<int>(std::string("1,000")), TextFormatError);
    EXPECT_THROW(ConvertValue<double>(std::string("four")), TextFormatError);

    ReflectionTests::ScopedGlobalLocale culture(ReflectionTests::ScopedGlobalLocale::CommaCulture());
    EXPECT_EQ(ConvertValue<std::string>(1234.5), "1234,5");
    EXPECT_EQ(ConvertValue<double>(std::string("1.234,5")), 1234.5);
    EXPECT_EQ(ConvertValue<float>(std::string("0,25")), 0.25f);
}

TEST(ConvertValueTest, NumbersWidenAndNarrowBetweenFloatingTypes) {
    EXPECT_EQ(ConvertValue<double>(0.1f), static_cast<double>(0.1f));
    EXPECT_EQ(ConvertValue<float>(0.1), 0.1f);
    EXPECT_EQ(ConvertValue<float>(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ConvertValue<double>(INT64_MIN), -9223372036854775808.0);
    EXPECT_EQ(ConvertValue<float>(std::uint16_t{65535}), 65535.0f);
}

TEST(ConvertValueTest, DateTimesConvertToAndFromTextOnly) {
    const DateTime moment = DateTime::FromParts({2024, 3, 1, 13, 45, 30, 500});
    EXPECT_EQ(ConvertValue<std::string>(moment), "03/01/2024 13:45:30");
    EXPECT_EQ(ConvertValue<DateTime>(std::string("2024-03-01 13:45:30")),
              DateTime::FromParts({2024, 3, 1, 13, 45, 30, 0}));
    EXPECT_EQ(ConvertValue<DateTime>(moment), moment) << "already of the type";
    EXPECT_THROW(ConvertValue<DateTime>(std::string("soon")), TextFormatError);
    EXPECT_THROW(ConvertValue<std::int64_t>(moment), InvalidConversionError);
    EXPECT_THROW(ConvertValue<bool>(moment), InvalidConversionError);
    EXPECT_THROW(ConvertValue<DateTime>(5), InvalidConversionError);
    EXPECT_THROW(ConvertValue<DateTime>(1.5), InvalidConversionError);
    EXPECT_THROW(ConvertValue<DateTime>(true), InvalidConversionError);
}

TEST(ConvertValueTest, AValueOfTheTargetTypeComesBackUnchanged) {
    EXPECT_EQ(ConvertValue<Sample>(Sample{9}), Sample{9});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ConvertValue<double>(nan)), std::bit_cast<std::uint64_t>(nan));
    EXPECT_EQ(ConvertValue<std::string>(std::string(" 5 ")), " 5 ");
    EXPECT_THROW(ConvertValue<Sample>(5), InvalidConversionError);
    EXPECT_THROW(ConvertValue<std::vector<int>>(std::string("1")), InvalidConversionError);
    EXPECT_THROW(ConvertValue<int>(Sample{1}), InvalidConversionError);
}

TEST(ConvertValueTest, HeldValuesConvertAsWhatTheyHoldAndEmptyOnesOnlyToNullableTypes) {
    EXPECT_EQ(ConvertValue<double>(std::any(5)), 5.0);
    EXPECT_EQ(ConvertValue<float>(std::any(std::string("2.5"))), 2.5f);
    EXPECT_EQ(ConvertValue<int>(std::any(static_cast<const char*>("12"))), 12);
    EXPECT_EQ(ConvertValue<Sample>(std::any(Sample{3})), Sample{3});
    EXPECT_EQ(ConvertValue<std::string>(std::any(true)), "True");
    EXPECT_EQ(std::any_cast<int>(ConvertValue<std::any>(7)), 7);
    EXPECT_THROW(ConvertValue<int>(std::any(Sample{1})), InvalidConversionError);

    const std::any empty;
    EXPECT_EQ(ConvertValue<std::string>(empty), "");
    EXPECT_EQ(ConvertValue<std::shared_ptr<Sample>>(empty), nullptr);
    EXPECT_EQ(ConvertValue<std::optional<int>>(empty), std::nullopt);
    EXPECT_FALSE(ConvertValue<std::any>(empty).has_value());
    EXPECT_THROW(ConvertValue<int>(empty), InvalidConversionError);
    EXPECT_THROW(ConvertValue<bool>(empty), InvalidConversionError);
    EXPECT_THROW(ConvertValue<DateTime>(empty), InvalidConversionError);
}

TEST(ConvertValueTest, EnumerationsConvertAsTheirNumberAndToTextAsTheirMemberName) {
    ReflectionTests::RegisterElementTypes();
    EXPECT_EQ(ConvertValue<int>(EElementType::Water), 1);
    EXPECT_EQ(ConvertValue<double>(EElementType::None), 14.0);
    EXPECT_TRUE(ConvertValue<bool>(EElementType::Air));
    EXPECT_FALSE(ConvertValue<bool>(EElementType::Fire));
    EXPECT_EQ(ConvertValue<std::string>(EElementType::Rainbow), "Rainbow");
    EXPECT_EQ(ConvertValue<std::string>(static_cast<EElementType>(40)), "40");
    EXPECT_EQ(ConvertValue<EElementType>(EElementType::Ice), EElementType::Ice);
    EXPECT_THROW(ConvertValue<EElementType>(1), InvalidConversionError);
    EXPECT_THROW(ConvertValue<EElementType>(std::string("Water")), InvalidConversionError);
    EXPECT_THROW(ConvertValue<DateTime>(EElementType::Water), InvalidConversionError);
    EXPECT_THROW(ConvertValue<std::int8_t>(static_cast<EElementType>(1000)), ArithmeticOverflowError);
    EXPECT_THROW(ConvertValue<std::string>(ReflectionTests::Stray::B), UnregisteredTypeError);
}

} // namespace
