#include "game/data/PlayerProfile.hpp"

#include <gtest/gtest.h>
#include <limits>

using namespace Tessivar::Profiles;
using Tessivar::Configs::EElementType;

namespace {

TEST(PlayerProfileTest, AddElementAppendsOnceAndLetsCountsGoNegative) {
    PlayerProfile profile;
    profile.AddElement(EElementType::Water, 2);
    profile.AddElement(EElementType::Water, -3);
    profile.AddElement(EElementType::Lava, -1);
    ASSERT_EQ(profile.elements.Size(), 2u);
    EXPECT_EQ(profile.elements[0]->type, EElementType::Water);
    EXPECT_EQ(profile.elements[0]->count, -1);
    EXPECT_EQ(profile.elements[1]->count, -1) << "removing from a missing kind appends a negative entry";
}

TEST(PlayerProfileTest, AddElementStopsAtTheEndsOfThirtyTwoBitsInsteadOfWrapping) {
    PlayerProfile profile;
    profile.AddElement(EElementType::Fire, std::numeric_limits<std::int32_t>::max() - 1);
    profile.AddElement(EElementType::Fire, 5);
    EXPECT_EQ(profile.elements[0]->count, std::numeric_limits<std::int32_t>::max());
    profile.AddElement(EElementType::Ice, std::numeric_limits<std::int32_t>::min());
    profile.AddElement(EElementType::Ice, -1);
    EXPECT_EQ(profile.elements[1]->count, std::numeric_limits<std::int32_t>::min());
}

TEST(PlayerProfileTest, GetElementOfAMissingKindIsDetachedAndFoundEntriesAreSharedInPlace) {
    PlayerProfile profile;
    profile.AddElement(EElementType::Fire, 3);
    auto fire = profile.GetElement(EElementType::Fire);
    for (int i = 0; i < 10; ++i)
        profile.AddElement(static_cast<EElementType>(1 + i), 1); // the list grows past its capacity
    fire->level = 2;
    EXPECT_EQ(profile.elements[0]->level, 2) << "a held entry stays the profile's own";

    auto lava = profile.GetElement(EElementType::Lava);
    EXPECT_EQ(lava->type, EElementType::Lava);
    EXPECT_EQ(lava->count, 1);
    auto mirror = profile.GetElement(EElementType::Mirror);
    mirror->level = 5;
    EXPECT_EQ(mirror->type, EElementType::Mirror);
    EXPECT_EQ(profile.elements.Size(), 11u);
    EXPECT_EQ(profile.GetElement(EElementType::Mirror)->level, 0);
}

} // namespace
