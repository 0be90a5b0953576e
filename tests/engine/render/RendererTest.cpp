#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color White{1, 1, 1, 1};
constexpr Color Grey{120 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        asset = std::make_shared<Material>("Fire");
        asset->SetColor(Material::BaseColor, Red);
    }
    World world;
    MaterialRef asset;
};

TEST_F(RendererTest, TheOwnMaterialIsACopyMadeOnceThatLeavesTheSharedOneAndOtherRenderersAlone) {
    auto& first = world.CreateObject("First").AddComponent<MeshRenderer>();
    auto& second = world.CreateObject("Second").AddComponent<SkinnedMeshRenderer>();
    first.SetSharedMaterial(asset);
    second.SetSharedMaterial(asset);
    EXPECT_FALSE(first.HasOwnMaterial());

    MaterialRef own = first.Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, asset);
    EXPECT_EQ(own->name, "Fire");
    EXPECT_EQ(own->GetColor(Material::BaseColor), Red);
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(first.SharedMaterial(), own) << "the copy is now the material in use";
    EXPECT_EQ(first.Material(), own) << "a second read does not copy again";

    own->SetColor(Material::BaseColor, Grey);
    EXPECT_EQ(asset->GetColor(Material::BaseColor), Red);
    EXPECT_EQ(second.SharedMaterial(), asset);
    EXPECT_EQ(second.SharedMaterial()->GetColor(Material::BaseColor), Red);
}

TEST_F(RendererTest, GivingBackAKeptMaterialAndColouringItNeverChangesTheKeptOne) {
    // The card's way of greying and restoring its model.
    auto& renderer = world.CreateObject("Card").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(asset);
    const MaterialRef kept = renderer.SharedMaterial()->Copy();

    struct Step {
        bool available;
        Color expected;
    };
    for (Step step : {Step{false, Grey}, Step{true, White}, Step{false, Grey}}) {
        renderer.SetMaterial(kept);
        renderer.Material()->SetColor(Material::BaseColor, step.available ? White : Grey);
        EXPECT_EQ(renderer.SharedMaterial()->GetColor(Material::BaseColor), step.expected);
        EXPECT_NE(renderer.SharedMaterial(), kept);
        EXPECT_EQ(kept->GetColor(Material::BaseColor), Red) << "the kept material stays the model's own";
    }
    EXPECT_EQ(asset->GetColor(Material::BaseColor), Red);
}

TEST_F(RendererTest, ARendererWithoutMaterialHasNoOwnOneEither) {
    auto& renderer = world.CreateObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.Material(), nullptr);
    EXPECT_FALSE(renderer.HasOwnMaterial());
}

TEST_F(RendererTest, ACopyOfAnObjectSharesTheMaterialAssetButNotTheOwnCopy) {
    GameObject& original = world.CreateObject("Model");
    auto& renderer = original.AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMaterial(asset);
    renderer.localSize = {2, 3, 4};

    auto& clone = world.Instantiate(renderer);
    EXPECT_EQ(clone.SharedMaterial(), asset);
    EXPECT_EQ(clone.localSize, (Vector3{2, 3, 4}));

    clone.Material()->SetColor(Material::BaseColor, Grey);
    EXPECT_EQ(renderer.SharedMaterial(), asset);
    EXPECT_EQ(asset->GetColor(Material::BaseColor), Red);

    // A clone of a renderer that has its own copy starts from that copy but makes its own in turn.
    MaterialRef own = renderer.Material();
    auto& secondClone = world.Instantiate(renderer);
    EXPECT_EQ(secondClone.SharedMaterial(), own);
    EXPECT_FALSE(secondClone.HasOwnMaterial());
    EXPECT_NE(secondClone.Material(), own);
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::One();
};

struct BoundsCase {
    const char* what;
    Pose parent;
    Pose child;
    Vector3 localCenter;
    Vector3 localSize;
    Vector3 center;
    Vector3 size;
};

const float Root2 = std::sqrt(2.0f);

const BoundsCase boundsCases[] = {
    {"at the origin", {}, {}, {}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
    {"moved", {}, {{4, 0, -2}}, {}, {1, 2, 3}, {4, 0, -2}, {1, 2, 3}},
    {"moved with an offset centre", {}, {{4, 0, -2}}, {0, 1, 0}, {1, 2, 3}, {4, 1, -2}, {1, 2, 3}},
    {"scaled", {}, {{1, 1, 1}, {}, {2, 1, 3}}, {}, {1, 2, 3}, {1, 1, 1}, {2, 2, 9}},
    {"turned a quarter about y", {}, {{}, {0, 90, 0}}, {}, {1, 2, 3}, {0, 0, 0}, {3, 2, 1}},
    {"turned an eighth about y", {}, {{}, {0, 45, 0}}, {}, {2, 1, 2}, {0, 0, 0}, {2 * Root2, 1, 2 * Root2}},
    {"under a moved, scaled parent",
     {{10, 0, 0}, {}, {2, 2, 2}},
     {{1, 0, 1}},
     {},
     {1, 1, 1},
     {12, 0, 2},
     {2, 2, 2}},
    {"mirrored by a negative scale", {}, {{}, {}, {-1, 1, 1}}, {}, {2, 2, 2}, {0, 0, 0}, {2, 2, 2}},
};

void Place(GameObject& object, const Pose& pose) {
    object.transform.SetLocalPosition(pose.position);
    object.transform.SetLocalEulerAngles(pose.euler);
    object.transform.SetLocalScale(pose.scale);
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST_F(RendererTest, WorldBoundsSurroundTheLocalBoxWhereverTheObjectIs) {
    for (const BoundsCase& c : boundsCases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = world.CreateObject("Parent");
        GameObject& child = world.CreateObject("Child", &parent);
        Place(parent, c.parent);
        Place(child, c.child);
        auto& renderer = child.AddComponent<MeshRenderer>();
        renderer.localCenter = c.localCenter;
        renderer.localSize = c.localSize;
        const Bounds bounds = renderer.WorldBounds();
        ExpectNear(bounds.center, c.center, "centre");
        ExpectNear(bounds.size, c.size, "size");
        world.DestroyNow(parent);
    }
}

TEST_F(RendererTest, WorldBoundsFollowTheObjectAndItsParentWhenTheyMove) {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    auto& renderer = child.AddComponent<MeshRenderer>();
    renderer.localSize = {2, 2, 2};
    child.transform.SetLocalPosition({1, 0, 0});
    parent.transform.SetPosition({0, 0, 5});
    ExpectNear(renderer.WorldBounds().center, {1, 0, 5}, "after the parent moved");
    child.transform.SetPosition({-3, 0, 0});
    ExpectNear(renderer.WorldBounds().center, {-3, 0, 0}, "after the child moved");
    parent.transform.SetLocalScale({3, 3, 3});
    ExpectNear(renderer.WorldBounds().size, {6, 6, 6}, "after the parent grew");
    EXPECT_TRUE(renderer.WorldBounds().Contains(renderer.WorldBounds().Max()));
    EXPECT_FALSE(renderer.WorldBounds().Contains(renderer.WorldBounds().Max() + Vector3{0.01f, 0, 0}));
}

} // namespace
