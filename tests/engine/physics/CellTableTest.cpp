#include "engine/physics/CellTable.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>

using Engine::CellTable;

namespace {

// Keys of neighbouring cells, as a grid makes them: x in the high half, z in the low half, both small.
uint64_t CellKey(int32_t x, int32_t z) {
    return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z));
}

TEST(CellTableTest, FindsWhatWasAddedAndForgetsWhatWasErasedThroughGrowthAndLongProbeRuns) {
    // Many adds and erases over a small square of keys: long probe runs, erasures in their middle (the
    // backward shift) and several growths, checked against a plain map after every step.
    CellTable<int> table;
    std::map<uint64_t, int> expected;
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> coordinate(-12, 12);
    std::uniform_int_distribution<int> action(0, 2);
    for (int step = 0; step < 2000; ++step) {
        const uint64_t key = CellKey(coordinate(random), coordinate(random));
        if (action(random) == 0) {
            table.Erase(key);
            expected.erase(key);
        } else {
            int& value = table.FindOrAdd(key);
            if (!expected.contains(key))
                value = step;
            expected.try_emplace(key, step);
        }
        ASSERT_EQ(table.Count(), expected.size()) << "step " << step;
        for (int32_t x = -12; x <= 12; ++x)
            for (int32_t z = -12; z <= 12; ++z) {
                const uint64_t probe = CellKey(x, z);
                const int* found = table.Find(probe);
                const auto it = expected.find(probe);
                ASSERT_EQ(found != nullptr, it != expected.end())
                    << "step " << step << ", cell " << x << "," << z;
                if (found) {
                    ASSERT_EQ(*found, it->second) << "step " << step << ", cell " << x << "," << z;
                }
            }
    }
}

TEST(CellTableTest, AnEmptyTableFindsNothingAndErasesNothing) {
    CellTable<int> table;
    EXPECT_EQ(table.Find(CellKey(0, 0)), nullptr);
    table.Erase(CellKey(0, 0));
    EXPECT_EQ(table.Count(), 0u);
    table.FindOrAdd(CellKey(-1, -1)) = 5;
    EXPECT_EQ(table.Find(CellKey(0, 0)), nullptr);
    ASSERT_NE(table.Find(CellKey(-1, -1)), nullptr) << "the key of all ones is a key like any other";
    EXPECT_EQ(*table.Find(CellKey(-1, -1)), 5);
}

} // namespace
