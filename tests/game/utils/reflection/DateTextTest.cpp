#include "game/utils/reflection/DateText.hpp"

#include "game/utils/reflection/ReflectionErrors.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Tessivar::Utils;
using Engine::CalendarParts;
using Engine::DateTime;

namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            std::int64_t fractionTicks = 0) {
    return DateTime::FromParts({year, month, day, hour, minute, second, 0}).AddTicks(fractionTicks);
}

TEST(DateTextTest, PatternsWriteTheirFields) {
    const DateTime afternoon = At(2024, 3, 1, 13, 45, 30, 5'000'000);
    struct Case {
        DateTime value;
        std::string_view pattern;
        const char* text;
    };
    const Case cases[] = {
        {afternoon, DateFormat, "2024-03-01 13:45:30"},
        {At(5, 1, 2, 3, 4, 5), DateFormat, "005-01-02 03:04:05"},
        {At(123, 11, 30, 23, 59, 59), DateFormat, "123-11-30 23:59:59"},
        {afternoon, GeneralDateFormat, "03/01/2024 13:45:30"},
        {At(2005, 7, 9, 8, 6, 4), "y yy yyyyy M d H m s", "5 05 02005 7 9 8 6 4"},
        {At(2024, 1, 1, 0, 0, 0, 1'234'567), "f ff fffffff", "1 12 1234567"},
        {afternoon, "'T'HH 'at' mm", "T13 at 45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.text) << c.pattern;
    for (std::string_view bad : {"hh", "MMM", "dddd", "ffffffff", "'open", "yyyy-MM-dd tt"})
        EXPECT_THROW(FormatDateTime(afternoon, bad), std::invalid_argument) << bad;
}

TEST(DateTextTest, BothOrdersOfDateAndOptionalTimeRead) {
    struct Case {
        const char* text;
        DateTime value;
    };
    const Case cases[] = {
        {"2024-03-01 13:45:30", At(2024, 3, 1, 13, 45, 30)},
        {"005-01-02 03:04:05", At(5, 1, 2, 3, 4, 5)},
        {"  2024-3-1  ", At(2024, 3, 1)},
        {"2024-03-01T13:45", At(2024, 3, 1, 13, 45)},
        {"2024-03-01 13:45:30.1234567", At(2024, 3, 1, 13, 45, 30, 1'234'567)},
        {"2024-03-01 13:45:30.5", At(2024, 3, 1, 13, 45, 30, 5'000'000)},
        {"03/01/2024 13:45:30", At(2024, 3, 1, 13, 45, 30)},
        {"12/31/9999 23:59:59", At(9999, 12, 31, 23, 59, 59)},
        {"2024-02-29", At(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        const DateTime read = ParseDateTime(c.text);
        EXPECT_EQ(read, c.value) << c.text;
        EXPECT_EQ(read.Kind(), Engine::DateTimeKind::Unspecified) << c.text;
    }
}

TEST(DateTextTest, TextsThatAreNoDateFail) {
    const char* texts[] = {"",
                           "garbage",
                           "2023-02-29",
                           "2024-13-01",
                           "2024-03-01 24:00",
                           "2024-03-01 13:60",
                           "2024-03-01 13:45:30Z",
                           "2024-03-01 13:45:30.12345678",
                           "2024-03-01 13",
                           "0-01-01",
                           "2024/03/01",
                           "13/01/2024"};
    for (const char* text : texts)
        EXPECT_THROW(ParseDateTime(text), TextFormatError) << text;
}

TEST(DateTextTest, TheStoredFormReadsBackAsTheWholeSecond) {
    const DateTime moment = At(1999, 12, 31, 23, 59, 58, 9'999'999);
    EXPECT_EQ(ParseDateTime(FormatDateTime(moment, DateFormat)), At(1999, 12, 31, 23, 59, 58));
}

} // namespace
