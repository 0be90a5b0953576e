#include "BattleFixture.hpp"

using namespace BattleTests;
using Tessivar::Battle::CharacterElementalType;

namespace {

class CharacterElementalTypeTest : public BattleTest {
protected:
    /// A character of `type` with one slot per entry; a true entry equips a gun when first active.
    CharacterElementalType& Character(EElementType type, int level, std::initializer_list<bool> armed) {
        Engine::GameObject& object = world.CreateObject("Hero");
        object.SetActive(false);
        object.AddComponent<TopDown::Character>();
        auto& element = object.AddComponent<CharacterElementalType>();
        element.Type = type;
        element.Level = level;
        int index = 0;
        for (bool withGun : armed) {
            auto& slot = object.AddComponent<TopDown::CharacterHandleWeapon>();
            if (withGun)
                slot.initialWeapon = &GunTemplate("Gun" + std::to_string(index));
            ++index;
        }
        object.SetActive(true);
        return element;
    }
    static TopDown::CharacterHandleWeapon& Slot(const CharacterElementalType& element, std::size_t index) {
        return *element.Owner().GetComponents<TopDown::CharacterHandleWeapon>().at(index);
    }
    /// The element copies on the weapon of a slot.
    static std::vector<CharacterElementalType*> Copies(const CharacterElementalType& element,
                                                       std::size_t slot) {
        const TopDown::Weapon* weapon = Slot(element, slot).CurrentWeapon();
        return weapon ? weapon->Owner().GetComponents<CharacterElementalType>()
                      : std::vector<CharacterElementalType*>{};
    }
};

TEST_F(CharacterElementalTypeTest, NoneBecomesTheCurrentDungeonsEnemyElementAtCreation) {
    struct Case {
        EElementType authored;
        int dungeon;
        EElementType expected;
    };
    const Case cases[] = {
        {EElementType::None, 0, EElementType::Lava},
        {EElementType::None, 1, EElementType::Sand},
        {EElementType::Water, 1, EElementType::Water},
        {EElementType::Fire, 0, EElementType::Fire},
    };
    auto& container = Container();
    for (const auto& c : cases) {
        container.PlayerProfile->dungeon = c.dungeon;
        CharacterElementalType& element = Character(c.authored, 1, {});
        EXPECT_EQ(element.Type, c.expected) << "dungeon " << c.dungeon;
        world.DestroyNow(element.Owner());
    }
}

TEST_F(CharacterElementalTypeTest, EveryWeaponHeldGetsACopyOfTheElementAndLevel) {
    CharacterElementalType& element = Character(EElementType::Ice, 4, {true, true});
    Run(2);
    for (std::size_t slot : {0u, 1u}) {
        SCOPED_TRACE(slot);
        const auto copies = Copies(element, slot);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->Type, EElementType::Ice);
        EXPECT_EQ(copies[0]->Level, 4);
    }
    // Each further run adds one more copy, with the values of its moment.
    element.Level = 6;
    element.SetWeapon();
    Run(1);
    for (std::size_t slot : {0u, 1u}) {
        const auto copies = Copies(element, slot);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(copies[0]->Level, 4);
        EXPECT_EQ(copies[1]->Level, 6);
    }
}

TEST_F(CharacterElementalTypeTest, ASlotWithoutAWeaponHoldsTheSlotsAfterIt) {
    CharacterElementalType& element = Character(EElementType::Water, 2, {false, true});
    Run(5);
    EXPECT_TRUE(Copies(element, 1).empty());

    // The run goes on once the first slot gets a weapon, with the element as it is by then.
    element.Level = 7;
    Slot(element, 0).ChangeWeapon(&GunTemplate("Late"), "Late");
    Run(1);
    for (std::size_t slot : {0u, 1u}) {
        SCOPED_TRACE(slot);
        const auto copies = Copies(element, slot);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->Type, EElementType::Water);
        EXPECT_EQ(copies[0]->Level, 7);
    }
}

TEST_F(CharacterElementalTypeTest, ANewCharacterStartsAtLevelOne) {
    EXPECT_EQ(CharacterElementalType().Level, 1);
}

} // namespace
