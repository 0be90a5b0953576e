#include "PhysicsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CharacterMover.hpp"
#include "engine/physics/LayerCollisionRules.hpp"
#include "engine/reflect/Contexts.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Engine;
using namespace PhysicsTests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class PhysicsTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("elements-physics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        world.SetContentRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(root / "scenes" / (name + ".json")) << text;
    }
    std::filesystem::path root;
    World world;
};

TEST_F(PhysicsTypesTest, AuthoredCollidersAndMoversLoadWithTheirFieldsAndTakePart) {
    WriteScene("Arena", R"({"objects": [
        {"name": "Gate", "layer": 4, "position": [0, 0, 10], "rotation": [0, 90, 0],
         "components": [{"type": "Engine.BoxCollider", "size": [6, 1, 2], "center": [0, 0, 1], "isTrigger": true}]},
        {"name": "Hero", "components": [
            {"type": "Engine.SphereCollider", "radius": 0.75},
            {"type": "Engine.CharacterMover", "collisionMask": [1, 3]}]},
        {"name": "Grunt", "components": [{"type": "Engine.CharacterMover", "collisionMask": 5}]}]})");
    world.LoadScene("Arena");
    Scene& scene = world.ActiveScene();
    auto* box = scene.FindRoot("Gate")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vector3{6, 1, 2}));
    EXPECT_EQ(box->center, (Vector3{0, 0, 1}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->Layer(), 4);
    auto* sphere = scene.FindRoot("Hero")->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->radius, 0.75f);
    EXPECT_FALSE(sphere->isTrigger);
    EXPECT_EQ(scene.FindRoot("Hero")->GetComponent<CharacterMover>()->collisionMask, LayerMask::Of({1, 3}));
    EXPECT_EQ(scene.FindRoot("Grunt")->GetComponent<CharacterMover>()->collisionMask, LayerMask::Of({0, 2}));

    // Turned by 90 degrees, the box's local z runs along world x: its offset centre is at (1, 0, 10), and
    // it spans x from 0 to 2 and z from 7 to 13.
    auto& physics = world.Service<PhysicsWorld>();
    for (Vector3 inside : {Vector3{1.9f, 0, 12.9f}, Vector3{0.1f, 0, 7.1f}})
        EXPECT_THAT(Names(physics.OverlapSphere(inside, 0, LayerMask::Of({4}))), ElementsAre("Gate"));
    for (Vector3 outside : {Vector3{1, 0, 13.1f}, Vector3{-0.1f, 0, 10}, Vector3{2.1f, 0, 10}})
        EXPECT_TRUE(physics.OverlapSphere(outside, 0, LayerMask::Of({4})).empty());
}

TEST_F(PhysicsTypesTest, ACopyOfAColliderKeepsItsAuthoredFields) {
    auto& original = AddSphere(world, "Bomb", {0, 0, 0}, 3, Role::Trigger, 6);
    original.center = {1, 0, 0};
    original.Owner().AddComponent<CharacterMover>().collisionMask = LayerMask::Of({2});
    GameObject& copy = world.Instantiate(original.Owner(), {.position = Vector3{20, 0, 0}});
    auto* sphere = copy.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->radius, 3);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(sphere->center, (Vector3{1, 0, 0}));
    EXPECT_EQ(copy.GetComponent<CharacterMover>()->collisionMask, LayerMask::Of({2}));
    EXPECT_THAT(Names(world.Service<PhysicsWorld>().OverlapSphere({23.9f, 0, 0}, 0, LayerMask::Of({6}))),
                ElementsAre("Bomb(Clone)"));
}

TEST_F(PhysicsTypesTest, AuthoredLayerRulesHoldWhileTheirSceneIsLoaded) {
    CaptureLog log;
    // Shots (11 the hero's, 12 the enemies') pass through each other; a pair outside the layers is skipped.
    WriteScene("Dungeon", R"({"objects": [
        {"name": "Physics", "components": [{"type": "Engine.LayerCollisionRules", "ignoredPairs": [
            {"first": 11, "second": 11}, {"first": 12, "second": 12}, {"first": 11, "second": 12},
            {"first": 40, "second": 1}]}]}]})");
    WriteScene("Menu", R"({"objects": [{"name": "Title"}]})");
    auto& physics = world.Service<PhysicsWorld>();
    const struct {
        int a, b;
        bool collideInDungeon;
    } pairs[] = {{11, 11, false}, {12, 12, false}, {12, 11, false},
                 {11, 8, true},   {12, 10, true},  {1, 1, true}};
    auto expect = [&](const char* stage, bool inDungeon) {
        for (const auto& p : pairs)
            EXPECT_EQ(physics.LayersCollide(p.a, p.b), !inDungeon || p.collideInDungeon)
                << stage << ": " << p.a << " and " << p.b;
    };

    world.LoadScene("Dungeon");
    expect("dungeon", true);
    EXPECT_THAT(
        log.Messages(LogLevel::Warning),
        ElementsAre("The layer collision rules on 'Physics' name the layers 40 and 1, outside 0 to 31; "
                    "that pair is skipped"));
    // Two shots over the hero: each pairs with the hero, never with the other.
    std::vector<std::string> journal;
    for (auto* shot : {&AddSphere(world, "Bolt", {0, 0, 0}, 1, Role::Trigger, 11),
                       &AddSphere(world, "Spit", {0.5f, 0, 0}, 1, Role::Trigger, 12)})
        shot->Owner().AddComponent<TriggerProbe>().journal = &journal;
    AddSphere(world, "Hero", {0, 0, 0.5f}, 1, Role::Solid, 8);
    world.Tick(FrameStep);
    EXPECT_THAT(journal, ElementsAre("Bolt/probe:Enter:Hero@1", "Spit/probe:Enter:Hero@1",
                                     "Bolt/probe:Stay:Hero@1", "Spit/probe:Stay:Hero@1"));

    GameObject& rules = *world.ActiveScene().FindRoot("Physics");
    rules.SetActive(false);
    expect("rules switched off", false);
    rules.GetComponent<LayerCollisionRules>()->ignoredPairs.clear();
    rules.SetActive(true);
    expect("switched on with no pairs", false);
    world.LoadScene("Dungeon");
    expect("dungeon loaded again", true);
    world.LoadScene("Menu");
    expect("the next scene", false);
}

TEST_F(PhysicsTypesTest, ABadLayerMaskIsALoadErrorNamingThePlace) {
    const struct {
        const char* mask;
        const char* message;
    } cases[] = {
        {"[1, 40]", "collisionMask/1 (Engine.CharacterMover on 'Hero'): layer 40 is outside 0 to 31"},
        {"[-1]", "collisionMask/0 (Engine.CharacterMover on 'Hero'): layer -1 is outside 0 to 31"},
        {"[\"walls\"]", "collisionMask/0 (Engine.CharacterMover on 'Hero'): expected a layer number, found"},
        {"\"walls\"",
         "collisionMask (Engine.CharacterMover on 'Hero'): expected a list of layers or a bit mask, found"},
        {"4294967296",
         "collisionMask (Engine.CharacterMover on 'Hero'): layer mask 4294967296 does not fit in 32 bits"},
        {"-3", "collisionMask (Engine.CharacterMover on 'Hero'): layer mask -3 does not fit in 32 bits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        WriteScene("Bad", std::string(R"({"objects": [{"name": "Hero", "components": [)") +
                              R"({"type": "Engine.CharacterMover", "collisionMask": )" + c.mask + "}]}]}");
        try {
            world.LoadScene("Bad");
            ADD_FAILURE() << "the scene loaded";
        } catch (const Reflect::LoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

} // namespace
