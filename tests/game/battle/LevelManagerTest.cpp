#include "BattleFixture.hpp"
#include "action/managers/FollowCameraZoom.hpp"
#include "action/managers/GameManager.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/tween/Ease.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/battle/ElementalWeaponSwitcher.hpp"

#include <string>
#include <vector>

using namespace BattleTests;
using Tessivar::Battle::CharacterElementalType;
using Tessivar::Battle::ElementalMaterialSwitcher;
using Tessivar::Battle::ElementalWeaponSwitcher;
using Tessivar::Battle::LevelManager;
using TopDown::CharacterType;

namespace {

constexpr Engine::Vector3 SpawnAt{3, 0, 4};
constexpr float AuthoredZoom = 20;

class LevelManagerTest : public BattleTest {
protected:
    /// The player equips `element`, which is at upgrade `level`, with the account at `accountLevel`.
    void Equip(EElementType element, int level, int accountLevel) {
        auto& container = Container();
        container.ElementalType = element;
        container.PlayerProfile->AddElement(element, 1);
        container.PlayerProfile->GetElement(element)->level = level;
        container.PlayerProfile->accountLevel = accountLevel;
    }

    /// A hero template authored as Fire at level 0 with 1 health: one weapon slot whose switcher gives
    /// Ice at level 3 "Frostbite" and lower levels "Snowball", and a model that Ice paints "Frost".
    TopDown::Character& HeroTemplate(const std::string& name = "Hero",
                                     CharacterType type = CharacterType::Player) {
        FighterDef def{name, {}, type, EElementType::Fire, 0, 1, HeroLayer};
        TopDown::Character& hero = FighterTemplate(def);
        Engine::GameObject& object = hero.Owner();
        object.AddComponent<TopDown::CharacterHandleWeapon>();
        auto& weapons = object.AddComponent<ElementalWeaponSwitcher>();
        weapons.character = object.GetComponent<CharacterElementalType>();
        ElementalWeaponSwitcher::WeaponByType ice;
        ice.type = EElementType::Ice;
        ice.weapons = {{3, &GunTemplate("Frostbite")}, {0, &GunTemplate("Snowball")}};
        weapons.weapons = {ice};
        auto& looks = object.AddComponent<ElementalMaterialSwitcher>();
        looks.character = object.GetComponent<CharacterElementalType>();
        looks.materials = {{EElementType::Ice, std::make_shared<Engine::Material>("Frost")}};
        auto& model = world.CreateObject("Model", &object).AddComponent<Engine::SkinnedMeshRenderer>();
        model.SetSharedMaterial(std::make_shared<Engine::Material>("Plain"));
        looks.models = {&model};
        return hero;
    }

    /// The level manager with its spawn point and the follow-camera zoom (unless left out), made active.
    LevelManager& Level(std::vector<Engine::Ref<TopDown::Character>> templates, bool withZoom = true) {
        if (withZoom) {
            zoom = &world.CreateObject("Camera").AddComponent<TopDown::FollowCameraZoom>();
            zoom->SetWidth(AuthoredZoom);
        }
        Engine::GameObject& spawn = world.CreateObject("Spawn");
        spawn.transform.SetPosition(SpawnAt);
        LevelManager& level = InactiveLevelManager();
        level.initialSpawnPoint = &spawn;
        level.playableCharacters = std::move(templates);
        return level;
    }
    static TopDown::Character& Player(const LevelManager& level, std::size_t index = 0) {
        return *level.players.at(index);
    }
    std::vector<std::string> Warnings() const { return log.Messages(Engine::LogLevel::Warning); }

    TopDown::FollowCameraZoom* zoom = nullptr;
};

struct HeroCase {
    EElementType element;
    int level;
    int accountLevel;
    int health;
};

class HeroSetUpTest : public LevelManagerTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(HeroSetUpTest, TheHeroCarriesTheEquippedElementItsLevelAndTheAccountLevelsHealth) {
    const HeroCase& c = GetParam();
    Equip(c.element, c.level, c.accountLevel);
    LevelManager& level = Level({&HeroTemplate()});
    level.Owner().SetActive(true);
    Run(1);
    ASSERT_EQ(level.players.size(), 1u);
    TopDown::Character& hero = Player(level);
    EXPECT_EQ(hero.Owner().name, "Hero");
    EXPECT_EQ(hero.Owner().transform.Position(), SpawnAt);
    EXPECT_EQ(ElementOf(hero).Type, c.element);
    EXPECT_EQ(ElementOf(hero).Level, c.level);
    EXPECT_EQ(HealthOf(hero).InitialHealth(), c.health);
    EXPECT_EQ(HealthOf(hero).MaximumHealth(), c.health);
    EXPECT_EQ(HealthOf(hero).CurrentHealth(), c.health);
    EXPECT_TRUE(Warnings().empty());
}

// Two account levels of 500 and 800 health: later levels take the last one.
INSTANTIATE_TEST_SUITE_P(AccountLevels, HeroSetUpTest,
                         ::testing::Values(HeroCase{EElementType::Ice, 3, 2, 800},
                                           HeroCase{EElementType::Ice, 3, 0, 500},
                                           HeroCase{EElementType::Water, 0, 1, 800},
                                           HeroCase{EElementType::Lava, 5, 40, 800}));

TEST_F(LevelManagerTest, TheHerosLooksAndWeaponsFollowTheElementSetBeforeTheyChoose) {
    Equip(EElementType::Ice, 3, 0);
    LevelManager& level = Level({&HeroTemplate()});
    level.Owner().SetActive(true);
    Run(3);
    TopDown::Character& hero = Player(level);
    const auto* model = hero.Owner().FindChild("Model")->GetComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(model->SharedMaterial()->name, "Frost");
    const auto* slot = hero.Owner().GetComponent<TopDown::CharacterHandleWeapon>();
    ASSERT_NE(slot->CurrentWeapon(), nullptr);
    EXPECT_EQ(slot->CurrentWeapon()->weaponName, "Frostbite");
    EXPECT_EQ(slot->CurrentWeapon()->WeaponID(), "Weapon_0");
    // Marked by the set-up's run and by the element's own first run: two copies, both Ice at level 3.
    const auto copies = slot->CurrentWeapon()->Owner().GetComponents<CharacterElementalType>();
    ASSERT_EQ(copies.size(), 2u);
    for (const auto* copy : copies) {
        EXPECT_EQ(copy->Type, EElementType::Ice);
        EXPECT_EQ(copy->Level, 3);
    }
}

TEST_F(LevelManagerTest, TheZoomMovesTo80InTwoSecondsEasingOut) {
    Equip(EElementType::Ice, 0, 0);
    LevelManager& level = Level({&HeroTemplate()});
    level.Owner().SetActive(true);
    EXPECT_EQ(level.ZoomCamera(), zoom);
    Run(5);
    EXPECT_NEAR(zoom->Width(),
                AuthoredZoom + (80 - AuthoredZoom) * Engine::EaseValue(Engine::Ease::OutQuad, 0.5f / 2),
                Tolerance);
    Run(5);
    EXPECT_NEAR(zoom->Width(), AuthoredZoom + (80 - AuthoredZoom) * 0.75f, Tolerance);
    Run(10);
    EXPECT_FLOAT_EQ(zoom->Width(), 80);
    Run(5);
    EXPECT_FLOAT_EQ(zoom->Width(), 80);
}

TEST_F(LevelManagerTest, AnAiTemplateIsSetUpAsWellAndWarnedAboutOncePerTemplate) {
    Equip(EElementType::Ice, 2, 1);
    LevelManager& level = Level({&HeroTemplate("Hero"), &HeroTemplate("Scout", CharacterType::AI),
                                 &HeroTemplate("Guard", CharacterType::AI)});
    level.Owner().SetActive(true);
    Run(1);
    ASSERT_EQ(level.players.size(), 3u);
    const char* names[] = {"Hero", "Scout", "Guard"};
    for (std::size_t i = 0; i < 3; ++i) {
        TopDown::Character& player = Player(level, i);
        EXPECT_EQ(player.Owner().name, names[i]);
        EXPECT_EQ(ElementOf(player).Type, EElementType::Ice);
        EXPECT_EQ(ElementOf(player).Level, 2);
        EXPECT_EQ(HealthOf(player).CurrentHealth(), 800);
    }
    const std::string warning(TopDown::LevelManager::NotAPlayerWarning);
    EXPECT_EQ(warning,
              "LevelManager : The Character you've set in the LevelManager isn't a Player, which means "
              "it's probably not going to move. You can change that in the Character component of your "
              "prefab.");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{warning, warning}));
}

class UntouchedPlayersTest : public LevelManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UntouchedPlayersTest, CharactersPlacedInTheSceneOrCarriedOverGetNoSetUpAndNoZoom) {
    const bool carriedOver = GetParam();
    Equip(EElementType::Ice, 3, 1);
    LevelManager& level = Level({&HeroTemplate()});
    if (carriedOver) {
        auto& game = world.CreateObject("Game").AddComponent<TopDown::GameManager>();
        game.storedCharacter = &HeroTemplate("Carried");
    } else {
        level.sceneCharacters = {
            &Fighter({"Placed", {}, CharacterType::Player, EElementType::Water, 2, 100})};
    }
    level.Owner().SetActive(true);
    Run(25);
    ASSERT_EQ(level.players.size(), 1u);
    TopDown::Character& player = Player(level);
    EXPECT_EQ(player.Owner().name, carriedOver ? "Carried" : "Placed");
    EXPECT_EQ(ElementOf(player).Type, carriedOver ? EElementType::Fire : EElementType::Water);
    EXPECT_EQ(ElementOf(player).Level, carriedOver ? 0 : 2);
    EXPECT_EQ(HealthOf(player).MaximumHealth(), carriedOver ? 1 : 100);
    EXPECT_FLOAT_EQ(zoom->Width(), AuthoredZoom);
    EXPECT_EQ(world.FindObjectsOfType<TopDown::Character>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sources, UntouchedPlayersTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "CarriedOver" : "PlacedInScene"; });

TEST_F(LevelManagerTest, WithoutAFollowCameraZoomTheHeroIsStillSetUp) {
    Equip(EElementType::Ice, 1, 0);
    LevelManager& level = Level({&HeroTemplate()}, false);
    level.Owner().SetActive(true);
    Run(25);
    EXPECT_EQ(level.ZoomCamera(), nullptr);
    EXPECT_EQ(ElementOf(Player(level)).Type, EElementType::Ice);
    EXPECT_EQ(HealthOf(Player(level)).CurrentHealth(), 500);
}

TEST_F(LevelManagerTest, ATemplateWithoutElementalPartsIsPlacedAndTheMissingPartsReported) {
    Equip(EElementType::Ice, 1, 0);
    FighterDef plain{"Plain", {}, CharacterType::Player};
    plain.elemental = false;
    TopDown::Character& bare = FighterTemplate(plain);
    errorsExpected = true;
    LevelManager& level = Level({&bare, nullptr, &HeroTemplate()});
    level.Owner().SetActive(true);
    Run(1);
    ASSERT_EQ(level.players.size(), 2u);
    EXPECT_EQ(Player(level, 0).Owner().name, "Plain");
    EXPECT_EQ(HealthOf(Player(level, 0)).CurrentHealth(), 500);
    EXPECT_EQ(ElementOf(Player(level, 1)).Type, EElementType::Ice);
    const auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'Plain' has no CharacterElementalType"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Plain' has no ElementalMaterialSwitcher"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("the field playableCharacters/1 is empty"), std::string::npos) << errors[2];
}

TEST_F(LevelManagerTest, IsTheScenesLevelManagerWithItsConfigurationAndStartsFrozen) {
    Container();
    LevelManager& level = ActiveLevelManager();
    EXPECT_TRUE(level.IsFreeze);
    EXPECT_EQ(level.Config(), config);
    EXPECT_EQ(LevelManager::Instance(world), &level);
    EXPECT_EQ(TopDown::LevelManager::Instance(world), &level);
    world.DestroyNow(level.Owner());
    world.CreateObject("Plain").AddComponent<TopDown::LevelManager>();
    EXPECT_EQ(LevelManager::Instance(world), nullptr);
}

} // namespace
