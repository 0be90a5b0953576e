#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <utility>

using namespace Engine;

namespace {

TEST(EventTest, StartsEmptyRunsHandlersInOrderAndUnsubscribesEvenDuringARaise) {
    Event<int> event;
    event.Invoke(1); // no handler: nothing happens
    std::vector<std::string> seen;
    Connection second;
    const Connection first = event += [&](int v) {
        seen.push_back("first " + std::to_string(v));
        second.Reset();
    };
    second = event += [&](int v) {
        seen.push_back("second " + std::to_string(v));
    };
    event.Invoke(7);
    event.Invoke(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 7", "first 8"}));
}

TEST(EventTest, AConnectionEndsWithItsHolderAndNeverOutlivesItsEvent) {
    Event<> event;
    int calls = 0;
    {
        const Connection held = event += [&] {
            ++calls;
        };
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);

    Connection survivor;
    {
        Event<> shortLived;
        survivor = shortLived += [&] {
            ++calls;
        };
        EXPECT_TRUE(survivor.Connected());
    }
    EXPECT_FALSE(survivor.Connected()) << "the event went first";
    survivor.Reset(); // must not touch the event's memory (the sanitizers watch)
}

TEST(RandomTest, ASeedGivesTheSameSequenceAndRangesKeepTheirEnds) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.NextUInt(), b.NextUInt());
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        int v = a.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        ints.insert(v);
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = a.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(MathTest, EulerAnglesRoundTripAndRotateTheForwardAxis) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{0, 0, 0}}, {{0, 90, 0}}, {{30, 45, 10}}, {{10, 270, 350}}, {{0, 180, 0}}};
    for (const auto& c : cases) {
        Vector3 back = Quaternion::Euler(c.euler).EulerAngles();
        Quaternion a = Quaternion::Euler(c.euler), b = Quaternion::Euler(back);
        float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        EXPECT_NEAR(dot, 1.0f, 1e-4) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    Vector3 right = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
    EXPECT_NEAR(right.x, 1, 1e-5);
    EXPECT_NEAR(right.z, 0, 1e-5);
    Quaternion look = Quaternion::LookRotation({-1, 0, 0});
    Vector3 forward = look * Vector3::Forward();
    EXPECT_NEAR(forward.x, -1, 1e-5);
}

TEST(MathTest, Clamp01HoldsAValueInTheUnitIntervalAndReadsNotANumberAsZero) {
    const std::pair<float, float> cases[] = {{-0.5f, 0},
                                             {0, 0},
                                             {0.25f, 0.25f},
                                             {1, 1},
                                             {7, 1},
                                             {std::numeric_limits<float>::infinity(), 1},
                                             {-std::numeric_limits<float>::infinity(), 0},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [value, held] : cases)
        EXPECT_EQ(Clamp01(value), held) << value;
}

TEST(LogTest, ACaptureCollectsLinesByLevelAndRestoresThePreviousSink) {
    CaptureLog outer;
    {
        CaptureLog inner;
        Log::Warning("w");
        Log::Info("i");
        EXPECT_EQ(inner.Messages(LogLevel::Warning), std::vector<std::string>{"w"});
    }
    Log::Error("e");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0], (LogLine{LogLevel::Error, "e"}));
}

} // namespace
