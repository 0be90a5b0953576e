#include "game/utils/collections/EntryList.hpp"

#include <gtest/gtest.h>

using Tessivar::Utils::EntryList;

namespace {

TEST(EntryListTest, CapacityGrowsFromZeroToFourThenDoublesAndTheCounterCountsAppends) {
    struct Case {
        int appends;
        int capacity;
    } cases[] = {{0, 0}, {1, 4}, {2, 4}, {4, 4}, {5, 8}, {9, 16}};
    for (const auto& c : cases) {
        EntryList<int> list;
        for (int i = 0; i < c.appends; ++i)
            list.Add(std::make_shared<int>(i));
        EXPECT_EQ(list.Capacity(), c.capacity) << c.appends;
        EXPECT_EQ(list.Version(), c.appends);
    }
    EntryList<int> restored = EntryList<int>::Restore({std::make_shared<int>(1)}, 4, 17);
    restored.Add(std::make_shared<int>(2));
    EXPECT_EQ(restored.Capacity(), 4);
    EXPECT_EQ(restored.Version(), 18);
    EXPECT_THROW(EntryList<int>::Restore({std::make_shared<int>(1)}, 0, 1), std::invalid_argument);
}

} // namespace
