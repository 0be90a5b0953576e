#include "game/utils/collections/WeightedRandom.hpp"

#include "engine/core/Random.hpp"
#include "tests/game/utils/collections/ScriptedRandomSource.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Tessivar::Utils {
namespace {

using Testing::ScriptedRandomSource;

struct Weighted {
    char name = '\0';
    int weight = 0;
};
int WeightOf(const Weighted& item) {
    return item.weight;
}

struct FloatWeighted {
    char name = '\0';
    float weight = 0.0f;
};
float FloatWeightOf(const FloatWeighted& item) {
    return item.weight;
}

std::vector<Weighted> Items(const std::vector<int>& weights) {
    std::vector<Weighted> items;
    for (int weight : weights)
        items.push_back({static_cast<char>('a' + items.size()), weight});
    return items;
}

std::vector<FloatWeighted> FloatItems(const std::vector<float>& weights) {
    std::vector<FloatWeighted> items;
    for (float weight : weights)
        items.push_back({static_cast<char>('a' + items.size()), weight});
    return items;
}

TEST(WeightedRandomIntegers, TheDrawnValuePicksTheFirstItemWhoseRunningSumReachesIt) {
    struct Case {
        std::vector<int> weights;
        int r;
        char expected; // '\0': the default value
    };
    const Case cases[] = {
        // r = 0 picks the first item although its weight is 0: one chance in six.
        {{0, 5}, 0, 'a'},
        {{0, 5}, 1, 'b'},
        {{0, 5}, 3, 'b'},
        {{0, 5}, 5, 'b'},
        // The first item gets w1 + 1 values of r, each later item exactly its weight.
        {{2, 3}, 0, 'a'},
        {{2, 3}, 2, 'a'},
        {{2, 3}, 3, 'b'},
        {{2, 3}, 5, 'b'},
        // A zero weight in the middle never wins.
        {{3, 0, 2}, 3, 'a'},
        {{3, 0, 2}, 4, 'c'},
        {{3, 0, 2}, 5, 'c'},
        {{0, 0, 0}, 0, 'a'},
        {{7}, 7, 'a'},
        {{}, 0, '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weights of " << c.weights.size() << " items, r = " << c.r);
        ScriptedRandomSource random;
        random.intOffsets = {c.r};
        const auto items = Items(c.weights);
        Weighted picked = RandomElementByWeight(items, WeightOf, random);
        EXPECT_EQ(picked.name, c.expected);

        int total = 0;
        for (int weight : c.weights)
            total += weight;
        ASSERT_EQ(random.intCalls.size(), 1u);
        // Asked for total + 1 equally likely values, of which r is the offset from the lowest.
        EXPECT_EQ(random.intCalls[0].second - random.intCalls[0].first, std::int64_t{total} + 1);
    }
}

TEST(WeightedRandomIntegers, TheEngineGeneratorGivesTheFirstOfZeroAndFiveOneChanceInSix) {
    Engine::Random random(20240611);
    const auto items = Items({0, 5});
    int first = 0;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i)
        first += RandomElementByWeight(items, WeightOf, random).name == 'a' ? 1 : 0;
    // 10000 expected; the spread of 91 makes 600 a wide margin.
    EXPECT_NEAR(first, draws / 6, 600);
}

TEST(WeightedRandomIntegers, AllZeroWeightsAlwaysGiveTheFirstItem) {
    Engine::Random random(7);
    const auto items = Items({0, 0, 0});
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(RandomElementByWeight(items, WeightOf, random).name, 'a');
}

TEST(WeightedRandomIntegers, ATotalAtTheIntegerMaximumStillDraws) {
    const auto items = Items({std::numeric_limits<int>::max()});
    Engine::Random random(3);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(RandomElementByWeight(items, WeightOf, random).name, 'a');

    ScriptedRandomSource scripted;
    scripted.intOffsets = {std::numeric_limits<int>::max()};
    EXPECT_EQ(RandomElementByWeight(items, WeightOf, scripted).name, 'a');
    ASSERT_EQ(scripted.intCalls.size(), 1u);
    EXPECT_EQ(scripted.intCalls[0].second - scripted.intCalls[0].first,
              std::int64_t{std::numeric_limits<int>::max()} + 1);
}

TEST(WeightedRandomIntegers, BadWeightsAndSelectorsFailBeforeDrawing) {
    struct Case {
        std::string name;
        std::vector<int> weights;
        std::function<int(const Weighted&)> selector;
        enum { Overflow, OutOfRange, Missing } error;
    };
    const int max = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"sum past the maximum", {max, 1}, WeightOf, Case::Overflow},
        {"sum past the maximum later", {1, max - 1, 0, 1}, WeightOf, Case::Overflow},
        {"negative weight", {3, -1, 4}, WeightOf, Case::OutOfRange},
        {"missing selector", {1, 2}, {}, Case::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandomSource random;
        const auto items = Items(c.weights);
        switch (c.error) {
        case Case::Overflow:
            EXPECT_THROW(RandomElementByWeight(items, c.selector, random), ArithmeticOverflowError);
            break;
        case Case::OutOfRange:
            try {
                RandomElementByWeight(items, c.selector, random);
                ADD_FAILURE() << "no error";
            } catch (const ArgumentOutOfRangeError& e) {
                EXPECT_EQ(e.ParamName(), "weightSelector");
            }
            break;
        case Case::Missing:
            try {
                RandomElementByWeight(items, c.selector, random);
                ADD_FAILURE() << "no error";
            } catch (const ArgumentMissingError& e) {
                EXPECT_EQ(e.ParamName(), "weightSelector");
            }
            break;
        }
        EXPECT_TRUE(random.intCalls.empty());
    }
}

TEST(WeightedRandomIntegers, TheSelectorIsAskedOnceForEachItem) {
    // A selector that answers differently each time must not make the walk disagree with the total.
    const auto items = Items({1, 1, 1});
    int calls = 0;
    auto growing = [&calls](const Weighted&) {
        return ++calls;
    };
    ScriptedRandomSource random;
    random.intOffsets = {6}; // total 1 + 2 + 3: the last value picks the last item
    EXPECT_EQ(RandomElementByWeight(items, growing, random).name, 'c');
    EXPECT_EQ(calls, 3);
}

TEST(WeightedRandomIntegers, AnEmptyCollectionGivesTheDefaultValue) {
    const std::vector<std::string> none;
    EXPECT_EQ(RandomElementByWeight(none, [](const std::string&) { return 1; }), "");
}

TEST(WeightedRandomFloats, TheDrawnValuePicksTheFirstItemWhoseRunningSumReachesIt) {
    struct Case {
        std::vector<float> weights;
        float r;
        char expected;
    };
    const Case cases[] = {
        {{0.0f, 5.0f}, 0.0f, 'a'},    {{0.0f, 5.0f}, 0.001f, 'b'},
        {{0.0f, 5.0f}, 5.0f, 'b'},    {{1.5f, 2.5f}, 1.5f, 'a'},
        {{1.5f, 2.5f}, 1.5001f, 'b'}, {{1.5f, 2.5f}, 4.0f, 'b'},
        {{0.0f, 0.0f}, 0.0f, 'a'},    {{}, 0.0f, '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.weights.size() << " items, r = " << c.r);
        ScriptedRandomSource random;
        random.floatRanges = {c.r};
        const auto items = FloatItems(c.weights);
        EXPECT_EQ(RandomElementByWeight(items, FloatWeightOf, random).name, c.expected);
        float total = 0.0f;
        for (float weight : c.weights)
            total += weight;
        ASSERT_EQ(random.floatCalls.size(), 1u);
        EXPECT_EQ(random.floatCalls[0].first, 0.0f);
        EXPECT_EQ(random.floatCalls[0].second, total);
    }
}

TEST(WeightedRandomFloats, TheEngineGeneratorFollowsTheWeights) {
    Engine::Random random(99);
    const auto items = FloatItems({1.0f, 3.0f});
    int first = 0;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i)
        first += RandomElementByWeight(items, FloatWeightOf, random).name == 'a' ? 1 : 0;
    EXPECT_NEAR(first, draws / 4, 600);

    const auto zeros = FloatItems({0.0f, 0.0f});
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(RandomElementByWeight(zeros, FloatWeightOf, random).name, 'a');
}

TEST(WeightedRandomFloats, BadWeightsFailBeforeDrawing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    struct Case {
        std::string name;
        std::vector<float> weights;
        bool overflow; // otherwise a bad weight
    };
    const Case cases[] = {
        {"negative", {1.0f, -0.5f}, false},
        {"not a number", {std::nanf("")}, false},
        {"infinite", {1.0f, inf}, false},
        {"total past the float range", {big, big}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandomSource random;
        const auto items = FloatItems(c.weights);
        if (c.overflow) {
            EXPECT_THROW(RandomElementByWeight(items, FloatWeightOf, random), ArithmeticOverflowError);
        } else {
            try {
                RandomElementByWeight(items, FloatWeightOf, random);
                ADD_FAILURE() << "no error";
            } catch (const ArgumentOutOfRangeError& e) {
                EXPECT_EQ(e.ParamName(), "weightSelector");
            }
        }
        EXPECT_TRUE(random.floatCalls.empty());
    }
}

} // namespace
} // namespace Tessivar::Utils
