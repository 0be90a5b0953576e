#pragma once

#include "action/managers/FollowCameraZoom.hpp"
#include "action/managers/LevelManager.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/AssetCodec.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "game/data/ConfigData.hpp"

#include <boost/describe.hpp>
#include <memory>
#include <vector>

namespace Tessivar::Battle {

/// The dungeon's level manager ("Tessivar.Battle.LevelManager"): the framework's, except that the hero
/// is made with the equipped element, its upgrade level and the account level's health, and the camera
/// zooms out to 80 as the level starts. Holds the configuration of the battle and its freeze flag.
class LevelManager : public TopDown::LevelManager {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The framework's, and the parts of the dungeon that the characters it makes need: the health-bar
    /// container and the follow-camera zoom.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// The zoom width the follow camera moves to as the level starts, and the seconds it takes.
    static constexpr float StartZoomWidth = 80;
    static constexpr float StartZoomDuration = 2;

    /// True while the battle has not started; spawners wait for false.
    bool IsFreeze = true;

    /// The game configuration authored in the scene (empty when the scene has none).
    const std::shared_ptr<const Configs::ConfigData>& Config() const { return config; }
    /// Logs, once for this level, that it has no configuration, and what is done without it.
    void ReportNoConfig() const;
    /// The scene's follow-camera zoom found at creation, or null.
    TopDown::FollowCameraZoom* ZoomCamera() const { return zoomCamera.Get(); }

    /// The scene's level manager when it is the game's one, else null.
    static LevelManager* Instance(Engine::World& world);

protected:
    /// The framework's creation step, then finds the follow-camera zoom.
    void OnCreate() override;
    /// The equipped element, its level, the account level's health, the look and the weapons of a hero
    /// made from a template.
    void SetUpPlayableCharacter(TopDown::Character& hero) override;
    /// The camera's zoom out as the level starts.
    void OnPlayableCharactersSpawned() override;

private:
    std::shared_ptr<const Configs::ConfigData> config;
    Engine::Ref<TopDown::FollowCameraZoom> zoomCamera;
    /// Every hit asks for the configuration: without one it is said once, not at every hit.
    mutable bool toldNoConfig = false;

    BOOST_DESCRIBE_CLASS(LevelManager, (TopDown::LevelManager), (IsFreeze), (), (config))
};

} // namespace Tessivar::Battle
