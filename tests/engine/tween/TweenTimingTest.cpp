#include "TweenTestSupport.hpp"
#include "engine/core/Component.hpp"
#include "engine/tween/Tweens.hpp"

#include <optional>

using namespace Engine;
using namespace TweenTests;

namespace {

struct EndCase {
    float step;
    float duration;
    float delay;
    int64_t endFrame; // first frame whose advanced time reaches delay + duration
};

constexpr EndCase EndCases[] = {
    {1.0f / 60, 1.0f, 0, 60},    {0.1f, 0.3f, 0, 3},    {0.1f, 0.25f, 0, 3},
    {0.1f, 0.6f, 1.0f, 16},      {0.1f, 0, 0, 1},       {1.0f / 60, 0.1f, 0, 6},
    {1.0f / 60, 0.5f, 0.5f, 60}, {0.02f, 2.0f, 0, 100}, {0.1f, -1.0f, 0, 1},
};

TEST(TweenTimingTest, ATweenEndsOnTheFirstFrameItsTimeIsUpWithExactlyTheEndValueAndCompletesOnce) {
    for (const auto& c : EndCases) {
        SCOPED_TRACE(testing::Message()
                     << "step " << c.step << ", duration " << c.duration << ", delay " << c.delay);
        World world;
        float value = 0;
        int completions = 0;
        int64_t completedAt = 0;
        Tween tween =
            Tweens::To(
                OwnerIn(world), [&] { return value; }, [&](float v) { value = v; }, 0.7f, c.duration)
                .SetDelay(c.delay)
                .SetEase(Ease::Linear)
                .OnComplete([&] {
                    ++completions;
                    completedAt = world.Time().frameCount;
                });
        for (int64_t frame = 1; frame < c.endFrame; ++frame) {
            world.Tick(c.step);
            ASSERT_EQ(completions, 0) << "frame " << frame;
            ASSERT_LT(value, 0.7f) << "frame " << frame;
            ASSERT_TRUE(tween.IsActive());
        }
        world.Tick(c.step);
        EXPECT_EQ(value, 0.7f) << "exactly the end value";
        EXPECT_EQ(completedAt, c.endFrame);
        EXPECT_FALSE(tween.IsActive());
        for (int i = 0; i < 30; ++i)
            world.Tick(c.step);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, 0.7f);
        EXPECT_EQ(world.Service<TweenService>().ActiveCount(), 0u);
    }
}

struct DefaultEaseCase {
    std::optional<Ease> setting;
    float fractionAtHalf;
};

TEST(TweenTimingTest, TweensWithoutAnEaseUseTheDefaultSettingWhichIsOutQuadUnlessChanged) {
    constexpr DefaultEaseCase cases[] = {
        {std::nullopt, 0.75f}, {Ease::Linear, 0.5f}, {Ease::InCubic, 0.125f}, {Ease::OutQuad, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? static_cast<int>(*c.setting) : -1);
        World world;
        float before = 0, after = 0;
        Tweens::To(
            OwnerIn(world), [&] { return before; }, [&](float v) { before = v; }, 10, 1);
        if (c.setting)
            world.Service<TweenService>().SetDefaultEase(*c.setting);
        Tweens::To(
            OwnerIn(world), [&] { return after; }, [&](float v) { after = v; }, 10, 1);
        for (int i = 0; i < 5; ++i)
            world.Tick(0.1f);
        EXPECT_NEAR(after, 10 * c.fractionAtHalf, 1e-4f);
        EXPECT_NEAR(before, 7.5f, 1e-4f) << "a tween keeps the default of the moment it was made";
    }
}

/// Starts a 0.3 s linear move of its own object in a chosen step of a chosen frame.
struct MoveStarter : Component {
    enum class In { Update, LateUpdate };
    In in = In::Update;
    int64_t frame = 1;
    std::vector<float> xs;

    void OnUpdate() override { Maybe(In::Update); }
    void OnLateUpdate() override {
        Maybe(In::LateUpdate);
        xs.push_back(Owner().transform.LocalPosition().x);
    }
    void Maybe(In step) {
        if (step == in && GetWorld().Time().frameCount == frame)
            Tweens::LocalPosition(Owner().transform, {3, 0, 0}, 0.3f).SetEase(Ease::Linear);
    }
};

TEST(TweenTimingTest, ATweenMadeInAnEveryFrameStepMovesInThatFrameAndOneMadeLaterStartsWithTheNext) {
    struct Case {
        MoveStarter::In in;
        std::vector<float> xs; // x at the late step of frames 1 to 5
    };
    const Case cases[] = {
        {MoveStarter::In::Update, {0, 1, 2, 3, 3}},
        {MoveStarter::In::LateUpdate, {0, 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        World world;
        auto& starter = world.CreateObject("Mover").AddComponent<MoveStarter>();
        starter.in = c.in;
        starter.frame = 2;
        for (int i = 0; i < 5; ++i)
            world.Tick(0.1f);
        ASSERT_EQ(starter.xs.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(starter.xs[i], c.xs[i], 1e-5f)
                << "frame " << i + 1 << ", case " << static_cast<int>(c.in);
        EXPECT_EQ(starter.xs[4], 3.0f);
    }
}

/// Restarts a short move towards a fixed point every frame, killing the previous one where it is.
struct Trailer : Component {
    Tween tweener;
    int completions = 0;
    void OnUpdate() override {
        tweener.Kill();
        tweener = Tweens::LocalPosition(Owner().transform, {10, 0, 0}, 0.1f)
                      .SetEase(Ease::OutQuad)
                      .OnComplete([this] { ++completions; });
    }
};

TEST(TweenTimingTest, AMoveRestartedEveryFrameTrailsItsTargetWithoutEverArriving) {
    World world;
    auto& trailer = world.CreateObject("Bar").AddComponent<Trailer>();
    // Each frame covers OutQuad(1/6) = 11/36 of the remaining way.
    float remaining = 10;
    for (int frame = 1; frame <= 12; ++frame) {
        world.Tick(1.0f / 60);
        remaining *= 25.0f / 36;
        EXPECT_NEAR(trailer.Owner().transform.LocalPosition().x, 10 - remaining, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(trailer.completions, 0);
    EXPECT_EQ(world.Service<TweenService>().ActiveCount(), 1u) << "killed tweens are gone";
}

TEST(TweenTimingTest, ADelayedScalePopChainedByItsCompletionFollowsTheFramesOfAFixedStep) {
    World world;
    Transform& text = world.CreateObject("Ready").transform;
    text.SetLocalScale({0, 0, 0});
    bool shrunk = false;
    Tweens::LocalScale(text, 1.5f, 0.6f).SetDelay(1).SetEase(Ease::OutQuad).OnComplete([&] {
        Tweens::LocalScale(text, 0.0f, 0.6f).SetEase(Ease::InQuad).OnComplete([&] { shrunk = true; });
    });
    struct Expect {
        int64_t frame;
        float scale;
    };
    // Grows over frames 11-16 (after the 1 s delay); the chained shrink, made during frame 16's step,
    // runs over frames 17-22.
    constexpr Expect expected[] = {{10, 0},    {13, 1.125f}, {15, 1.5f * 35 / 36},
                                   {16, 1.5f}, {19, 1.125f}, {21, 1.5f * (1 - 25.0f / 36)},
                                   {22, 0}};
    for (const auto& e : expected) {
        while (world.Time().frameCount < e.frame)
            world.Tick(0.1f);
        EXPECT_NEAR(text.LocalScale().x, e.scale, 1e-5f) << "frame " << e.frame;
        EXPECT_EQ(text.LocalScale().y, text.LocalScale().x);
        EXPECT_EQ(shrunk, e.frame == 22) << "frame " << e.frame;
    }
    EXPECT_EQ(text.LocalScale(), (Vector3{0, 0, 0}));
}

TEST(TweenTimingTest, TheStartValueIsReadWhenTheDelayIsOver) {
    World world;
    float value = 0;
    Tweens::To(
        OwnerIn(world), [&] { return value; }, [&](float v) { value = v; }, 10, 1)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    world.Tick(0.1f);
    world.Tick(0.1f);
    value = 5; // changed by someone else during the delay
    for (int i = 0; i < 8; ++i)
        world.Tick(0.1f);
    EXPECT_NEAR(value, 7.5f, 1e-4f) << "half way from 5, not from 0";
}

TEST(TweenTimingTest, GameTimeTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    struct Case {
        float timeScale;
        TweenClock clock;
        float after5Frames;
    };
    constexpr Case cases[] = {{0, TweenClock::Scaled, 0},
                              {0, TweenClock::Unscaled, 5},
                              {0.5f, TweenClock::Scaled, 2.5f},
                              {0.5f, TweenClock::Unscaled, 5},
                              {1, TweenClock::Scaled, 5}};
    for (const auto& c : cases) {
        World world;
        world.SetTimeScale(c.timeScale);
        float value = 0;
        Tweens::To(
            OwnerIn(world), [&] { return value; }, [&](float v) { value = v; }, 10, 1)
            .SetEase(Ease::Linear)
            .SetClock(c.clock);
        for (int i = 0; i < 5; ++i)
            world.Tick(0.1f);
        EXPECT_NEAR(value, c.after5Frames, 1e-4f)
            << "time scale " << c.timeScale << ", clock " << static_cast<int>(c.clock);
    }
}

TEST(TweenTimingTest, PositionTweensMoveTheWorldPositionUnderAScaledParent) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.transform.SetLocalPosition({5, 0, 0});
    parent.transform.SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateObject("Child", &parent);
    Tweens::Position(child.transform, {9, 0, 4}, 0.2f).SetEase(Ease::Linear);
    world.Tick(0.1f);
    EXPECT_NEAR(child.transform.Position().x, 7, 1e-5f);
    EXPECT_NEAR(child.transform.Position().z, 2, 1e-5f);
    EXPECT_NEAR(child.transform.LocalPosition().x, 1, 1e-5f);
    world.Tick(0.1f);
    EXPECT_NEAR(child.transform.Position().x, 9, 1e-5f);
    EXPECT_NEAR(child.transform.LocalPosition().z, 2, 1e-5f);
}

TEST(TweenTimingTest, ADriverlessTweenIsADelayedCall) {
    World world;
    int64_t calledAt = 0;
    Tweens::DelayedCall(OwnerIn(world), 0.5f).OnComplete([&] { calledAt = world.Time().frameCount; });
    for (int i = 0; i < 10; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(calledAt, 5);
}

TEST(TweenTimingTest, ARetargetedTweenMovesExactlyAsANewTweenMadeInItsPlaceWould) {
    // Two objects walk the same path: one's move is replaced by a new tween each frame, the other's is
    // retargeted; both end each frame in the same place, bit for bit.
    World world;
    GameObject& rebuilt = world.CreateObject("Rebuilt");
    GameObject& retargeted = world.CreateObject("Retargeted");
    Tween replaced, sentOn;
    for (int frame = 0; frame < 20; ++frame) {
        const Vector3 end{static_cast<float>(frame) * 0.7f, 1 - static_cast<float>(frame % 3), 0.25f};
        replaced.Kill(KillMode::Stop);
        replaced = Tweens::LocalPosition(rebuilt.transform, end, 0.1f).SetEase(Ease::OutQuad);
        if (frame == 0)
            sentOn = Tweens::LocalPosition(retargeted.transform, end, 0.1f).SetEase(Ease::OutQuad);
        else
            ASSERT_TRUE(sentOn.Retarget(end)) << "frame " << frame;
        world.Tick(1.0f / 60);
        ASSERT_EQ(retargeted.transform.LocalPosition(), rebuilt.transform.LocalPosition())
            << "frame " << frame;
    }
    EXPECT_EQ(world.Service<TweenService>().ActiveCount(), 2u);
}

TEST(TweenTimingTest, OnlyARunningTweenOfAPositionCanBeRetargeted) {
    World world;
    GameObject& object = world.CreateObject("Object");
    Tween move = Tweens::LocalPosition(object.transform, {1, 0, 0}, 0.05f);
    for (int i = 0; i < 5; ++i)
        world.Tick(1.0f / 60);
    EXPECT_FALSE(move.Retarget({2, 0, 0})) << "finished";
    EXPECT_EQ(object.transform.LocalPosition(), (Vector3{1, 0, 0}));
    float value = 0;
    Tween number = Tweens::To(
        OwnerIn(world), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(number.Retarget({2, 0, 0})) << "moves a float";
    EXPECT_FALSE(Tween().Retarget({2, 0, 0}));
}

} // namespace
