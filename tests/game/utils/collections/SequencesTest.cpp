#include "game/utils/collections/Sequences.hpp"

#include "game/utils/collections/DistinctBy.hpp"
#include "game/utils/collections/SkipLast.hpp"
#include "tests/game/utils/collections/ParamNameThrownBy.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <ranges>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Tessivar::Utils {
namespace {

template <class V> auto Collect(V&& view) {
    std::vector<std::remove_cvref_t<std::ranges::range_value_t<V>>> items;
    for (auto&& item : view)
        items.push_back(item);
    return items;
}

// ---- SkipLast

TEST(SequenceSkipLast, DropsTheLastCountItems) {
    struct Case {
        std::vector<int> source;
        int count;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, 1, {1, 2, 3}},
        {{1, 2, 3, 4}, 3, {1}},
        {{1, 2, 3, 4}, 4, {}},
        {{1, 2, 3, 4}, 10, {}},
        {{}, 0, {}},
        {{}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source.size() << " items, count " << c.count);
        EXPECT_EQ(Collect(SkipLast(c.source, c.count)), c.expected);
        EXPECT_EQ(Collect(SkipLast(&c.source, c.count)), c.expected);
    }
}

TEST(SequenceSkipLast, BadArgumentsFailOnlyWhenEnumerationStarts) {
    const std::vector<int> source{1, 2, 3, 4};
    const std::vector<int>* missing = nullptr;
    struct Case {
        std::string name;
        const std::vector<int>* source;
        int count;
        bool missingSource; // otherwise a count out of range
    };
    const Case cases[] = {
        {"negative count", &source, -1, false},
        {"most negative count", &source, std::numeric_limits<int>::min(), false},
        {"missing source", missing, 1, true},
        {"missing source is reported before a negative count", missing, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = SkipLast(c.source, c.count); // building it checks nothing
        if (c.missingSource)
            EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { view.begin(); }), "source");
        else
            EXPECT_EQ(ParamNameThrownBy<ArgumentOutOfRangeError>([&] { view.begin(); }), "count");
    }
}

TEST(SequenceSkipLast, ReadsTheSourceLazilyAndAgainForEachEnumeration) {
    const std::vector<int> values{1, 2, 3, 4};
    int reads = 0;
    auto counted = values | std::views::transform([&reads](int v) {
                       ++reads;
                       return v;
                   });
    auto view = SkipLast(counted, 1);
    EXPECT_EQ(reads, 0);

    auto it = view.begin();
    EXPECT_EQ(reads, 2); // the first item is let through once a second one shows it is not among the last
    EXPECT_EQ(*it, 1);
    ++it;
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(*it, 2);

    EXPECT_EQ(Collect(view), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reads, 3 + 4);
    EXPECT_EQ(Collect(view), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reads, 3 + 4 + 4);

    auto negative = SkipLast(counted, -2);
    EXPECT_THROW(negative.begin(), ArgumentOutOfRangeError);
    EXPECT_EQ(reads, 11);
}

TEST(SequenceSkipLast, KeepsATemporarySourceAndReadsSinglePassSources) {
    auto owned = SkipLast(std::vector<std::string>{"a", "b", "c"}, 1);
    EXPECT_EQ(Collect(owned), (std::vector<std::string>{"a", "b"}));

    std::istringstream text("10 20 30 40 50");
    EXPECT_EQ(Collect(SkipLast(std::views::istream<int>(text), 2)), (std::vector<int>{10, 20, 30}));
}

// ---- DistinctBy

TEST(SequenceDistinctBy, KeepsTheFirstItemOfEachKeyInTheOrderKeysFirstOccur) {
    struct Case {
        std::vector<std::string> items;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"a1", "b1", "a2"}, {"a1", "b1"}},
        {{"b1", "a1", "b2", "c1", "a2", "c2"}, {"b1", "a1", "c1"}},
        {{"a1", "a2", "a3"}, {"a1"}},
        {{"a1", "b1", "c1"}, {"a1", "b1", "c1"}},
        {{}, {}},
    };
    auto letter = [](const std::string& s) {
        return s.at(0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.items));
        EXPECT_EQ(Collect(DistinctBy(c.items, letter)), c.expected);
        EXPECT_EQ(Collect(DistinctBy(&c.items, letter)), c.expected);
    }
}

struct Tagged {
    int id = 0;
    std::string label;
    friend bool operator==(const Tagged&, const Tagged&) = default;
};
struct OnlyEquatable {
    int value = 0;
    friend bool operator==(const OnlyEquatable&, const OnlyEquatable&) = default;
};

TEST(SequenceDistinctBy, WorksForHashableOrderedAndMerelyEquatableKeys) {
    const std::vector<Tagged> items{{1, "a"}, {2, "b"}, {1, "c"}, {3, "d"}, {2, "e"}};
    const std::vector<Tagged> expected{{1, "a"}, {2, "b"}, {3, "d"}};
    EXPECT_EQ(Collect(DistinctBy(items, [](const Tagged& t) { return t.id; })), expected);
    EXPECT_EQ(Collect(DistinctBy(items, [](const Tagged& t) { return std::pair{t.id, 0}; })), expected);
    EXPECT_EQ(Collect(DistinctBy(items, [](const Tagged& t) { return OnlyEquatable{t.id}; })), expected);
}

TEST(SequenceDistinctBy, ChecksAndReadsNothingUntilEnumeratedAndStartsAfreshEachTime) {
    const std::vector<std::string> items{"a1", "b1", "a2"};
    int keys = 0;
    auto view = DistinctBy(items, [&keys](const std::string& s) {
        ++keys;
        return s.at(0);
    });
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(Collect(view), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(keys, 3);
    // The keys met in the first enumeration must not hide items in the second.
    EXPECT_EQ(Collect(view), (std::vector<std::string>{"a1", "b1"}));

    std::istringstream text("3 1 3 2 1");
    EXPECT_EQ(Collect(DistinctBy(std::views::istream<int>(text), [](int v) { return v; })),
              (std::vector<int>{3, 1, 2}));
}

TEST(SequenceDistinctBy, MissingArgumentsFailWhenEnumerationStarts) {
    const std::vector<std::string> items{"a1"};
    const std::vector<std::string>* missing = nullptr;
    std::function<char(const std::string&)> noSelector;
    auto letter = [](const std::string& s) {
        return s.at(0);
    };

    auto noItems = DistinctBy(missing, letter);
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { noItems.begin(); }), "items");
    auto neither = DistinctBy(missing, noSelector);
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { neither.begin(); }), "items");
    auto noKeys = DistinctBy(items, noSelector);
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { noKeys.begin(); }), "keySelector");
}

// ---- FindIndex and IndexOf

TEST(SequenceFindIndex, GivesTheIndexOfTheFirstMatchOrMinusOne) {
    struct Case {
        std::vector<int> items;
        int wanted;
        std::ptrdiff_t expected;
    };
    const Case cases[] = {
        {{5, 7, 9, 7}, 5, 0}, {{5, 7, 9, 7}, 7, 1}, {{5, 7, 9, 7}, 9, 2}, {{5, 7, 9, 7}, 4, -1}, {{}, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.items) << " wanted " << c.wanted);
        int tested = 0;
        auto isWanted = [&](int v) {
            ++tested;
            return v == c.wanted;
        };
        EXPECT_EQ(FindIndex(c.items, isWanted), c.expected);
        // Stops at the first match.
        EXPECT_EQ(tested,
                  c.expected < 0 ? static_cast<int>(c.items.size()) : static_cast<int>(c.expected) + 1);
        EXPECT_EQ(IndexOf(c.items, c.wanted), c.expected);
        EXPECT_EQ(IndexOf(&c.items, c.wanted), c.expected);
    }

    std::istringstream text("4 8 15 16");
    EXPECT_EQ(FindIndex(std::views::istream<int>(text), [](int v) { return v > 10; }), 2);
    const std::vector<std::string> words{"x", "y", "z"};
    EXPECT_EQ(IndexOf(words, "z"), 2);
}

TEST(SequenceFindIndex, MissingItemsAreReportedBeforeAMissingPredicate) {
    const std::vector<int> items{1, 2};
    const std::vector<int>* missing = nullptr;
    std::function<bool(int)> noPredicate;
    bool (*nullPredicate)(int) = nullptr;
    auto any = [](int) {
        return true;
    };

    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { FindIndex(missing, any); }), "items");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { FindIndex(missing, noPredicate); }), "items");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { FindIndex(items, noPredicate); }), "predicate");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { FindIndex(&items, nullPredicate); }),
              "predicate");
    EXPECT_EQ(ParamNameThrownBy<ArgumentMissingError>([&] { IndexOf(missing, 1); }), "items");
}

// ---- ToQueue

TEST(SequenceToQueue, QueuesTheItemsInEnumerationOrder) {
    auto drain = [](auto queue) {
        std::vector<typename decltype(queue)::value_type> items;
        for (; !queue.empty(); queue.pop())
            items.push_back(queue.front());
        return items;
    };
    EXPECT_EQ(drain(ToQueue(std::vector<std::string>{"first", "second", "third"})),
              (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(ToQueue(std::vector<int>{}).empty());
    std::istringstream text("3 2 1");
    EXPECT_EQ(drain(ToQueue(std::views::istream<int>(text))), (std::vector<int>{3, 2, 1}));
}

} // namespace
} // namespace Tessivar::Utils
