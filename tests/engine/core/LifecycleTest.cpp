#include "Recorder.hpp"
#include "engine/core/Guard.hpp"
#include "engine/core/Log.hpp"
#include "engine/timer/TimerObservable.hpp"
#include "engine/tween/TweenService.hpp"
#include "engine/tween/Tweens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Journal().clear();
        world.SetContentRoot(content.root);
    }
    /// Labelled before it is added, as its creation step runs inside `AddComponent`.
    Recorder& AddRecorder(GameObject& object, const std::string& label, bool updates = false) {
        auto r = std::make_unique<Recorder>();
        r->label = label;
        r->recordUpdates = updates;
        return static_cast<Recorder&>(object.AddComponent(std::move(r)));
    }
    TempContent content;
    World world;
    const float step = 1.0f / 60;
};

TEST_F(LifecycleTest, ActiveObjectsLoadedWithASceneRunCreationAndEnableAtLoadThenStartBeforeFirstUpdate) {
    content.Write("scenes/Arena.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Tests.Recorder", "label": "A1"}, {"type": "Tests.Recorder", "label": "A2"}],
         "children": [{"name": "B", "components": [{"type": "Tests.Recorder", "label": "B"}]}]}]})");
    world.LoadScene("Arena");
    EXPECT_THAT(Journal(), ElementsAre("A1.OnCreate", "A1.OnEnable", "A2.OnCreate", "A2.OnEnable",
                                       "B.OnCreate", "B.OnEnable"));
    Journal().clear();
    world.Tick(step);
    world.Tick(step);
    EXPECT_THAT(Journal(),
                ElementsAre("A1.OnStart", "A2.OnStart", "B.OnStart", "A1.OnUpdate@1", "A2.OnUpdate@1",
                            "B.OnUpdate@1", "A1.OnUpdate@2", "A2.OnUpdate@2", "B.OnUpdate@2"));
}

TEST_F(LifecycleTest, AnObjectLoadedInactiveRunsItsCreationStepOnlyWhenFirstActivated) {
    content.Write("scenes/Arena.json", R"({"objects": [
        {"name": "Sleeper", "active": false, "components": [{"type": "Tests.Recorder", "label": "S"}]}]})");
    world.LoadScene("Arena");
    world.Tick(step);
    EXPECT_TRUE(Journal().empty());

    GameObject* sleeper = world.ActiveScene().FindRoot("Sleeper");
    sleeper->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("S.OnCreate", "S.OnEnable"));
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    world.Tick(step);
    EXPECT_THAT(Journal(), ElementsAre("S.OnCreate", "S.OnEnable", "S.OnDisable", "S.OnEnable", "S.OnStart",
                                       "S.OnUpdate@2"));
}

TEST_F(LifecycleTest, AComponentAddedAtRunTimeRunsCreationAndEnableAtOnceAndStartsNextFrame) {
    GameObject& object = world.CreateObject("Host");
    world.Tick(step);
    AddRecorder(object, "R", true);
    EXPECT_THAT(Journal(), ElementsAre("R.OnCreate", "R.OnEnable"));
    world.Tick(step);
    EXPECT_THAT(Journal(), ElementsAre("R.OnCreate", "R.OnEnable", "R.OnStart", "R.OnUpdate@2"));
}

TEST_F(LifecycleTest, ADisabledComponentIsCreatedButNeitherEnabledNorStartedNorUpdated) {
    GameObject& object = world.CreateObject("Host");
    object.SetActive(false);
    Recorder& r = AddRecorder(object, "R", true);
    r.SetEnabled(false);
    object.SetActive(true);
    world.Tick(step);
    EXPECT_THAT(Journal(), ElementsAre("R.OnCreate"));
    r.SetEnabled(true);
    world.Tick(step);
    EXPECT_THAT(Journal(), ElementsAre("R.OnCreate", "R.OnEnable", "R.OnStart", "R.OnUpdate@2"));
}

TEST_F(LifecycleTest, ATemplateCopiedUnderAParentIsNamedWithTheSuffixAndItsReferencesPointIntoTheCopy) {
    GameObject& original = world.Templates().Create("Turret");
    Recorder& top = AddRecorder(original, "T");
    top.numbers = {1, 2, 3};
    AddRecorder(world.CreateObject("Barrel", &original), "B");
    GameObject& parent = world.CreateObject("Parent");
    parent.transform.SetPosition({10, 0, 0});
    world.Tick(step);
    EXPECT_TRUE(Journal().empty()) << "templates never run steps";

    GameObject& copy = world.Instantiate(original, {.parent = &parent, .position = Vector3{12, 0, 1}});
    EXPECT_EQ(copy.name, "Turret(Clone)");
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.transform.LocalPosition(), (Vector3{2, 0, 1}));
    auto* copied = copy.GetComponent<Recorder>();
    ASSERT_NE(copied, &top);
    EXPECT_EQ(copied->label, "T");
    EXPECT_EQ(copied->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.Child(0).name, "Barrel");
    EXPECT_EQ(copy.Child(0).GetScene(), &world.ActiveScene());
    EXPECT_THAT(Journal(), ElementsAre("T.OnCreate", "T.OnEnable", "B.OnCreate", "B.OnEnable"));
    world.Tick(step);
    EXPECT_THAT(Journal(), ElementsAre("T.OnCreate", "T.OnEnable", "B.OnCreate", "B.OnEnable", "T.OnStart",
                                       "B.OnStart", "T.OnUpdate@2", "B.OnUpdate@2"))
        << "the copies' own update flag is run-time state, so it is not copied";
}

TEST_F(LifecycleTest, ReferencesInsideACopiedTreeFollowTheCopyAndOutsideOnesStay) {
    content.Write("templates/Pair.json", R"({"name": "Pair", "id": "root",
        "components": [{"type": "Tests.Recorder", "label": "outer", "partner": {"ref": "inner"}}],
        "children": [{"name": "Inner", "id": "inner"}]})");
    GameObject* original = world.Templates().Get("Pair");
    ASSERT_NE(original, nullptr);
    GameObject& outsider = world.CreateObject("Outsider");
    original->GetComponent<Recorder>()->numbers = {7};

    GameObject& copy = world.Instantiate(*original);
    auto* r = copy.GetComponent<Recorder>();
    EXPECT_EQ(r->partner.Get(), &copy.Child(0));

    r->partner = &outsider;
    GameObject& second = world.Instantiate(copy);
    EXPECT_EQ(second.GetComponent<Recorder>()->partner.Get(), &outsider);
    EXPECT_EQ(second.name, "Pair(Clone)(Clone)");
}

TEST_F(LifecycleTest, DestroyNowEmptiesHandlesAtOnceAndDeferredDestroyAtTheEndOfTheFrame) {
    GameObject& a = world.CreateObject("A");
    AddRecorder(a, "A");
    GameObject& b = world.CreateObject("B");
    AddRecorder(b, "B");
    GameObject& child = world.CreateObject("BChild", &b);
    AddRecorder(child, "C");
    Ref<GameObject> refA(a), refB(b), refChild(child);
    Ref<Recorder> refChildRecorder(child.GetComponent<Recorder>());
    world.Tick(step);
    Journal().clear();

    world.DestroyNow(a);
    EXPECT_FALSE(refA);
    EXPECT_THAT(Journal(), ElementsAre("A.OnDisable", "A.OnDestroy"));

    struct Destroyer : Component {
        Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void OnUpdate() override {
            if (victim) {
                GetWorld().Destroy(*victim);
                sawVictimAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    auto& destroyer = world.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.victim = refB;
    Journal().clear();
    world.Tick(step); // destroyer starts and destroys in the same frame
    EXPECT_TRUE(destroyer.sawVictimAfterDestroy)
        << "a deferred destroy keeps the object until the frame ends";
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refChildRecorder);
    EXPECT_THAT(Journal(), ElementsAre("B.OnDisable", "B.OnDestroy", "C.OnDisable", "C.OnDestroy"));
    EXPECT_THROW(static_cast<void>(refB->name), EmptyReferenceError);
}

TEST_F(LifecycleTest, AnObjectDestroyedNowFromItsOwnCreationStepLeavesItsCodeRunningSafely) {
    struct SelfDestroyer : Component {
        std::string after;
        void OnCreate() override {
            GetWorld().DestroyNow(Owner());
            after = "still here"; // writes to this component after the destroy: must be safe memory
            Journal().push_back(after);
        }
    };
    Journal().clear();
    GameObject& object = world.CreateObject("Doomed");
    Ref<GameObject> ref(object);
    object.AddComponent<SelfDestroyer>();
    EXPECT_FALSE(ref);
    EXPECT_THAT(Journal(), ElementsAre("still here"));
}

TEST_F(LifecycleTest, AnErrorInAStepIsLoggedWithTypeAndObjectAndTheFrameGoesOn) {
    struct Faulty : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    CaptureLog log;
    world.CreateObject("Broken").AddComponent<Faulty>();
    AddRecorder(world.CreateObject("Fine"), "F", true);
    world.Tick(step);
    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnUpdate"), std::string::npos);
    EXPECT_NE(errors[0].find("Faulty"), std::string::npos);
    EXPECT_NE(errors[0].find("'Broken'"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_THAT(Journal(), ElementsAre("F.OnCreate", "F.OnEnable", "F.OnStart", "F.OnUpdate@1"));
}

TEST_F(LifecycleTest, AFailingFrameServiceIsLoggedAndTheFrameGoesOn) {
    struct Broken : FrameSystem {
        void Step(const TimeState&) override { throw std::runtime_error("service broke"); }
    } broken;
    world.AddSystem(FramePhase::BeforeUpdate, broken);
    AddRecorder(world.CreateObject("Fine"), "F", true);
    CaptureLog log;
    world.Tick(step);
    world.RemoveSystem(broken);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"A frame service failed: service broke"});
    EXPECT_THAT(Journal(), ElementsAre("F.OnCreate", "F.OnEnable", "F.OnStart", "F.OnUpdate@1"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent);
    AddRecorder(child, "C");
    GameObject& sleeping = world.CreateObject("S", &parent);
    sleeping.SetActive(false);
    AddRecorder(sleeping, "S");
    Journal().clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("C.OnDisable", "C.OnEnable"));
}

TEST_F(LifecycleTest, AppPauseReachesActiveComponents) {
    struct PauseListener : Component {
        std::vector<bool> seen;
        void OnAppPause(bool paused) override { seen.push_back(paused); }
    };
    auto& listener = world.CreateObject("L").AddComponent<PauseListener>();
    world.NotifyAppPause(true);
    world.NotifyAppPause(false);
    EXPECT_EQ(listener.seen, (std::vector<bool>{true, false}));
}

/// Starts one of everything code can start, each noting in `heard` when it runs: a subscription to
/// another object's event, a timer, a tween of its object and one of its own, and a sequence, all every
/// 0.1 s or every frame.
struct Starter : Component {
    Event<>* source = nullptr;
    std::vector<std::string>* heard = nullptr;
    float fade = 0;
    void OnCreate() override {
        source->Subscribe(*this, [this] { heard->push_back("event"); });
        Interval(GetWorld(), 0.1f).Subscribe(*this, [this] { heard->push_back("timer"); });
        Tweens::LocalPosition(Owner().transform, {100, 0, 0}, 10).OnComplete([this] {
            heard->push_back("tween");
        });
        Tweens::To(
            *this, [this] { return fade; }, [this](float value) { fade = value; }, 1, 10);
        StartSequence(Ticking());
    }
    Sequence Ticking() {
        for (;;) {
            co_await Wait::Seconds(0.1f);
            heard->push_back("sequence");
        }
    }
};

TEST_F(LifecycleTest, WhatAComponentStartsEndsWithItsOwnerAndSequencesAlsoWithDeactivation) {
    // The subscription, the timer and the value tween belong to the component, the transform's tween to
    // the object it moves.
    struct Case {
        const char* how;
        std::function<void(World&, GameObject&)> end;
        bool subscriptionAndTimerGoOn;
        std::size_t tweensGoingOn;
    };
    const std::vector<Case> cases = {
        {"object destroyed at the end of the frame", [](World& w, GameObject& o) { w.Destroy(o); }, false, 0},
        {"object destroyed now", [](World& w, GameObject& o) { w.DestroyNow(o); }, false, 0},
        {"component destroyed", [](World& w, GameObject& o) { w.Destroy(*o.GetComponent<Starter>()); }, false,
         1},
        {"object deactivated", [](World&, GameObject& o) { o.SetActive(false); }, true, 2},
    };
    for (const Case& c : cases) {
        World local;
        Event<> source;
        std::vector<std::string> heard;
        GameObject& object = local.CreateObject("Starter");
        object.SetActive(false);
        auto& starter = object.AddComponent<Starter>();
        starter.source = &source;
        starter.heard = &heard;
        object.SetActive(true);
        local.Tick(0.1f);
        source.Invoke();
        EXPECT_THAT(heard, ::testing::UnorderedElementsAre("sequence", "timer", "event")) << c.how;

        c.end(local, object);
        local.Tick(0.1f); // a destroy at the end of the frame happens here
        heard.clear();
        local.Tick(0.1f);
        source.Invoke();
        const std::vector<std::string> goingOn{"timer", "event"};
        EXPECT_EQ(heard, c.subscriptionAndTimerGoOn ? goingOn : std::vector<std::string>{}) << c.how;
        EXPECT_EQ(source.Count(), c.subscriptionAndTimerGoOn ? 1u : 0u) << c.how;
        EXPECT_EQ(local.Service<TweenService>().ActiveCount(), c.tweensGoingOn) << c.how;
        EXPECT_EQ(local.Sequences().RunningCount(), 0u) << c.how;
    }
}

TEST_F(LifecycleTest, AGuardHeldByASequenceIsReleasedOnceHoweverTheSequenceEnds) {
    struct Holder : Component {
        int* releases = nullptr;
        bool fail = false;
        Sequence Hold() {
            Guard held([this] { ++*releases; });
            co_await Wait::Seconds(1);
            if (fail)
                throw std::runtime_error("the show broke");
        }
    };
    struct Case {
        const char* how;
        bool fail;
        std::function<void(World&, Holder&, SequenceHandle)> end; // runs after the first frame
        int errors;
    };
    const std::vector<Case> cases = {
        {"completes", false, [](World&, Holder&, SequenceHandle) {}, 0},
        {"fails", true, [](World&, Holder&, SequenceHandle) {}, 1},
        {"is stopped", false, [](World&, Holder& h, SequenceHandle s) { h.StopSequence(s); }, 0},
        {"loses its object to deactivation", false,
         [](World&, Holder& h, SequenceHandle) { h.Owner().SetActive(false); }, 0},
        {"loses its owner", false, [](World& w, Holder& h, SequenceHandle) { w.DestroyNow(h); }, 0},
        {"loses its world", false, [](World&, Holder&, SequenceHandle) {}, 0},
    };
    for (const Case& c : cases) {
        int releases = 0;
        CaptureLog log;
        {
            World local;
            auto& holder = local.CreateObject("Holder").AddComponent<Holder>();
            holder.releases = &releases;
            holder.fail = c.fail;
            const SequenceHandle handle = holder.StartSequence(holder.Hold());
            local.Tick(0.5f);
            EXPECT_EQ(releases, 0) << c.how << ": held while the sequence waits";
            c.end(local, holder, handle);
            if (std::string(c.how) != "loses its world")
                for (int i = 0; i < 3; ++i)
                    local.Tick(0.5f);
        }
        EXPECT_EQ(releases, 1) << c.how;
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), static_cast<std::size_t>(c.errors)) << c.how;
    }
}

} // namespace
