#include "TweenTestSupport.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using namespace TweenTests;

namespace {

struct Holder : Component {};

/// Destroys an object in its every-frame step at a chosen frame, before the tweens step.
struct Destroyer : Component {
    Ref<GameObject> victim;
    int64_t frame = 0;
    void OnUpdate() override {
        if (GetWorld().Time().frameCount == frame && victim)
            GetWorld().DestroyNow(*victim);
    }
};

enum class Binding { TransformTween, FloatOfAComponent };
enum class Destruction { DeferredBetweenFrames, NowBetweenFrames, NowInAnEveryFrameStep };

class TweenBindingTest : public TweenWorldTest {};

TEST_F(TweenBindingTest, ATweenWhoseObjectIsDestroyedStopsSilentlyWithoutItsCompletion) {
    for (Binding binding : {Binding::TransformTween, Binding::FloatOfAComponent})
        for (Destruction destruction : {Destruction::DeferredBetweenFrames, Destruction::NowBetweenFrames,
                                        Destruction::NowInAnEveryFrameStep}) {
            SCOPED_TRACE(testing::Message() << "binding " << static_cast<int>(binding) << ", destruction "
                                            << static_cast<int>(destruction));
            CaptureLog log;
            GameObject& target = world.CreateObject("Target");
            Holder& holder = target.AddComponent<Holder>();
            auto& destroyer = world.CreateObject("Destroyer").AddComponent<Destroyer>();
            float value = 0;
            int writesAfterDestruction = 0;
            bool destroyed = false;
            int completions = 0;
            Tween tween;
            switch (binding) {
            case Binding::TransformTween:
                tween = Tweens::LocalScale(target.transform, 5.0f, 1);
                break;
            case Binding::FloatOfAComponent:
                tween = Tweens::To(
                    holder, [&] { return value; },
                    [&](float v) {
                        value = v;
                        writesAfterDestruction += destroyed;
                    },
                    5, 1);
                break;
            }
            tween.OnComplete([&] { ++completions; });
            Run(3, 0.1f);
            ASSERT_TRUE(tween.IsActive());
            switch (destruction) {
            case Destruction::DeferredBetweenFrames:
                world.Destroy(target); // goes at the end of the next frame
                Run(1, 0.1f);
                break;
            case Destruction::NowBetweenFrames:
                world.DestroyNow(target);
                break;
            case Destruction::NowInAnEveryFrameStep:
                destroyer.victim = &target;
                destroyer.frame = Frame() + 1;
                Run(1, 0.1f);
                break;
            }
            destroyed = true;
            EXPECT_FALSE(tween.IsActive());
            Run(20, 0.1f);
            tween.Kill(KillMode::Complete);
            EXPECT_EQ(completions, 0);
            EXPECT_EQ(writesAfterDestruction, 0);
            EXPECT_EQ(Tweens().ActiveCount(), 0u);
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
            world.DestroyNow(destroyer.Owner());
        }
}

TEST_F(TweenBindingTest, AValueTweenEndsWithItsComponentWhileTheObjectLivesOn) {
    GameObject& object = world.CreateObject("Screen");
    Holder& holder = object.AddComponent<Holder>();
    float value = 0;
    int completions = 0;
    Tweens::To(
        holder, [&] { return value; }, [&](float v) { value = v; }, 2, 1)
        .OnComplete([&] { ++completions; });
    Run(5, 0.1f);
    const float reached = value;
    world.DestroyNow(holder);
    Run(10, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

} // namespace
