#include "BattleFixture.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/battle/PlayerAutoAttack.hpp"
#include "game/battle/UIHealthBarProgress.hpp"

#include <filesystem>

using namespace BattleTests;

namespace {

// A dungeon authored as content, by the registered names: the loader must find every battle type and
// field, and the pieces must work together once loaded.
class SceneContentTest : public BattleTest {
protected:
    SceneContentTest() {
        world.SetContentRoot(std::filesystem::path(ELEMENTS_TEST_FIXTURES) / "battle" / "elemental");
    }
};

TEST_F(SceneContentTest, AnAuthoredDungeonPlacesAnArmedElementalHeroBesideItsEnemy) {
    world.LoadScene("Dungeon");
    Run(4);
    auto* level = Tessivar::Battle::LevelManager::Instance(world);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsFreeze);
    ASSERT_NE(level->Config(), nullptr);
    EXPECT_EQ(level->Config()->AccountLevels().GetLevel(0).Health(), 640);

    // The hero: the container's default element (Air) at level 0, the account level's health.
    TopDown::Character& hero = *level->Hero();
    EXPECT_EQ(hero.Owner().name, "Hero");
    EXPECT_EQ(hero.Owner().transform.Position(), (Engine::Vector3{2, 0, -1}));
    EXPECT_EQ(ElementOf(hero).Type, EElementType::Air);
    EXPECT_EQ(ElementOf(hero).Level, 0);
    EXPECT_EQ(HealthOf(hero).CurrentHealth(), 640);
    EXPECT_EQ(
        hero.Owner().FindChild("Model")->GetComponent<Engine::SkinnedMeshRenderer>()->SharedMaterial()->name,
        "Breeze");
    const TopDown::Weapon* gust =
        hero.Owner().GetComponent<TopDown::CharacterHandleWeapon>()->CurrentWeapon();
    ASSERT_NE(gust, nullptr);
    EXPECT_EQ(gust->WeaponID(), "Weapon_0");
    EXPECT_FLOAT_EQ(gust->timeBetweenUses, 0.25f);
    EXPECT_GT(static_cast<const TestGun*>(gust)->uses, 0);

    // The enemy authored as None fights with the dungeon's enemy element; a hit from the hero's weapon
    // counts with the weapon's copy: Air deals three times to Soil.
    Engine::GameObject* golemObject = world.ActiveScene().FindRoot("Golem");
    ASSERT_NE(golemObject, nullptr);
    auto& golem = *golemObject->GetComponent<TopDown::Character>();
    EXPECT_EQ(ElementOf(golem).Type, EElementType::Soil);
    HealthOf(golem).Damage(10, &gust->Owner(), 0, 0);
    EXPECT_EQ(HealthOf(golem).CurrentHealth(), 70);

    Engine::GameObject* bars = world.FindWithTag("HealthBar");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->ChildCount(), 2u);
    EXPECT_EQ(HealthOf(golem).HealthBar()->PositionCorrection(), (Engine::Vector2{0, 80}));
}

} // namespace
