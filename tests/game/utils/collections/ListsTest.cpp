#include "game/utils/collections/Lists.hpp"

#include "engine/core/Random.hpp"
#include "tests/game/utils/collections/ParamNameThrownBy.hpp"
#include "tests/game/utils/collections/ScriptedRandomSource.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Tessivar::Utils {
namespace {

using Testing::ScriptedRandomSource;

std::vector<char> Chars(const std::string& text) {
    return {text.begin(), text.end()};
}

// ---- Shuffle

TEST(ListShuffle, SwapsEachIndexFromTheLastDownWithTheOneTheDrawnValuePicks) {
    struct Case {
        std::string list;
        std::deque<float> values; // for i = count - 1 down to 1
        std::string expected;
    };
    const Case cases[] = {
        // j = 0 each time: (3,0) -> dbca, (2,0) -> cbda, (1,0) -> bcda.
        {"abcd", {0.0f, 0.0f, 0.0f}, "bcda"},
        // j = i each time: nothing moves.
        {"abcd", {0.99f, 0.99f, 0.99f}, "abcd"},
        // j = floor(0.5 * 4) = 2, floor(0.5 * 3) = 1, floor(0.5 * 2) = 1: abdc, adbc, adbc.
        {"abcd", {0.5f, 0.5f, 0.5f}, "adbc"},
        // j = 1, 2, 0: adcb, adcb, dacb.
        {"abcd", {0.25f, 0.9f, 0.0f}, "dacb"},
        {"xy", {0.4f}, "yx"},
        {"xy", {0.6f}, "xy"},
    };
    for (const Case& c : cases) {
        for (ShuffleMode mode : {ShuffleMode::InPlace, ShuffleMode::Unaltered}) {
            SCOPED_TRACE(c.list + (mode == ShuffleMode::InPlace ? " in place" : " unaltered"));
            ScriptedRandomSource random;
            random.values = c.values;
            auto list = Chars(c.list);
            auto shuffled = Shuffle(list, mode, random);
            EXPECT_EQ(shuffled, Chars(c.expected));
            EXPECT_EQ(list, Chars(mode == ShuffleMode::InPlace ? c.expected : c.list));
            EXPECT_EQ(random.valueCalls, static_cast<int>(c.list.size()) - 1);
        }
    }
}

TEST(ListShuffle, ListsOfNoneOrOneItemComeBackUnchangedWithoutDrawing) {
    for (const std::string text : {"", "a"}) {
        for (ShuffleMode mode : {ShuffleMode::InPlace, ShuffleMode::Unaltered}) {
            ScriptedRandomSource random;
            auto list = Chars(text);
            EXPECT_EQ(Shuffle(list, mode, random), Chars(text));
            EXPECT_EQ(list, Chars(text));
            EXPECT_EQ(random.valueCalls, 0);
        }
    }
}

TEST(ListShuffle, ASourceThatReachesOneStillStaysInsideTheList) {
    ScriptedRandomSource random;
    random.values = {1.0f, 1.0f, 1.0f};
    std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(Shuffle(list, ShuffleMode::InPlace, random), (std::vector<int>{1, 2, 3, 4}));
}

TEST(ListShuffle, TheEngineGeneratorReachesEveryOrderAndLosesNoItem) {
    Engine::Random random(42);
    const std::vector<int> original{1, 2, 3, 4};
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 2000; ++i) {
        auto list = original;
        auto shuffled = Shuffle(list, ShuffleMode::Unaltered, random);
        ASSERT_EQ(list, original);
        ASSERT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));
        seen.insert(shuffled);
    }
    // All 24 orders, the unchanged one included, come out of a fair shuffle.
    EXPECT_EQ(seen.size(), 24u);

    const std::deque<std::string> letters{"a", "b", "c", "d", "e"};
    auto words = letters;
    auto shuffled = Shuffle(words, ShuffleMode::InPlace); // the engine-wide generator
    EXPECT_EQ(shuffled, words);
    EXPECT_TRUE(std::is_permutation(words.begin(), words.end(), letters.begin(), letters.end()));
}

// ---- Remove and RemoveAll

TEST(ListRemove, RemovesOnlyTheFirstMatchingItem) {
    struct Case {
        std::vector<int> list;
        int removed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{5, 7, 9, 7}, 7, {5, 9, 7}},
        {{5, 7, 9, 7}, 5, {7, 9, 7}},
        {{5, 7, 9, 7}, 4, {5, 7, 9, 7}},
        {{}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list) + " without " + std::to_string(c.removed));
        auto list = c.list;
        Remove(list, [&](int v) { return v == c.removed; });
        EXPECT_EQ(list, c.expected);
        std::deque<int> deque(c.list.begin(), c.list.end());
        Remove(deque, [&](int v) { return v == c.removed; });
        EXPECT_EQ(std::vector<int>(deque.begin(), deque.end()), c.expected);
    }
}

TEST(ListRemoveAll, RemovesEveryMatchingItemAndKeepsTheOrderOfTheRest) {
    struct Case {
        std::vector<int> list;
        std::function<bool(int)> predicate;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{5, 7, 9, 7}, [](int v) { return v == 7; }, {5, 9}},
        {{7, 7, 7}, [](int v) { return v == 7; }, {}},
        {{1, 2, 3, 4, 5, 6}, [](int v) { return v % 2 == 0; }, {1, 3, 5}},
        {{1, 2, 3}, [](int) { return false; }, {1, 2, 3}},
        {{}, [](int) { return true; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list));
        auto list = c.list;
        RemoveAll(list, c.predicate);
        EXPECT_EQ(list, c.expected);
    }
}

struct Entry {
    int id = 0;
    bool flagged = false;
    // Equality by id only, as a record's identity often is.
    friend bool operator==(const Entry& a, const Entry& b) { return a.id == b.id; }
};

TEST(ListRemoveAll, RemovesTheMatchingItemNotAnEarlierOneThatMerelyEqualsIt) {
    std::vector<Entry> list{{1, false}, {1, true}, {2, false}, {3, true}};
    std::vector<int> tested;
    RemoveAll(list, [&](const Entry& e) {
        tested.push_back(e.id);
        return e.flagged;
    });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_FALSE(list[0].flagged);
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(tested, (std::vector<int>{1, 1, 2, 3})); // once each, in list order
}

TEST(ListRemoveAll, AMissingPredicateFailsAndLeavesTheListAsItWas) {
    std::function<bool(int)> none;
    std::vector<int> list{1, 2};
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { RemoveAll(list, none); }), "predicate");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { Remove(list, none); }), "predicate");
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace Tessivar::Utils
