#include "game/utils/text/DeepClone.hpp"

#include "TextTestTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/collections/EntryListCodec.hpp"

#include <gtest/gtest.h>
#include <mutex>

using namespace Tessivar;
using Utils::DeepClone;

namespace {

/// A serialisable class of the engine's value types and shared entries.
struct Placement {
    std::string name;
    Engine::Vector2 offset;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Color tint;
    Utils::EntryList<Placement> children;
};
BOOST_DESCRIBE_STRUCT(Placement, (), (name, offset, position, rotation, tint, children))

class DeepCloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTest::RegisterTestTypes();
        static std::once_flag once;
        std::call_once(once, [] {
            Engine::Reflect::RegisterClass<Placement>("TextTest.Placement").serializable = true;
        });
    }
};

TEST_F(DeepCloneTest, TheProfileCopyHasItsOwnEntriesWithTheSameValues) {
    auto profile = std::make_shared<Profiles::PlayerProfile>();
    profile->coins = 70;
    profile->helpTime = Engine::DateTime(638'000'000'000'000'007, Engine::DateTimeKind::Utc);
    profile->AddElement(Configs::EElementType::Ice, 2);
    profile->AddElement(Configs::EElementType::Sand, 5);
    const auto copy = DeepClone(profile);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, profile);
    EXPECT_EQ(copy->coins, 70);
    EXPECT_EQ(copy->helpTime.Ticks(), profile->helpTime.Ticks());
    EXPECT_EQ(copy->helpTime.Kind(), Engine::DateTimeKind::Utc);
    ASSERT_EQ(copy->elements.Size(), 2u);
    EXPECT_EQ(copy->elements.Capacity(), profile->elements.Capacity());
    EXPECT_EQ(copy->elements.Version(), profile->elements.Version());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy->elements[i], profile->elements[i]) << "entry " << i << " is shared";
        EXPECT_EQ(copy->elements[i]->type, profile->elements[i]->type);
        EXPECT_EQ(copy->elements[i]->count, profile->elements[i]->count);
    }
    copy->AddElement(Configs::EElementType::Ice, 1);
    EXPECT_EQ(profile->GetElement(Configs::EElementType::Ice)->count, 2) << "the original is untouched";
}

TEST_F(DeepCloneTest, EngineValueTypesAreCopiedComponentByComponentAndSharingIsKept) {
    auto root = std::make_shared<Placement>();
    root->name = "root";
    root->offset = {1.5f, -2};
    root->position = {1, 2, 3};
    root->rotation = {0.1f, 0.2f, 0.3f, 0.9f};
    root->tint = {0.25f, 0.5f, 0.75f, 0.125f};
    auto child = std::make_shared<Placement>();
    child->name = "child";
    child->position = {-4, 5, -6};
    root->children.Add(child);
    root->children.Add(child);
    const auto copy = DeepClone(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->offset, root->offset);
    EXPECT_EQ(copy->position, root->position);
    EXPECT_EQ(copy->rotation.x, 0.1f);
    EXPECT_EQ(copy->rotation.w, 0.9f);
    EXPECT_EQ(copy->tint.r, 0.25f);
    EXPECT_EQ(copy->tint.a, 0.125f);
    ASSERT_EQ(copy->children.Size(), 2u);
    EXPECT_NE(copy->children[0], child);
    EXPECT_EQ(copy->children[0], copy->children[1]) << "one shared entry stays one";
    EXPECT_EQ(copy->children[0]->position, child->position);
    EXPECT_EQ(copy->children[0]->name, "child");
}

TEST_F(DeepCloneTest, AValueCopyDoesNotShareTheOriginalsEntries) {
    Profiles::PlayerProfile profile;
    profile.AddElement(Configs::EElementType::Metal, 1);
    const Profiles::PlayerProfile copy = DeepClone(profile);
    ASSERT_EQ(copy.elements.Size(), 1u);
    EXPECT_NE(copy.elements[0], profile.elements[0]);
    EXPECT_EQ(copy.elements[0]->type, Configs::EElementType::Metal);
}

TEST_F(DeepCloneTest, NullStaysNullAndAClassNotMarkedSerialisableFails) {
    EXPECT_EQ(DeepClone(std::shared_ptr<Profiles::PlayerProfile>()), nullptr);
    EXPECT_THROW(DeepClone(std::make_shared<TextTest::Badge>()), Utils::SerializationError);
}

} // namespace
