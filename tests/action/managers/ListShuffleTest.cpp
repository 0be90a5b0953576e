#include "action/managers/ListShuffle.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(ListShuffleTest, KeepsEveryElementAndLeavesShortListsAlone) {
    Engine::Random random(7);
    for (std::size_t size : {0u, 1u, 2u, 5u, 40u}) {
        std::vector<int> list(size);
        for (std::size_t i = 0; i < size; ++i)
            list[i] = static_cast<int>(i * 3);
        std::vector<int> shuffled = list;
        TopDown::Shuffle(shuffled, random);
        std::vector<int> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, list) << "size " << size;
    }
}

TEST(ListShuffleTest, EveryOrderOfThreeComesEquallyOften) {
    // A swap with any slot (not only the unshuffled ones) favours some orders by a tenth or more; a swap
    // that never leaves an element in place makes only the two rotations.
    Engine::Random random(12345);
    std::map<std::string, int> counts;
    constexpr int Rounds = 60000;
    for (int i = 0; i < Rounds; ++i) {
        std::vector<char> list{'a', 'b', 'c'};
        TopDown::Shuffle(list, random);
        ++counts[std::string(list.begin(), list.end())];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, Rounds / 6, Rounds / 6 * 0.03) << order;
}

TEST(ListShuffleTest, TheSameSeedGivesTheSameOrder) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8}, second = first;
    Engine::Random a(99), b(99);
    TopDown::Shuffle(first, a);
    TopDown::Shuffle(second, b);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
