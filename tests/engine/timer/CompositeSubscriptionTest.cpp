#include "engine/timer/CompositeSubscription.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/TimerObservable.hpp"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

namespace {

class CompositeSubscriptionTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Tick(0.1f);
    }
    World world;
    GameObject& owner = world.CreateObject("Owner");
    int ticks = 0;
};

TEST_F(CompositeSubscriptionTest, ClearingCancelsEveryPendingTimerAndTheCompositeStaysUsable) {
    CompositeSubscription disposable;
    Timer(world, 0.5f).Subscribe(owner, [this] { ++ticks; }).AddTo(disposable);
    disposable.Add(Interval(world, 0.2f).Subscribe(owner, [this] { ++ticks; }));
    EXPECT_EQ(disposable.Count(), 2u);
    Run(3); // the interval ticked once
    EXPECT_EQ(ticks, 1);
    disposable.Clear();
    EXPECT_EQ(disposable.Count(), 0u);
    Run(10);
    EXPECT_EQ(ticks, 1) << "nothing cleared ticks";
    Timer(world, 0.2f).Subscribe(owner, [this] { ticks += 10; }).AddTo(disposable);
    Run(2);
    EXPECT_EQ(ticks, 11) << "added after the clear, it ticks";
    EXPECT_EQ(disposable.Count(), 0u) << "a ticked one-shot timer is over";
}

TEST_F(CompositeSubscriptionTest, ARestartedStepCancelsThePendingTimerOfTheStepBefore) {
    // A tutorial-like flow: every step clears the composite first, and one step leaves a timer pending.
    CompositeSubscription disposable;
    std::vector<std::string> shown;
    auto step = [&](const std::string& name, bool withTimer) {
        disposable.Clear();
        shown.push_back(name);
        if (withTimer)
            disposable.Add(
                Timer(world, 5).Subscribe(owner, [&shown, name] { shown.push_back("after " + name); }));
    };
    step("eight", true);
    Run(30);
    step("nine", false);
    Run(60);
    step("eight again", true);
    Run(50);
    EXPECT_EQ(shown, (std::vector<std::string>{"eight", "nine", "eight again", "after eight again"}));
}

TEST_F(CompositeSubscriptionTest, ADisposedCompositeCancelsWhatItHeldAndWhatIsAddedLater) {
    CompositeSubscription disposable;
    Disposable held = Timer(world, 0.2f).Subscribe(owner, [this] { ++ticks; });
    disposable.Add(held);
    disposable.Dispose();
    EXPECT_TRUE(disposable.IsDisposed());
    EXPECT_TRUE(held.IsDisposed());
    Disposable late = Timer(world, 0.2f).Subscribe(owner, [this] { ++ticks; });
    disposable.Add(late);
    EXPECT_TRUE(late.IsDisposed());
    Run(5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(CompositeSubscriptionTest, ACompositeCancelsWhatItHoldsWhenItGoesOrIsReplaced) {
    Disposable held = Timer(world, 0.2f).Subscribe(owner, [this] { ++ticks; });
    auto source = std::make_unique<CompositeSubscription>();
    source->Add(held);
    {
        CompositeSubscription moved = std::move(*source);
        source.reset();
        EXPECT_FALSE(held.IsDisposed()) << "the moved-from composite held nothing any more";
    }
    EXPECT_TRUE(held.IsDisposed()) << "going, the composite cancelled what it held";
    Disposable replaced = Timer(world, 0.2f).Subscribe(owner, [this] { ++ticks; });
    CompositeSubscription composite;
    composite.Add(replaced);
    composite = CompositeSubscription();
    EXPECT_TRUE(replaced.IsDisposed());
    Run(5);
    EXPECT_EQ(ticks, 0);
}

} // namespace
