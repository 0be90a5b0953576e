#include "app/headless/ProfileText.hpp"

#include "app/headless/ElementNames.hpp"

#include <gtest/gtest.h>

namespace HeadlessTests {

namespace {

using Tessivar::Configs::EElementType;
using Tessivar::Profiles::PlayerProfile;

PlayerProfile Profile() {
    PlayerProfile profile;
    profile.coins = 220;
    profile.xp = 30;
    profile.dungeon = 1;
    profile.tutorial = 2;
    profile.AddElement(EElementType::Fire, 4);
    profile.AddElement(EElementType::Ice, 0);
    profile.GetElement(EElementType::Fire)->level = 1;
    return profile;
}

TEST(ProfileTextTest, NamesEveryFieldAndEveryEntryAlsoOneWithoutCards) {
    EXPECT_EQ(Headless::ProfileText(Profile()),
              "coins 220, xp 30, dungeon 1, tutorial 2, cards Fire x4 (level 1), Ice x0 (level 0)");
    EXPECT_EQ(Headless::ProfileText(PlayerProfile{}), "coins 0, xp 0, dungeon 0, tutorial 0, cards none");
}

TEST(ProfileTextTest, AGainListsWhatGrewAndLeavesOutWhatShrank) {
    const PlayerProfile before = Profile();
    PlayerProfile after = Headless::Snapshot(before);
    EXPECT_EQ(Headless::GainText(before, after), "nothing");
    after.coins += 120;
    after.xp += 30;
    after.AddElement(EElementType::Ice, 2);
    after.AddElement(EElementType::Air, 1);
    after.AddElement(EElementType::Fire, -1);
    EXPECT_EQ(Headless::GainText(before, after), "+120 coins, +30 xp, Ice x2, Air x1");
}

TEST(ProfileTextTest, ASnapshotSharesNoEntryWithTheProfile) {
    PlayerProfile profile = Profile();
    const PlayerProfile snapshot = Headless::Snapshot(profile);
    profile.AddElement(EElementType::Fire, 5);
    profile.GetElement(EElementType::Ice)->level = 3;
    EXPECT_EQ(snapshot.GetElement(EElementType::Fire)->count, 4);
    EXPECT_EQ(snapshot.GetElement(EElementType::Ice)->level, 0);
}

TEST(ElementNamesTest, NamesAreReadWithoutRegardToCaseAndNoneIsNoCardElement) {
    const std::vector<std::pair<std::string, std::optional<EElementType>>> cases = {
        {"Fire", EElementType::Fire},
        {"fire", EElementType::Fire},
        {"RAINBOW", EElementType::Rainbow},
        {"lightning", EElementType::Lightning},
        {"None", std::nullopt},
        {"", std::nullopt},
        {"Fir", std::nullopt},
        {"Fire ", std::nullopt},
        {"14", std::nullopt},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(Headless::ParseElement(name), kind) << name;
    EXPECT_EQ(Headless::CardElementNames(),
              "Fire, Water, Air, Soil, Ice, Lava, Sand, Glass, Lightning, Magnet, "
              "Metal, Stone, Mirror, Rainbow");
}

} // namespace

} // namespace HeadlessTests
