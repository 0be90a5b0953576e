#include "Recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;

namespace {

struct Marker : Component {};
struct OtherMarker : Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        world.SetContentRoot(content.root);
        content.Write("scenes/First.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
        content.Write("scenes/Second.json", R"({"objects": [{"name": "C"}]})");
    }
    TempContent content;
    World world;
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsObjectsMarkedToSurviveAndAnnouncesTheLoad) {
    world.LoadScene("First");
    GameObject& keeper = *world.ActiveScene().FindRoot("A");
    Ref<GameObject> keeperRef(keeper), dropped(world.ActiveScene().FindRoot("B"));
    world.MarkSurviveLoads(keeper);
    std::vector<std::string> announced;
    const Engine::Connection heardSceneLoaded = world.SceneLoaded += [&](Scene& s) {
        announced.push_back(s.Name());
    };

    world.LoadScene("Second");
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(keeperRef->GetScene(), &world.PersistentScene());
    EXPECT_EQ(world.ActiveScene().RootObjects().size(), 1u);
    EXPECT_EQ(announced, std::vector<std::string>{"Second"});
}

TEST_F(SceneTest, OnlyRootObjectsCanSurviveLoads) {
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent);
    world.MarkSurviveLoads(child);
    EXPECT_EQ(child.GetScene(), &world.ActiveScene());
}

TEST_F(SceneTest, FindsSkipInactiveObjectsUnlessAskedAndSearchParentsNearestFirst) {
    GameObject& root = world.CreateObject("Root");
    auto& rootMarker = root.AddComponent<Marker>();
    GameObject& middle = world.CreateObject("Middle", &root);
    auto& middleMarker = middle.AddComponent<Marker>();
    GameObject& leaf = world.CreateObject("Leaf", &middle);
    GameObject& hidden = world.CreateObject("Hidden", &root);
    auto& hiddenOther = hidden.AddComponent<OtherMarker>();
    hidden.SetActive(false);
    hidden.tag = "Secret";
    leaf.tag = "Leafy";

    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &middleMarker);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &rootMarker);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(Include::Inactive), &hiddenOther);
    EXPECT_EQ(world.FindObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<OtherMarker>(Include::Inactive), &hiddenOther);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&rootMarker, &middleMarker}));
    EXPECT_EQ(world.FindWithTag("Leafy"), &leaf);
    EXPECT_EQ(world.FindWithTag("Secret"), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
}

struct DerivedMarker : Marker {};

TEST_F(SceneTest, ComponentLookUpsFollowTheComponentsAsTheyAreAddedAndDestroyed) {
    GameObject& object = world.CreateObject("Object");
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    auto& derived = object.AddComponent<DerivedMarker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &derived) << "a subclass answers for its base";
    auto& plain = object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &derived) << "the first one on the object";
    EXPECT_EQ(object.GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(object.CountComponents<Marker>(), 2u);
    EXPECT_EQ(object.CountComponents<DerivedMarker>(), 1u);

    world.DestroyNow(derived);
    EXPECT_EQ(object.GetComponent<Marker>(), &plain);
    EXPECT_EQ(object.GetComponent<DerivedMarker>(), nullptr);
    EXPECT_EQ(object.CountComponents<Marker>(), 1u) << "counted again after the change";
    auto& other = object.AddComponent<OtherMarker>();
    EXPECT_EQ(object.GetComponent<OtherMarker>(), &other);

    world.Destroy(plain);
    EXPECT_EQ(object.GetComponent<Marker>(), &plain) << "still there until the end of the frame";
    world.Tick(0.1f);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.CountComponents<Marker>(), 0u);

    GameObject& source = world.CreateObject("Source");
    source.AddComponent<Recorder>();
    ASSERT_NE(source.GetComponent<Recorder>(), nullptr);
    GameObject& copy = world.Instantiate(source);
    EXPECT_EQ(copy.GetComponent<Recorder>(), &copy.ComponentAt(0)) << "the copy's own, not the original's";
}

/// Asks for its neighbour while its object takes its components apart.
struct NeighbourWatcher : Component {
    bool* sawMarker = nullptr;
    ~NeighbourWatcher() override { *sawMarker = Owner().GetComponent<Marker>() != nullptr; }
};

TEST_F(SceneTest, AComponentGoingWithItsObjectNoLongerFindsTheComponentsThatWentBeforeIt) {
    bool sawMarker = true;
    {
        World own;
        GameObject& object = own.CreateObject("Object");
        object.AddComponent<NeighbourWatcher>().sawMarker = &sawMarker;
        object.AddComponent<Marker>();
        EXPECT_NE(object.GetComponent<Marker>(), nullptr);
    }
    EXPECT_FALSE(sawMarker) << "components go newest first";
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndActivatesOrDeactivatesAsTheNewParentIs) {
    GameObject& a = world.CreateObject("A");
    a.transform.SetPosition({10, 0, 0});
    a.transform.SetEulerAngles({0, 90, 0});
    GameObject& b = world.CreateObject("B");
    b.transform.SetPosition({10, 0, 5});
    b.SetParent(&a);
    Vector3 p = b.transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vector3 local = b.transform.LocalPosition();
    EXPECT_NEAR(local.x, -5, 1e-4) << "a parent turned 90 degrees about y maps local -x to world +z";

    GameObject& off = world.CreateObject("Off");
    off.SetActive(false);
    Journal().clear();
    auto recorder = std::make_unique<Recorder>();
    recorder->label = "R";
    recorder->recordUpdates = false;
    b.AddComponent(std::move(recorder));
    b.SetParent(&off);
    b.SetParent(nullptr);
    EXPECT_THAT(Journal(), ::testing::ElementsAre("R.OnCreate", "R.OnEnable", "R.OnDisable", "R.OnEnable"));
    EXPECT_THROW(a.SetParent(&a), InvalidOperationError);
}

TEST_F(SceneTest, AHandleToAReusedSlotStaysEmpty) {
    Ref<GameObject> stale(world.CreateObject("Old"));
    world.DestroyNow(*stale.Get());
    for (int i = 0; i < 10; ++i)
        world.CreateObject("New" + std::to_string(i));
    EXPECT_FALSE(stale);
    EXPECT_TRUE(stale.WasSet());
    Ref<GameObject> never;
    EXPECT_FALSE(never.WasSet());
    EXPECT_THROW(never.Value(), EmptyReferenceError);
}

} // namespace
