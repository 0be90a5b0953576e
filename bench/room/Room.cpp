#include "bench/room/Room.hpp"

#include "action/ai/AIBrain.hpp"
#include "action/ai/AiTypes.hpp"
#include "action/character/Character.hpp"
#include "action/managers/ManagersTypes.hpp"
#include "action/weapons/Projectile.hpp"
#include "action/weapons/ProjectileWeapon.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"
#include "bench/room/AutoFire.hpp"
#include "bench/room/RoomContent.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/battle/BattleTypes.hpp"
#include "game/battle/UIHealthBarProgress.hpp"
#include "game/battle/encounters/EncounterTypes.hpp"

#include <atomic>
#include <cstdint>
#include <unistd.h>

namespace Bench {

namespace {

std::filesystem::path FreshFolder() {
    static std::atomic<int> rooms{0};
    auto path = std::filesystem::temp_directory_path() /
                ("elements-bench-room-" + std::to_string(::getpid()) + "-" + std::to_string(rooms++));
    std::filesystem::remove_all(path);
    return path;
}

} // namespace

Room::Room(const RoomPlan& plan) : folder(FreshFolder()) {
    TopDown::RegisterAiTypes();
    TopDown::RegisterManagersTypes();
    Tessivar::RegisterBattleTypes();
    Tessivar::RegisterEncounterTypes();
    Engine::Reflect::RegisterClass<AutoFire>("Bench.AutoFire");
    WriteRoomContent(folder, plan);
    world.SetContentRoot(folder);
    world.LoadScene(RoomSceneName);
}

Room::~Room() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void Room::Frame() {
    world.Tick(Step);
    if (!gunsSpread)
        SpreadGuns();
}

void Room::SpreadGuns() {
    gunsSpread = true;
    GunIntervalSpread spread;
    for (TopDown::ProjectileWeapon* gun : world.FindObjectsOfType<TopDown::ProjectileWeapon>())
        gun->timeBetweenUses *= spread.Next();
}

void Room::CountShots() {
    for (TopDown::ProjectileWeapon* gun : world.FindObjectsOfType<TopDown::ProjectileWeapon>())
        if (countedGuns.insert(std::uint64_t{gun->Id().index} << 32 | gun->Id().generation).second)
            shotCounters.push_back(gun->OnProjectileFired += [this](TopDown::Projectile&) { ++shotsFired; });
}

RoomCensus Room::Census() {
    // The hero's gun comes out a few frames after the room, so the count starts with the first census.
    CountShots();
    RoomCensus census;
    census.shotsFired = shotsFired;
    for (TopDown::AIBrain* brain : world.FindObjectsOfType<TopDown::AIBrain>()) {
        ++census.enemies;
        census.fighting += brain->CurrentStateName() == "Fight" ? 1 : 0;
        const TopDown::Character* character = brain->OwnerCharacter();
        census.moving +=
            character && character->MovementState().CurrentState() == TopDown::MovementStates::Walking ? 1
                                                                                                       : 0;
    }
    for (TopDown::WeaponAutoAim3D* aim : world.FindObjectsOfType<TopDown::WeaponAutoAim3D>())
        census.aiming += aim->Target() ? 1 : 0;
    census.projectiles = static_cast<int>(world.FindObjectsOfType<TopDown::Projectile>().size());
    census.healthBars =
        static_cast<int>(world.FindObjectsOfType<Tessivar::Battle::UIHealthBarProgress>().size());
    return census;
}

} // namespace Bench
