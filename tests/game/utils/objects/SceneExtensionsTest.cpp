#include "game/utils/objects/SceneExtensions.hpp"

#include "engine/core/World.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
namespace Utils = Tessivar::Utils;

namespace SceneExtensionsTests {

class Marker : public Component {
public:
    std::string label;
};
class DerivedMarker : public Marker {};
class Absent : public Component {};

std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
    std::vector<std::string> labels;
    for (const Marker* m : markers)
        labels.push_back(m->label);
    return labels;
}

class SceneExtensionsTest : public ::testing::Test {
protected:
    Marker& Mark(GameObject& object, std::string label) {
        Marker& marker = object.AddComponent<Marker>();
        marker.label = std::move(label);
        return marker;
    }
    World world;
};

TEST_F(SceneExtensionsTest, TheFirstFindLooksIntoInactiveChildrenRootByRoot) {
    world.CreateObject("Empty");
    GameObject& sleeping = world.CreateObject("Sleeping");
    GameObject& child = world.CreateObject("Child", &sleeping);
    Mark(child, "inactive child");
    child.SetActive(false);
    sleeping.SetActive(false);
    Mark(world.CreateObject("Awake"), "active root");

    Marker* found = Utils::FindObjectOfTypeIncludeInactive<Marker>(world.ActiveScene());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, "inactive child");
    EXPECT_EQ(world.FindObjectOfType<Marker>()->label, "active root") << "the plain find skips it";
}

TEST_F(SceneExtensionsTest, TheFirstFindTakesARootBeforeItsChildren) {
    GameObject& root = world.CreateObject("Root");
    Mark(world.CreateObject("Child", &root), "child");
    Mark(root, "root");
    root.SetActive(false);
    EXPECT_EQ(Utils::FindObjectOfTypeIncludeInactive<Marker>(world.ActiveScene())->label, "root");
}

TEST_F(SceneExtensionsTest, WithNoMatchInAnyRootBothFindsComeBackEmpty) {
    GameObject& root = world.CreateObject("Root");
    Mark(world.CreateObject("Child", &root), "child");
    root.SetActive(false);
    GameObject& kept = world.CreateObject("Kept");
    kept.AddComponent<Absent>();
    world.MarkSurviveLoads(kept);

    EXPECT_EQ(Utils::FindObjectOfTypeIncludeInactive<Absent>(world.ActiveScene()), nullptr)
        << "another scene's objects are not this scene's";
    EXPECT_TRUE(Utils::FindObjectsOfTypeIncludeInactive<Absent>(world.ActiveScene()).empty());
    EXPECT_NE(Utils::FindObjectOfTypeIncludeInactive<Absent>(world.PersistentScene()), nullptr);
    EXPECT_EQ(Utils::FindObjectOfTypeIncludeInactive<Marker>(world.PersistentScene()), nullptr);
}

TEST_F(SceneExtensionsTest, TheFindOfAllListsRootsInOrderEachItselfFirstThenItsDescendantsDepthFirst) {
    GameObject& first = world.CreateObject("First");
    Mark(first, "first");
    GameObject& a = world.CreateObject("A", &first);
    Mark(world.CreateObject("A1", &a), "a1");
    Mark(a, "a");
    a.SetActive(false);
    Mark(world.CreateObject("B", &first), "b");
    GameObject& second = world.CreateObject("Second");
    Mark(second, "second-1");
    second.AddComponent<DerivedMarker>().label = "second-2";
    second.SetActive(false);
    world.CreateObject("Third");
    Mark(world.CreateObject("Fourth"), "fourth");

    EXPECT_EQ(Labels(Utils::FindObjectsOfTypeIncludeInactive<Marker>(world.ActiveScene())),
              (std::vector<std::string>{"first", "a", "a1", "b", "second-1", "second-2", "fourth"}));
    const auto derived = Utils::FindObjectsOfTypeIncludeInactive<DerivedMarker>(world.ActiveScene());
    ASSERT_EQ(derived.size(), 1u);
    EXPECT_EQ(derived[0]->label, "second-2");
}

} // namespace SceneExtensionsTests
