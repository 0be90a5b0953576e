#include "TweenTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

#include <stdexcept>

using namespace Engine;
using namespace TweenTests;

namespace {

class TweenKillTest : public TweenWorldTest {
protected:
    /// A linear 0 -> 10 tween over 1 s after a 0.2 s delay.
    Tween Start() {
        return Tweens::To(
                   OwnerIn(world), [this] { return value; }, [this](float v) { value = v; }, 10, 1)
            .SetDelay(0.2f)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
    float value = 0;
    int completions = 0;
};

TEST_F(TweenKillTest, KillingStopsWhereTheValueIsOrJumpsToTheEndAndCompletesOnce) {
    struct Case {
        KillMode mode;
        int framesBeforeKill;
        float valueAfterKill;
        int completionsAfterKill;
    };
    constexpr Case cases[] = {
        {KillMode::Stop, 7, 5, 0}, // half way
        {KillMode::Complete, 7, 10, 1},
        {KillMode::Stop, 1, 0, 0}, // during the delay
        {KillMode::Complete, 1, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " after " << c.framesBeforeKill);
        value = 0;
        completions = 0;
        Tween tween = Start();
        Run(c.framesBeforeKill, 0.1f);
        tween.Kill(c.mode);
        EXPECT_NEAR(value, c.valueAfterKill, 1e-4f);
        EXPECT_EQ(completions, c.completionsAfterKill) << "a completing kill completes at once";
        EXPECT_FALSE(tween.IsActive());
        const float frozen = value;
        Run(20, 0.1f);
        EXPECT_EQ(value, frozen) << "a killed tween never moves again";
        EXPECT_EQ(completions, c.completionsAfterKill);
        tween.Kill(KillMode::Complete);
        EXPECT_EQ(completions, c.completionsAfterKill) << "killing a dead tween does nothing";
        EXPECT_EQ(value, frozen);
    }
}

TEST_F(TweenKillTest, AFinishedTweenReadsInactiveAndKillingItDoesNotCompleteAgain) {
    Tween tween = Start();
    Run(12, 0.1f);
    ASSERT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(KillMode::Complete);
    tween.SetDelay(5).SetEase(Ease::InCubic).OnComplete([this] { completions += 100; });
    Run(5, 0.1f);
    EXPECT_EQ(completions, 1);
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(KillMode::Complete); // does nothing
}

TEST_F(TweenKillTest, KillingTheTweensOfAnObjectLeavesTheOthersRunning) {
    for (KillMode mode : {KillMode::Stop, KillMode::Complete}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameObject& a = world.CreateObject("A");
        GameObject& b = world.CreateObject("B");
        int completedA = 0, completedB = 0;
        Tweens::LocalScale(a.transform, 3.0f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
        Tweens::LocalPosition(a.transform, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
            ++completedA;
        });
        Tweens::LocalPosition(b.transform, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
            ++completedB;
        });
        Run(5, 0.1f);
        EXPECT_TRUE(Tweens().IsTweening(a));
        EXPECT_EQ(Tweens().KillTweensOf(a, mode), 2u);
        EXPECT_FALSE(Tweens().IsTweening(a));
        EXPECT_TRUE(Tweens().IsTweening(b));
        const bool complete = mode == KillMode::Complete;
        EXPECT_NEAR(a.transform.LocalScale().x, complete ? 3 : 2, 1e-5f);
        EXPECT_NEAR(a.transform.LocalPosition().x, complete ? 4 : 2, 1e-5f);
        EXPECT_EQ(completedA, complete ? 2 : 0);
        Run(5, 0.1f);
        EXPECT_EQ(b.transform.LocalPosition().x, 4.0f);
        EXPECT_EQ(completedB, 1);
        EXPECT_NEAR(a.transform.LocalPosition().x, complete ? 4 : 2, 1e-5f);
        EXPECT_EQ(Tweens().KillTweensOf(a, mode), 0u);
        world.DestroyNow(a);
        world.DestroyNow(b);
    }
}

TEST_F(TweenKillTest, KillAllEndsEveryTween) {
    float other = 0;
    Start();
    Tweens::To(
        OwnerIn(world), [&] { return other; }, [&](float v) { other = v; }, 1, 1)
        .OnComplete([&] { other = -1; });
    Run(3, 0.1f);
    EXPECT_EQ(Tweens().ActiveCount(), 2u);
    EXPECT_EQ(Tweens().KillAll(KillMode::Complete), 2u);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other, -1.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, ASetterOrCompletionMayKillItsOwnTweenOrAnother) {
    Tween self;
    int writes = 0;
    float a = 0;
    self = Tweens::To(
        OwnerIn(world), [&] { return a; },
        [&](float v) {
            a = v;
            if (++writes == 2)
                self.Kill(KillMode::Complete); // from inside its own driver
        },
        10, 1);
    float b = 0;
    Tween later = Tweens::To(
        OwnerIn(world), [&] { return b; }, [&](float v) { b = v; }, 10, 0.5f);
    Tweens::DelayedCall(OwnerIn(world), 0.3f).OnComplete([&] { later.Kill(); });
    Run(3, 0.1f);
    EXPECT_EQ(a, 10.0f) << "the completing kill wrote the end value";
    EXPECT_EQ(writes, 3) << "two eased writes and the end value";
    const float bAtKill = b;
    EXPECT_GT(bAtKill, 0.0f);
    Run(5, 0.1f);
    EXPECT_EQ(b, bAtKill);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, AFailingCompletionIsLoggedAndTheFrameGoesOn) {
    CaptureLog log;
    Tweens::DelayedCall(OwnerIn(world), 0.1f).OnComplete([] { throw std::runtime_error("broken callback"); });
    Tween healthy = Start();
    EXPECT_NO_THROW(Run(15, 0.1f));
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken callback"), std::string::npos);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 10.0f);
}

TEST(TweenHandleTest, AHandleReadsDeadOnceItsWorldIsGone) {
    Tween tween;
    int completions = 0;
    float value = 0;
    {
        World world;
        tween = Tweens::To(
                    OwnerIn(world), [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                    .OnComplete([&] { ++completions; });
        world.Tick(0.1f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(KillMode::Complete);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(value, 1.0f);
}

} // namespace
