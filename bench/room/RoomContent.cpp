#include "bench/room/RoomContent.hpp"

#include <fmt/format.h>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bench {

namespace {

namespace fs = std::filesystem;
using namespace RoomLayers;

using namespace RoomNumbers;
constexpr const char* HealthBar = "HealthBarProgress";

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string LayerList(const std::vector<int>& layers) {
    return fmt::format("[{}]", fmt::join(layers, ", "));
}

/// The components that make a fighter hurtable, and for the game's kit give it an element and a bar.
std::string Vitals(RoomKit kit, const char* characterType, const char* element) {
    if (kit == RoomKit::Framework)
        return fmt::format(
            R"({{"type": "TopDown.Health", "initialHealth": 100, "maximumHealth": 100, "invulnerable": true}},
  {{"type": "TopDown.Character", "characterType": "{}"}})",
            characterType);
    return fmt::format(R"({{"type": "TopDown.Character", "characterType": "{type}"}},
  {{"type": "Tessivar.Battle.CharacterElementalType", "id": "element", "Type": "{element}", "Level": 1}},
  {{"type": "Tessivar.Battle.ElementalHealth", "initialHealth": 100, "maximumHealth": 100, "invulnerable": true,
   "healthBarPrerfab": {{"template": "{bar}"}}, "healthBarPositionOffset": [0, 80]}})",
                       fmt::arg("type", characterType), fmt::arg("element", element),
                       fmt::arg("bar", HealthBar));
}

/// A gun and its bolt for a shooter whose shots hurt `targets`.
void WriteGun(const fs::path& templates, const std::string& name, const std::vector<int>& targets,
              float reach, float timeBetweenUses) {
    WriteText(templates / (name + "Gun.json"),
              fmt::format(R"({{"name": "{name}Gun", "components": [
  {{"type": "TopDown.ProjectileWeapon", "weaponName": "{name}Gun", "timeBetweenUses": {interval},
   "projectileTemplate": {{"template": "{name}Bolt"}}, "spawnOffset": [0, 0, {muzzle}]}},
  {{"type": "TopDown.WeaponAim"}},
  {{"type": "TopDown.WeaponAutoAim3D", "targetLayerMask": {targets}, "obstacleLayerMask": [{walls}],
   "scanRadius": {reach}, "durationBetweenScans": {look}}}]}})",
                          fmt::arg("name", name), fmt::arg("interval", timeBetweenUses),
                          fmt::arg("targets", LayerList(targets)), fmt::arg("walls", Walls),
                          fmt::arg("reach", reach), fmt::arg("muzzle", MuzzleOffset),
                          fmt::arg("look", LookInterval)));
    WriteText(templates / (name + "Bolt.json"),
              fmt::format(R"({{"name": "{name}Bolt", "layer": {shots}, "components": [
  {{"type": "Engine.SphereCollider", "isTrigger": true, "radius": {shotRadius}}},
  {{"type": "TopDown.Projectile", "speed": {speed}, "lifeTime": {life}}},
  {{"type": "TopDown.DamageOnTouch", "targetLayerMask": {targets}, "obstacleLayerMask": [{walls}],
   "damageCaused": 1, "flickerDuration": 0, "invincibilityDuration": 0, "consumption": "DestroySelf"}}]}})",
                          fmt::arg("name", name), fmt::arg("shots", Shots), fmt::arg("speed", ShotSpeed),
                          fmt::arg("life", ShotLifeTime(reach)), fmt::arg("shotRadius", ShotRadius),
                          fmt::arg("targets", LayerList(targets)), fmt::arg("walls", Walls)));
}

/// A grunt of one faction: looks for opponents within `reach`, walks up to `closeIn` of the nearest and
/// shoots it; goes back to looking when none is left in reach.
void WriteGrunt(const fs::path& templates, const RoomPlan& plan, const std::string& name, int layer,
                const char* element, const std::vector<int>& targets, float closeIn) {
    WriteGun(templates, name, targets, plan.reach, GruntInterval);
    WriteText(templates / (name + ".json"),
              fmt::format(R"({{"name": "{name}", "layer": {layer}, "components": [
  {{"type": "Engine.SphereCollider", "radius": {radius}}},
  {vitals},
  {{"type": "TopDown.CharacterMovement", "walkSpeed": {walk}}},
  {{"type": "TopDown.CharacterHandleWeapon", "initialWeapon": {{"template": "{name}Gun"}}}}],
 "children": [{{"name": "Brain", "components": [
  {{"type": "TopDown.AIBrain", "decisionFrequency": {look}, "states": [
    {{"stateName": "Seek", "actions": [{{"ref": "wait"}}],
     "transitions": [{{"decision": {{"ref": "spot"}}, "trueState": "Fight"}}]}},
    {{"stateName": "Fight", "actions": [{{"ref": "chase"}}, {{"ref": "shoot"}}],
     "transitions": [{{"decision": {{"ref": "spot"}}, "falseState": "Seek"}}]}}]}},
  {{"type": "TopDown.AIActionDoNothing", "id": "wait"}},
  {{"type": "TopDown.AIActionMoveTowardsTarget", "id": "chase", "minimumDistance": {closeIn}}},
  {{"type": "TopDown.AIActionShootAtTarget", "id": "shoot"}},
  {{"type": "TopDown.AIDecisionDetectTargetRadius", "id": "spot", "radius": {reach},
   "targetLayerMask": {targets}, "obstacleLayerMask": [{walls}]}}]}}]}})",
                          fmt::arg("name", name), fmt::arg("layer", layer),
                          fmt::arg("vitals", Vitals(plan.kit, "AI", element)),
                          fmt::arg("targets", LayerList(targets)), fmt::arg("reach", plan.reach),
                          fmt::arg("closeIn", closeIn), fmt::arg("walls", Walls),
                          fmt::arg("radius", FighterRadius), fmt::arg("walk", WalkSpeed),
                          fmt::arg("look", LookInterval)));
}

void WriteHero(const fs::path& templates, const RoomPlan& plan, const std::vector<int>& targets) {
    WriteGun(templates, "Hero", targets, plan.reach, HeroInterval);
    if (plan.kit == RoomKit::Framework) {
        WriteText(templates / "Hero.json",
                  fmt::format(R"({{"name": "Hero", "layer": {hero}, "components": [
  {{"type": "Engine.SphereCollider", "radius": {radius}}},
  {vitals},
  {{"type": "TopDown.CharacterMovement"}},
  {{"type": "TopDown.CharacterHandleWeapon", "initialWeapon": {{"template": "HeroGun"}}}},
  {{"type": "Bench.AutoFire"}}]}})",
                              fmt::arg("hero", Hero), fmt::arg("radius", FighterRadius),
                              fmt::arg("vitals", Vitals(plan.kit, "Player", "Fire"))));
        return;
    }
    // The game's level manager gives the hero the equipped element and its look.
    WriteText(templates / "Hero.json", fmt::format(R"({{"name": "Hero", "layer": {hero}, "components": [
  {{"type": "Engine.SphereCollider", "radius": {radius}}},
  {vitals},
  {{"type": "TopDown.CharacterMovement"}},
  {{"type": "TopDown.CharacterHandleWeapon", "initialWeapon": {{"template": "HeroGun"}}}},
  {{"type": "Tessivar.Battle.ElementalMaterialSwitcher", "character": {{"ref": "element"}},
   "materials": [{{"type": "Air", "material": {{"name": "Breeze"}}}}], "models": [{{"ref": "model"}}]}},
  {{"type": "Tessivar.PlayerAutoAttack"}}],
 "children": [{{"name": "Model", "id": "model", "components": [{{"type": "Engine.SkinnedMeshRenderer"}}]}}]}})",
                                                   fmt::arg("hero", Hero), fmt::arg("radius", FighterRadius),
                                                   fmt::arg("vitals", Vitals(plan.kit, "Player", "None"))));
    WriteText(templates / (std::string(HealthBar) + ".json"), R"({"name": "HealthBarProgress", "components": [
  {"type": "Engine.RectTransform"}, {"type": "Engine.CanvasGroup"},
  {"type": "Tessivar.Battle.UIHealthBarProgress", "fillBar": {"ref": "fill"}}],
 "children": [{"name": "Fill", "id": "fill", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Image"}]}]})");
}

/// Fire against Water and back at 1.5, levels of 1 and 1.2, one account level: damage that scales.
void WriteConfig(const fs::path& folder) {
    WriteText(folder / "config/battle.json", R"({
  "elements": {"elements": [{"type": "Fire", "damageToMultiplier": [{"type": "Water", "damage": 1.5}]},
                            {"type": "Water", "damageToMultiplier": [{"type": "Fire", "damage": 1.5}]}]},
  "levels": {"levels": [{}, {"damageMultiplierTo": 1.2}]},
  "accountLevels": {"levels": [{"health": 500}]},
  "dungeons": {"dungeons": [{"scene": "Room", "enemyType": "Water"}]}
})");
}

std::string Wall(float x, float z, float sizeX, float sizeZ) {
    return fmt::format(R"({{"name": "Wall", "layer": {walls}, "position": [{x}, 0, {z}],
     "components": [{{"type": "Engine.BoxCollider", "size": [{sx}, 2, {sz}]}}]}})",
                       fmt::arg("walls", Walls), fmt::arg("x", x), fmt::arg("z", z), fmt::arg("sx", sizeX),
                       fmt::arg("sz", sizeZ));
}

std::vector<std::string> Managers(RoomKit kit) {
    if (kit == RoomKit::Framework)
        return {R"({"name": "Level", "components": [{"type": "TopDown.LevelManager",
     "playableCharacters": [{"template": "Hero"}], "initialSpawnPoint": {"ref": "spawn"}}]})"};
    return {
        R"({"name": "Container", "components": [
     {"type": "Tessivar.Common.DependencyContainer", "Config": {"asset": "config/battle"}}]})",
        R"({"name": "Level", "components": [{"type": "Tessivar.Battle.LevelManager", "config": {"asset": "config/battle"},
     "IsFreeze": false, "playableCharacters": [{"template": "Hero"}], "initialSpawnPoint": {"ref": "spawn"}}]})",
        R"({"name": "Camera", "tag": "MainCamera", "position": [0, 60, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Engine.Camera", "orthographicSize": 40}]})",
        R"({"name": "Canvas", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Canvas"}],
     "children": [{"name": "Bars", "tag": "HealthBar", "components": [{"type": "Engine.RectTransform"}]}]})",
    };
}

} // namespace

void WriteRoomContent(const fs::path& folder, const RoomPlan& plan) {
    const fs::path templates = folder / "templates";
    const bool spread = plan.layout == RoomLayout::Spread;
    const float closeIn = CloseInDistance(plan);
    WriteGrunt(templates, plan, "RedGrunt", Red, "Fire", spread ? std::vector{Hero, Blue} : std::vector{Hero},
               closeIn);
    WriteGrunt(templates, plan, "BlueGrunt", Blue, "Water", {Hero, Red}, closeIn);
    WriteHero(templates, plan, spread ? std::vector{Red, Blue} : std::vector{Red});
    if (plan.kit == RoomKit::Game)
        WriteConfig(folder);

    // The managers first: the game's damage looks the level manager up, and the look-up walks the scene in
    // order.
    std::vector<std::string> objects{R"({"name": "Spawn", "id": "spawn", "position": [0, 0, 0]})"};
    for (std::string& manager : Managers(plan.kit))
        objects.push_back(std::move(manager));
    objects.push_back(R"({"name": "Game", "components": [{"type": "TopDown.GameManager"}]})");
    // As in the game's dungeons: shots pass through shots.
    objects.push_back(
        fmt::format(R"({{"name": "Physics", "components": [{{"type": "Engine.LayerCollisionRules",
     "ignoredPairs": [{{"first": {shots}, "second": {shots}}}]}}]}})",
                    fmt::arg("shots", Shots)));
    const float h = plan.halfSide;
    objects.push_back(Wall(0, h + 0.5f, 2 * h + 2, 1));
    objects.push_back(Wall(0, -h - 0.5f, 2 * h + 2, 1));
    objects.push_back(Wall(h + 0.5f, 0, 1, 2 * h + 2));
    objects.push_back(Wall(-h - 0.5f, 0, 1, 2 * h + 2));
    for (const EnemyPlacement& enemy : plan.enemies)
        objects.push_back(fmt::format(R"({{"instance": "{}", "position": [{}, 0, {}]}})", enemy.templateName,
                                      enemy.position.x, enemy.position.z));
    WriteText(folder / "scenes" / (std::string(RoomSceneName) + ".json"),
              fmt::format("{{\"objects\": [\n  {}\n]}}\n", fmt::join(objects, ",\n  ")));
}

} // namespace Bench
