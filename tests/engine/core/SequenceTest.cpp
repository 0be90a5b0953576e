#include "Recorder.hpp"
#include "engine/core/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;

namespace {

constexpr float Step = 1.0f / 60;

/// Raises its flag in its every-frame step at a chosen frame.
struct FlagAtFrame : Component {
    int64_t frame = 0;
    bool flag = false;
    void OnUpdate() override {
        if (GetWorld().Time().frameCount == frame)
            flag = true;
    }
};

struct Stepper : Component {
    std::vector<std::pair<std::string, int64_t>> resumed;
    FlagAtFrame* flagSource = nullptr;
    SequenceHandle handle;

    void OnStart() override { handle = StartSequence(Run()); }
    Sequence Run() {
        Mark("start");
        co_await Wait::Seconds(1);
        Mark("after 1 s");
        co_await Wait::Frame();
        Mark("after a frame");
        co_await Wait::Until([this] { return flagSource->flag; });
        Mark("after the flag");
        co_await Wait::Seconds(1000);
        Mark("never");
    }
    void Mark(const std::string& what) { resumed.emplace_back(what, GetWorld().Time().frameCount); }
};

class SequenceTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Tick(Step);
    }
    World world;
};

TEST_F(SequenceTest, WaitsResumeAtTheFramesOfAFixedStep) {
    GameObject& object = world.CreateObject("S");
    auto& flag = object.AddComponent<FlagAtFrame>();
    flag.frame = 100;
    auto& stepper = object.AddComponent<Stepper>();
    stepper.flagSource = &flag;
    Run(120);
    using P = std::pair<std::string, int64_t>;
    EXPECT_EQ(
        stepper.resumed,
        (std::vector<P>{{"start", 1}, {"after 1 s", 61}, {"after a frame", 62}, {"after the flag", 100}}));
    EXPECT_TRUE(world.Sequences().IsRunning(stepper.handle));
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsTheSequenceButDisablingTheComponentDoesNot) {
    GameObject& object = world.CreateObject("S");
    auto& flag = object.AddComponent<FlagAtFrame>();
    flag.frame = 1000;
    auto& stepper = object.AddComponent<Stepper>();
    stepper.flagSource = &flag;
    Run(30);
    stepper.SetEnabled(false);
    Run(40);
    EXPECT_EQ(stepper.resumed.size(), 3u) << "a disabled component's sequence goes on";
    object.SetActive(false);
    EXPECT_FALSE(world.Sequences().IsRunning(stepper.handle));
    object.SetActive(true);
    Run(100);
    EXPECT_EQ(stepper.resumed.size(), 3u);
}

TEST_F(SequenceTest, ScaledWaitsHoldWhileTimeIsPausedAndRealTimeWaitsDoNot) {
    struct Waiter : Component {
        int scaledDone = 0, realDone = 0;
        void OnStart() override {
            StartSequence(Scaled());
            StartSequence(Real());
        }
        Sequence Scaled() {
            co_await Wait::Seconds(0.5f);
            scaledDone = static_cast<int>(GetWorld().Time().frameCount);
        }
        Sequence Real() {
            co_await Wait::RealSeconds(0.5f);
            realDone = static_cast<int>(GetWorld().Time().frameCount);
        }
    };
    auto& waiter = world.CreateObject("W").AddComponent<Waiter>();
    world.Tick(Step);
    world.SetTimeScale(0);
    Run(60);
    EXPECT_EQ(waiter.scaledDone, 0);
    EXPECT_EQ(waiter.realDone, 31);
    world.SetTimeScale(1);
    Run(30);
    EXPECT_EQ(waiter.scaledDone, 91);
}

Sequence Inner(std::vector<std::string>& log, bool fail) {
    log.push_back("inner start");
    co_await Wait::Frame();
    if (fail)
        throw std::runtime_error("inner failed");
    log.push_back("inner end");
}

TEST_F(SequenceTest, NestedSequencesRunAsStepsAndAnErrorEndsOnlyThatSequence) {
    struct Outer : Component {
        std::vector<std::string> log;
        bool fail = false;
        void OnStart() override { StartSequence(Run()); }
        Sequence Run() {
            co_await Inner(log, fail);
            log.push_back("outer after inner");
        }
    };
    CaptureLog capture;
    auto& good = world.CreateObject("Good").AddComponent<Outer>();
    auto& bad = world.CreateObject("Bad").AddComponent<Outer>();
    bad.fail = true;
    Run(5);
    EXPECT_EQ(good.log, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
    EXPECT_EQ(bad.log, (std::vector<std::string>{"inner start"}));
    auto errors = capture.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Bad'"), std::string::npos);
    EXPECT_NE(errors[0].find("inner failed"), std::string::npos);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceThatStopsItselfOrDestroysItsObjectEndsAtItsNextWait) {
    struct SelfStopper : Component {
        int steps = 0;
        bool destroyOwner = false;
        SequenceHandle handle;
        void OnStart() override { handle = StartSequence(Run()); }
        Sequence Run() {
            ++steps;
            co_await Wait::Frame();
            ++steps;
            if (destroyOwner)
                GetWorld().DestroyNow(Owner());
            else
                StopSequence(handle);
            ++steps; // still runs: the stop takes effect at the next wait
            co_await Wait::Frame();
            ++steps;
        }
    };
    auto& stopper = world.CreateObject("A").AddComponent<SelfStopper>();
    auto& destroyer = world.CreateObject("B").AddComponent<SelfStopper>();
    destroyer.destroyOwner = true;
    Ref<SelfStopper> destroyerRef(destroyer);
    Run(5);
    EXPECT_EQ(stopper.steps, 3);
    EXPECT_FALSE(destroyerRef);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceThatEndsBeforeItsFirstWaitGivesAHandleThatIsNoLongerRunning) {
    struct Quick : Component {
        int ran = 0;
        Sequence Run() {
            ++ran;
            co_return;
        }
    };
    auto& quick = world.CreateObject("Q").AddComponent<Quick>();
    SequenceHandle handle = quick.StartSequence(quick.Run());
    EXPECT_EQ(quick.ran, 1);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(world.Sequences().IsRunning(handle));
    quick.StopSequence(handle);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsAClearError) {
    struct Idle : Component {};
    GameObject& object = world.CreateObject("Off");
    auto& idle = object.AddComponent<Idle>();
    object.SetActive(false);
    std::vector<std::string> log;
    EXPECT_THROW(idle.StartSequence(Inner(log, false)), InvalidOperationError);
    EXPECT_TRUE(log.empty());
}

} // namespace
