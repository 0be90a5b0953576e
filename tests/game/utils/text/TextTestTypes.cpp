#include "TextTestTypes.hpp"

#include "engine/reflect/Describe.hpp"
#include "engine/system/DateTimeCodec.hpp"
#include "game/data/DataTypes.hpp"
#include "game/utils/collections/EntryListCodec.hpp"
#include "game/utils/text/TextTypes.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace TextTest {

Profile SampleProfile() {
    Profile p;
    p.name = "Ada <the> \"Brave\" & co";
    p.level = -17;
    p.score = 9'000'000'000'123;
    p.slot = 200;
    p.ratio = 0.1 + 0.2;
    p.speed = 3.25f;
    p.active = true;
    p.mood = Mood::Wild;
    p.joined = Engine::DateTime(638'000'000'001'234'567, Engine::DateTimeKind::Utc);
    p.history = {3, -1, 4};
    p.tags = {"first", "", "third one"};
    p.settings.volume = 0.5f;
    p.settings.muted = true;
    p.settings.spawn = {1.5f, -2, 3};
    p.settings.tint = {0.25f, 0.5f, 0.75f, 0.125f};
    p.settings.facing = {0, 0.7071f, 0, 0.7071f};
    p.badges = {{"gold", 1}, {"silver", 2}};
    p.entries.Add(std::make_shared<Badge>(Badge{"entry", 7}));
    p.entries.Add(nullptr);
    p.entries.Add(std::make_shared<Badge>(Badge{"last", 9}));
    p.SetCoins(1234);
    p.SetHidden(5);
    return p;
}

void ExpectSameProfile(const Profile& actual, const Profile& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.score, expected.score);
    EXPECT_EQ(actual.slot, expected.slot);
    EXPECT_EQ(actual.ratio, expected.ratio);
    EXPECT_EQ(actual.speed, expected.speed);
    EXPECT_EQ(actual.active, expected.active);
    EXPECT_EQ(actual.mood, expected.mood);
    EXPECT_EQ(actual.joined.Ticks(), expected.joined.Ticks());
    EXPECT_EQ(actual.joined.Kind(), expected.joined.Kind());
    EXPECT_EQ(actual.history, expected.history);
    EXPECT_EQ(actual.tags, expected.tags);
    EXPECT_EQ(actual.settings.volume, expected.settings.volume);
    EXPECT_EQ(actual.settings.muted, expected.settings.muted);
    EXPECT_EQ(actual.settings.spawn, expected.settings.spawn);
    EXPECT_EQ(actual.settings.tint.r, expected.settings.tint.r);
    EXPECT_EQ(actual.settings.tint.a, expected.settings.tint.a);
    EXPECT_EQ(actual.settings.facing.y, expected.settings.facing.y);
    EXPECT_EQ(actual.settings.facing.w, expected.settings.facing.w);
    EXPECT_EQ(actual.badges, expected.badges);
    ASSERT_EQ(actual.entries.Size(), expected.entries.Size());
    for (std::size_t i = 0; i < expected.entries.Size(); ++i) {
        ASSERT_EQ(actual.entries[i] == nullptr, expected.entries[i] == nullptr) << "entry " << i;
        if (expected.entries[i]) {
            EXPECT_EQ(*actual.entries[i], *expected.entries[i]) << "entry " << i;
        }
    }
    EXPECT_EQ(actual.Coins(), expected.Coins());
}

void RegisterTestTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace Engine::Reflect;
        Tessivar::RegisterDataTypes();
        RegisterEnum<Mood>("TextTest.Mood");
        RegisterClass<Badge>("TextTest.Badge");
        RegisterClass<Settings>("TextTest.Settings");
        auto& profile = RegisterClass<Profile>("TextTest.Profile");
        AddProperty<Profile, std::int32_t>(profile, "Coins", &Profile::Coins, &Profile::SetCoins);
        AddProperty<Profile, std::int32_t>(profile, "Secret", &Profile::Secret);
        RegisterClass<Shape>("TextTest.Shape");
        RegisterClass<Circle>("TextTest.Circle");
        RegisterClass<Drawing>("TextTest.Drawing");
        RegisterClass<Node>("TextTest.Node");
        RegisterClass<WithReference>("TextTest.WithReference");
        // A map field has no engine codec either, so this entry is made by hand.
        TypeInfo withMap;
        withMap.name = "TextTest.WithMap";
        withMap.cppType = typeid(WithMap);
        withMap.fields.push_back(
            {"table", nullptr, Access::Public, typeid(std::map<std::int32_t, std::int32_t>), nullptr, nullptr,
             [](const void* o) { return std::any(static_cast<const WithMap*>(o)->table); },
             [](void* o, const std::any& v) {
                 static_cast<WithMap*>(o)->table = std::any_cast<std::map<std::int32_t, std::int32_t>>(v);
             }});
        Registry::Instance().Add(std::move(withMap));
        // A derived class is reached through its base only at run time.
        Tessivar::Utils::RegisterTextType<Circle>();
    });
}

} // namespace TextTest
