#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/TimerObservable.hpp"
#include "engine/timer/TimerService.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {

/// Subscribes a timer in its every-frame step at a chosen frame.
struct SubscribeInUpdate : Component {
    int64_t frame = 1;
    float seconds = 0;
    std::vector<int64_t>* ticks = nullptr;
    Disposable subscription;
    void OnUpdate() override {
        if (GetWorld().Time().frameCount == frame)
            subscription =
                Timer(seconds).Subscribe(*this, [this] { ticks->push_back(GetWorld().Time().frameCount); });
    }
};

struct TickCase {
    float step;
    float seconds;
    int framesBefore;  // frames run before subscribing
    bool inUpdate;     // subscribe in an every-frame step of the next frame instead of between frames
    int64_t tickFrame; // the one frame that ticks
};

constexpr TickCase TickCases[] = {
    {0.1f, 0.2f, 1, false, 3},      {0.1f, 0.2f, 0, true, 3},  {1.0f / 60, 1.0f, 0, false, 60},
    {1.0f / 60, 1.0f, 0, true, 61}, {0.1f, 0.0f, 2, false, 3}, {0.1f, 0.0f, 2, true, 4},
    {0.1f, 5.0f, 0, false, 50},     {0.1f, 0.3f, 4, false, 7}, {0.1f, 0.25f, 0, false, 3},
    {0.1f, -2.0f, 0, false, 1},
};

TEST(TimerTest, AOneShotTimerTicksOnceInTheFirstLaterFrameWhoseClockHasReachedItsTime) {
    for (const auto& c : TickCases) {
        SCOPED_TRACE(testing::Message()
                     << "step " << c.step << ", " << c.seconds << " s after " << c.framesBefore << " frames"
                     << (c.inUpdate ? " in an every-frame step" : ""));
        World world;
        GameObject& owner = world.CreateObject("Owner");
        std::vector<int64_t> ticks;
        for (int i = 0; i < c.framesBefore; ++i)
            world.Tick(c.step);
        Disposable subscription;
        if (c.inUpdate) {
            auto& subscriber = world.CreateObject("S").AddComponent<SubscribeInUpdate>();
            subscriber.frame = c.framesBefore + 1;
            subscriber.seconds = c.seconds;
            subscriber.ticks = &ticks;
        } else {
            subscription =
                Timer(world, c.seconds).Subscribe(owner, [&] { ticks.push_back(world.Time().frameCount); });
        }
        for (int i = 0; i < 400; ++i)
            world.Tick(c.step);
        EXPECT_EQ(ticks, std::vector<int64_t>{c.tickFrame});
        EXPECT_EQ(world.Service<TimerService>().PendingCount(), 0u);
    }
}

TEST(TimerTest, AnIntervalTicksEveryPeriodWithCountedTicksAndItsFirstTickIsTheTimersTick) {
    World world;
    GameObject& owner = world.CreateObject("Owner");
    std::vector<std::pair<int64_t, int64_t>> interval, first, timer;
    Disposable every = Interval(world, 0.2f).Subscribe(owner, [&](int64_t n) {
        interval.emplace_back(world.Time().frameCount, n);
    });
    Disposable once = Interval(world, 0.2f).First().Subscribe(owner, [&](int64_t n) {
        first.emplace_back(world.Time().frameCount, n);
    });
    Disposable single = Timer(world, 0.2f).Subscribe(owner, [&](int64_t n) {
        timer.emplace_back(world.Time().frameCount, n);
    });
    for (int i = 0; i < 7; ++i)
        world.Tick(0.1f);
    using P = std::pair<int64_t, int64_t>;
    EXPECT_EQ(interval, (std::vector<P>{{2, 0}, {4, 1}, {6, 2}}));
    EXPECT_EQ(first, (std::vector<P>{{2, 0}}));
    EXPECT_EQ(timer, first);
    EXPECT_FALSE(every.IsDisposed());
    EXPECT_TRUE(once.IsDisposed()) << "a one-shot subscription is over once it ticked";
    every.Dispose();
    world.Tick(0.2f);
    EXPECT_EQ(interval.size(), 3u);
}

TEST(TimerTest, ADisposedTimerNeverTicks) {
    enum class When { BeforeAnyFrame, OneFrameBeforeItsTick, ByAnEarlierSubscriberInItsTickFrame };
    for (When when :
         {When::BeforeAnyFrame, When::OneFrameBeforeItsTick, When::ByAnEarlierSubscriberInItsTickFrame}) {
        SCOPED_TRACE(static_cast<int>(when));
        World world;
        GameObject& owner = world.CreateObject("Owner");
        int ticks = 0;
        Disposable victim;
        Disposable earlier = Timer(world, 0.3f).Subscribe(owner, [&] {
            if (when == When::ByAnEarlierSubscriberInItsTickFrame)
                victim.Dispose();
        });
        victim = Timer(world, 0.3f).Subscribe(owner, [&] { ++ticks; });
        if (when == When::BeforeAnyFrame)
            victim.Dispose();
        world.Tick(0.1f);
        world.Tick(0.1f);
        if (when == When::OneFrameBeforeItsTick)
            victim.Dispose();
        for (int i = 0; i < 10; ++i)
            world.Tick(0.1f);
        EXPECT_EQ(ticks, 0);
        EXPECT_TRUE(victim.IsDisposed());
        EXPECT_TRUE(earlier.IsDisposed());
    }
}

TEST(TimerTest, ACallbackMayDisposeItsOwnSubscription) {
    World world;
    GameObject& owner = world.CreateObject("Owner");
    std::vector<int64_t> ticks;
    Disposable self;
    self = Interval(world, 0.1f).Subscribe(owner, [&](int64_t n) {
        if (n == 1)
            self.Dispose();
        ticks.push_back(n); // the callback still runs after disposing itself
    });
    for (int i = 0; i < 6; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1}));
}

TEST(TimerTest, AnOwnedSubscriptionEndsSilentlyWithItsOwner) {
    World world;
    CaptureLog log;
    GameObject& door = world.CreateObject("Door");
    int ticks = 0;
    Timer(world, 0.2f).Subscribe(door, [&] { ++ticks; });
    Disposable kept = Timer(world, 0.2f).Subscribe(door, [&] { ++ticks; });
    world.Tick(0.1f);
    world.DestroyNow(door);
    EXPECT_EQ(world.Service<TimerService>().PendingCount(), 0u);
    for (int i = 0; i < 5; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(kept.IsDisposed());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TimerTest, ScaledTimersWaitWhileTheGameIsPausedAndUnscaledOnesDoNot) {
    World world;
    GameObject& owner = world.CreateObject("Owner");
    world.SetTimeScale(0);
    std::vector<int64_t> scaled, unscaled;
    Disposable a = Timer(world, 0.2f).Subscribe(owner, [&] { scaled.push_back(world.Time().frameCount); });
    Disposable b = Timer(world, 0.2f, TimerClock::Unscaled).Subscribe(owner, [&] {
        unscaled.push_back(world.Time().frameCount);
    });
    for (int i = 0; i < 5; ++i)
        world.Tick(0.1f);
    world.SetTimeScale(1);
    for (int i = 0; i < 5; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(unscaled, std::vector<int64_t>{2});
    EXPECT_EQ(scaled, std::vector<int64_t>{7});
}

TEST(TimerTest, AFailingSubscriberIsLoggedAndUnsubscribedAndTheOthersGoOn) {
    World world;
    GameObject& owner = world.CreateObject("Owner");
    CaptureLog log;
    int failures = 0, healthy = 0;
    Disposable failing = Interval(world, 0.1f).Subscribe(owner, [&] {
        ++failures;
        throw std::runtime_error("tick went wrong");
    });
    Disposable other = Interval(world, 0.1f).Subscribe(owner, [&] { ++healthy; });
    EXPECT_NO_THROW(for (int i = 0; i < 4; ++i) world.Tick(0.1f));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(healthy, 4);
    EXPECT_TRUE(failing.IsDisposed());
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("tick went wrong"), std::string::npos);
}

TEST(TimerTest, ASubscriptionMadeByATickWaitsForALaterFrame) {
    World world;
    GameObject& owner = world.CreateObject("Owner");
    std::vector<int64_t> ticks;
    Disposable inner;
    Disposable outer = Timer(world, 0.1f).Subscribe(owner, [&] {
        inner = Timer(world, 0).Subscribe(owner, [&] { ticks.push_back(world.Time().frameCount); });
    });
    for (int i = 0; i < 4; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(ticks, std::vector<int64_t>{2});
}

TEST(TimerTest, PendingTimersEndWithTheirWorld) {
    int ticks = 0;
    Disposable subscription;
    {
        World world;
        GameObject& owner = world.CreateObject("Owner");
        subscription = Timer(world, 1).Subscribe(owner, [&] { ++ticks; });
        EXPECT_FALSE(subscription.IsDisposed());
    }
    EXPECT_TRUE(subscription.IsDisposed());
    subscription.Dispose();
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Disposable().IsDisposed()) << "an empty handle holds nothing";
}

} // namespace
