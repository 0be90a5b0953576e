#include "BattleFixture.hpp"
#include "game/battle/ElementalWeaponSwitcher.hpp"

#include <string>
#include <utility>
#include <vector>

using namespace BattleTests;
using Tessivar::Battle::CharacterElementalType;
using Tessivar::Battle::ElementalWeaponSwitcher;
using WeaponByType = ElementalWeaponSwitcher::WeaponByType;
using WeaponByLevel = WeaponByType::WeaponByLevel;

namespace {

/// One entry of a weapon list: a template name and its lowest level.
using Entry = std::pair<std::string, int>;

class WeaponSwitcherTest : public BattleTest {
protected:
    WeaponSwitcherTest() {
        for (const char* name : {"A", "B", "C"})
            guns.push_back(&GunTemplate(name));
    }

    TestGun* Gun(const std::string& name) const {
        for (TestGun* gun : guns)
            if (gun->weaponName == name)
                return gun;
        return nullptr;
    }
    WeaponByType Row(EElementType type, const std::vector<Entry>& entries) const {
        WeaponByType row;
        row.type = type;
        for (const auto& [name, level] : entries)
            row.weapons.push_back({level, Gun(name)});
        return row;
    }

    /// A Fire character of `level` with `slots` weapon slots and the switcher, made active.
    ElementalWeaponSwitcher& Armed(int level, int slots, std::vector<WeaponByType> table) {
        Engine::GameObject& object = world.CreateObject("Hero");
        object.SetActive(false);
        object.AddComponent<TopDown::Character>();
        auto& element = object.AddComponent<CharacterElementalType>();
        element.Type = EElementType::Fire;
        element.Level = level;
        for (int i = 0; i < slots; ++i)
            object.AddComponent<TopDown::CharacterHandleWeapon>();
        auto& switcher = object.AddComponent<ElementalWeaponSwitcher>();
        switcher.character = &element;
        switcher.weapons = std::move(table);
        object.SetActive(true);
        return switcher;
    }

    /// What each slot holds: the weapon's name and ID, or "disabled".
    static std::vector<std::string> Slots(const ElementalWeaponSwitcher& switcher) {
        std::vector<std::string> out;
        for (auto* slot : switcher.Owner().GetComponents<TopDown::CharacterHandleWeapon>()) {
            if (!slot->Enabled()) {
                out.push_back("disabled");
                continue;
            }
            const TopDown::Weapon* weapon = slot->CurrentWeapon();
            out.push_back(weapon ? weapon->weaponName + "@" + weapon->WeaponID() : "empty");
        }
        return out;
    }

    std::vector<TestGun*> guns;
};

struct ChoiceCase {
    const char* name;
    std::vector<Entry> list;
    int level;
    int slots;
    std::vector<std::string> expected;
};

TEST_F(WeaponSwitcherTest, SlotsTakeTheFirstEligibleEntriesInTableOrder) {
    const ChoiceCase cases[] = {
        {"level 2 gets the level 1 weapon", {{"A", 1}, {"B", 3}}, 2, 1, {"A@Weapon_0"}},
        {"level 3 still gets the first eligible one", {{"A", 1}, {"B", 3}}, 3, 1, {"A@Weapon_0"}},
        {"the list order decides, not the level", {{"B", 3}, {"A", 1}}, 3, 1, {"B@Weapon_0"}},
        {"a too high level is skipped", {{"B", 3}, {"A", 1}}, 2, 1, {"A@Weapon_0"}},
        {"a spare slot is disabled", {{"A", 1}, {"B", 3}}, 2, 2, {"A@Weapon_0", "disabled"}},
        {"each slot takes the next eligible one",
         {{"B", 3}, {"C", 9}, {"A", 1}},
         3,
         2,
         {"B@Weapon_0", "A@Weapon_1"}},
        {"entries beyond the slots are left",
         {{"A", 0}, {"B", 0}, {"C", 0}},
         0,
         2,
         {"A@Weapon_0", "B@Weapon_1"}},
        {"no eligible entry disables every slot", {{"B", 3}}, 1, 2, {"disabled", "disabled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementalWeaponSwitcher& switcher = Armed(c.level, c.slots, {Row(EElementType::Fire, c.list)});
        Run(1);
        EXPECT_EQ(Slots(switcher), c.expected);
        world.DestroyNow(switcher.Owner());
    }
}

TEST_F(WeaponSwitcherTest, TheChosenWeaponBecomesTheSlotsInitialWeapon) {
    ElementalWeaponSwitcher& switcher = Armed(1, 1, {Row(EElementType::Fire, {{"B", 1}})});
    Run(1);
    const auto* slot = switcher.Owner().GetComponent<TopDown::CharacterHandleWeapon>();
    EXPECT_EQ(slot->initialWeapon.Get(), Gun("B"));
    EXPECT_EQ(slot->CurrentWeapon()->Owner().Parent(), &switcher.Owner());
    EXPECT_EQ(switcher.HandleWeapons().size(), 1u);
}

TEST_F(WeaponSwitcherTest, OnlyTheFirstEntryOfTheCharactersElementCounts) {
    ElementalWeaponSwitcher& switcher =
        Armed(1, 1,
              {Row(EElementType::Water, {{"C", 0}}), Row(EElementType::Fire, {{"A", 0}}),
               Row(EElementType::Fire, {{"B", 0}})});
    Run(1);
    EXPECT_EQ(Slots(switcher), (std::vector<std::string>{"A@Weapon_0"}));
}

TEST_F(WeaponSwitcherTest, WithoutAnEntryForTheElementTheAuthoredSlotsStay) {
    Engine::GameObject& object = world.CreateObject("Hero");
    object.SetActive(false);
    object.AddComponent<TopDown::Character>();
    auto& element = object.AddComponent<CharacterElementalType>();
    element.Type = EElementType::Ice;
    object.AddComponent<TopDown::CharacterHandleWeapon>().initialWeapon = Gun("C");
    object.AddComponent<TopDown::CharacterHandleWeapon>().SetEnabled(false);
    auto& switcher = object.AddComponent<ElementalWeaponSwitcher>();
    switcher.character = &element;
    switcher.weapons = {Row(EElementType::Fire, {{"A", 0}, {"B", 0}})};
    object.SetActive(true);
    Run(2);
    // The authored weapon is equipped by the slot itself, under its own name.
    EXPECT_EQ(Slots(switcher), (std::vector<std::string>{"C@C", "disabled"}));

    // The choice is made once: a later change of element changes nothing.
    element.Type = EElementType::Fire;
    Run(2);
    EXPECT_EQ(Slots(switcher), (std::vector<std::string>{"C@C", "disabled"}));
}

TEST(WeaponIdTest, IsWeaponAndTheSlotIndexInDecimal) {
    EXPECT_EQ(ElementalWeaponSwitcher::WeaponId(0), "Weapon_0");
    EXPECT_EQ(ElementalWeaponSwitcher::WeaponId(12), "Weapon_12");
}

} // namespace
