#include "game/utils/collections/Arrays.hpp"

#include "tests/game/utils/collections/ParamNameThrownBy.hpp"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tessivar::Utils {
namespace {

// ---- Concat

TEST(ArrayConcat, CopiesXThenEachArrayOfTheListInOrder) {
    struct Case {
        std::vector<int> x;
        std::vector<std::vector<int>> list;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 2}, {{3}, {4, 5}}, {1, 2, 3, 4, 5}},
        {{1, 2}, {}, {1, 2}},
        {{}, {{}, {2}, {}, {3, 4}}, {2, 3, 4}},
        {{}, {}, {}},
        {{9}, {{9}, {9}}, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.x) + " + " + ::testing::PrintToString(c.list));
        const auto x = c.x;
        EXPECT_EQ(Concat(x, c.list), c.expected);
        EXPECT_EQ(Concat(&x, &c.list), c.expected);
        EXPECT_EQ(x, c.x);
    }
}

TEST(ArrayConcat, TakesArraysListedInPlaceAndAnyItemType) {
    const std::vector<std::uint8_t> iv{0x01, 0x02};
    const std::vector<std::uint8_t> body{0xAA, 0xBB, 0xCC};
    const std::array<std::uint8_t, 1> tail{0xFF};
    EXPECT_EQ(Concat(iv, {body, tail}), (std::vector<std::uint8_t>{0x01, 0x02, 0xAA, 0xBB, 0xCC, 0xFF}));
    EXPECT_EQ(Concat(iv, {}), iv);

    const std::vector<std::string> words{"a"};
    const std::vector<std::vector<std::string>> more{{"b", "c"}, {"d"}};
    EXPECT_EQ(Concat(words, more), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ArrayConcat, AMissingXIsReportedBeforeAMissingList) {
    const std::vector<int> x{1};
    const std::vector<std::vector<int>> list{{2}};
    const std::vector<int>* noX = nullptr;
    const std::vector<std::vector<int>>* noList = nullptr;
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { Concat(noX, &list); }), "x");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { Concat(noX, noList); }), "x");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { Concat(&x, noList); }), "list");
}

// ---- ChangeArraySize and ArrayAdd

TEST(ArrayChangeSize, KeepsTheOldItemsThatFitAndFillsTheRestWithDefaults) {
    struct Case {
        int size;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {-1, {}},
        {std::numeric_limits<int>::min(), {}},
        {0, {}},
        {2, {"a", "b"}},
        {3, {"a", "b", "c"}},
        {5, {"a", "b", "c", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::string> arr{"a", "b", "c"};
        ChangeArraySize(arr, c.size);
        EXPECT_EQ(arr, c.expected);
    }

    std::vector<int> numbers{7};
    ChangeArraySize(numbers, 3);
    EXPECT_EQ(numbers, (std::vector<int>{7, 0, 0}));
    std::vector<int> empty;
    ChangeArraySize(empty, 2);
    EXPECT_EQ(empty, (std::vector<int>{0, 0}));
}

TEST(ArrayAdd, GrowsTheArrayByOneHoldingTheObjectLast) {
    struct Case {
        std::vector<std::string> arr;
        std::string added;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"a", "b"}, "c", {"a", "b", "c"}},
        {{}, "a", {"a"}},
        {{"a"}, "", {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        auto arr = c.arr;
        ArrayAdd(arr, c.added);
        EXPECT_EQ(arr, c.expected);
    }
}

TEST(ArrayAdd, MovesTheOldItemsIntoTheNewArray) {
    std::vector<std::unique_ptr<int>> arr;
    arr.push_back(std::make_unique<int>(1));
    arr.push_back(std::make_unique<int>(2));
    ArrayAdd(arr, std::make_unique<int>(3));
    ASSERT_EQ(arr.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(arr[i], nullptr);
        EXPECT_EQ(*arr[i], i + 1);
    }
    ChangeArraySize(arr, 4);
    EXPECT_EQ(*arr[2], 3);
    EXPECT_EQ(arr[3], nullptr);
}

} // namespace
} // namespace Tessivar::Utils
