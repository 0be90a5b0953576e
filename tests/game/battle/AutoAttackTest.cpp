#include "BattleFixture.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"
#include "game/battle/PlayerAutoAttack.hpp"

using namespace BattleTests;
using Tessivar::PlayerAutoAttack;

namespace {

class AutoAttackTest : public BattleTest {
protected:
    /// A gun template; an aimed one locks on the enemy layer within 10.
    TestGun& Gun(const std::string& name, bool aimed,
                 TopDown::TriggerMode mode = TopDown::TriggerMode::SemiAuto, float timeBetweenUses = 0) {
        TestGun& gun = GunTemplate(name);
        gun.triggerMode = mode;
        gun.timeBetweenUses = timeBetweenUses;
        if (aimed) {
            gun.Owner().AddComponent<TopDown::WeaponAim>();
            auto& autoAim = gun.Owner().AddComponent<TopDown::WeaponAutoAim3D>();
            autoAim.targetLayerMask = Engine::LayerMask::Of({EnemyLayer});
            autoAim.scanRadius = 10;
            autoAim.durationBetweenScans = 0.1f;
        }
        return gun;
    }

    /// The hero at the origin with one slot per gun template, in order, and the auto attack.
    PlayerAutoAttack& Hero(std::initializer_list<TestGun*> templates) {
        Engine::GameObject& object = world.CreateObject("Hero");
        object.SetActive(false);
        object.layer = HeroLayer;
        object.AddComponent<Engine::SphereCollider>();
        object.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        object.AddComponent<TopDown::Health>();
        for (TestGun* gun : templates)
            object.AddComponent<TopDown::CharacterHandleWeapon>().initialWeapon = gun;
        auto& attack = object.AddComponent<PlayerAutoAttack>();
        object.SetActive(true);
        return attack;
    }
    TopDown::Character& Enemy(Engine::Vector3 position) {
        FighterDef def{"Enemy", position};
        def.elemental = false;
        return Fighter(def);
    }
    /// The uses of the gun held in each slot.
    static std::vector<int> Uses(const PlayerAutoAttack& attack) {
        std::vector<int> out;
        for (const auto& slot : attack.Weapons())
            out.push_back(static_cast<TestGun*>(slot->CurrentWeapon())->uses);
        return out;
    }
    /// Lets the slots equip and the aims lock on, then counts from zero.
    void WarmUp(const PlayerAutoAttack& attack) {
        Run(3);
        for (const auto& slot : attack.Weapons())
            static_cast<TestGun*>(slot->CurrentWeapon())->uses = 0;
    }
};

TEST_F(AutoAttackTest, EachSlotFiresWhileItsAimHoldsATargetAndThePassStopsAtASlotWithoutAim) {
    struct Case {
        const char* name;
        bool firstAimed;
        bool secondAimed;
        bool enemy;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"both slots aimed", true, true, true, {5, 5}},
        {"no target, no shot", true, true, false, {0, 0}},
        {"the second slot has no aim", true, false, true, {5, 0}},
        {"the first slot has no aim: the second never fires", false, true, true, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAutoAttack& attack = Hero({&Gun("First", c.firstAimed), &Gun("Second", c.secondAimed)});
        TopDown::Character* enemy = c.enemy ? &Enemy({4, 0, 0}) : nullptr;
        WarmUp(attack);
        Run(5);
        EXPECT_EQ(Uses(attack), c.expected);
        world.DestroyNow(attack.Owner());
        if (enemy)
            world.DestroyNow(enemy->Owner());
    }
}

TEST_F(AutoAttackTest, KeepsTheAutoAimLookedUpLast) {
    PlayerAutoAttack& attack = Hero({&Gun("First", true), &Gun("Second", true)});
    Run(2);
    const TopDown::Weapon* second = attack.Weapons()[1]->CurrentWeapon();
    EXPECT_EQ(attack.AutoAim(), second->Owner().GetComponent<TopDown::WeaponAutoAim3D>());
}

TEST_F(AutoAttackTest, ATargetWhoseObjectIsInactiveIsNotFiredAt) {
    PlayerAutoAttack& attack = Hero({&Gun("Gun", true)});
    TopDown::Character& enemy = Enemy({4, 0, 0});
    WarmUp(attack);
    Run(1);
    ASSERT_EQ(Uses(attack), std::vector<int>{1});
    // The auto aim still holds the target when the attack looks this frame: it drops it only later.
    enemy.Owner().SetActive(false);
    ASSERT_EQ(attack.AutoAim()->Target(), &enemy.Owner());
    Run(3);
    EXPECT_EQ(Uses(attack), std::vector<int>{1});
}

TEST_F(AutoAttackTest, NothingStopsShootingOnceTheTargetIsGone) {
    // An automatic weapon keeps its trigger held: it goes on firing at its own pace.
    PlayerAutoAttack& attack = Hero({&Gun("Gun", true, TopDown::TriggerMode::Auto, 0.2f)});
    TopDown::Character& enemy = Enemy({4, 0, 0});
    WarmUp(attack);
    world.DestroyNow(enemy.Owner());
    Run(10);
    EXPECT_EQ(Uses(attack), std::vector<int>{5});
}

} // namespace
