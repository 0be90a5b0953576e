#pragma once

#include "action/character/Character.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>
#include <string_view>
#include <vector>

namespace TopDown {

/// Places the playable characters of a level and owns the list of players ("TopDown.LevelManager").
/// At creation it records the initial spawn point's position; when first active it calls
/// `InstantiatePlayableCharacters` and then `Initialization`, which points the scene's follow camera at the
/// first player and raises the level start event. A game's level manager adds to what a template's copy
/// gets through `SetUpPlayableCharacter` and `OnPlayableCharactersSpawned`.
class LevelManager : public Engine::Component {
public:
    /// The level needs a GUI manager to show its screens.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// The warning logged for a playable template whose character is not of the player type.
    static constexpr std::string_view NotAPlayerWarning =
        "LevelManager : The Character you've set in the LevelManager isn't a Player, which means it's "
        "probably "
        "not going to move. You can change that in the Character component of your prefab.";

    /// Templates of the characters created for the players at the initial spawn point.
    std::vector<Engine::Ref<Character>> playableCharacters;
    /// Characters already placed in the scene; when there are any, they become the players instead.
    std::vector<Engine::Ref<Character>> sceneCharacters;
    /// Where created characters appear; its position is read at creation.
    Engine::Ref<Engine::GameObject> initialSpawnPoint;

    /// The players of the level, first the hero; filled when the manager first becomes active.
    std::vector<Engine::Ref<Character>> players;

    /// The level's manager: the first active one in the loaded scenes, or null.
    static LevelManager* Instance(Engine::World& world);

    /// The initial spawn point's position as recorded at creation; zero when there is none.
    Engine::Vector3 InitialSpawnPointPosition() const { return initialSpawnPointPosition; }
    /// The first player, or null.
    Character* Hero() const;

    /// Fills `players`: the game manager's stored character if it holds one, else the characters placed
    /// in the scene if there are any, else a copy of each playable template (set up by
    /// `SetUpPlayableCharacter`; an error for a missing template, a warning for each that is not of the
    /// player type), followed by `OnPlayableCharactersSpawned`.
    void InstantiatePlayableCharacters();

protected:
    /// Records the initial spawn point's position. Overrides call this first.
    void OnCreate() override;
    /// Places the characters, then runs `Initialization`.
    void OnStart() override;
    /// The set-up after the characters are placed: the follow camera and the level start event.
    virtual void Initialization();
    /// What a game adds to a fresh copy of a playable template, before it joins the players. Nothing here.
    virtual void SetUpPlayableCharacter(Character&) {}
    /// Runs once after the copies of the playable templates have joined the players (not when the stored
    /// or placed characters are used, nor when there are no templates). Nothing here.
    virtual void OnPlayableCharactersSpawned() {}
    /// A copy of `characterTemplate` at the initial spawn point with no rotation, named like the template
    /// (without the suffix that copying adds).
    Character& SpawnCharacter(const Character& characterTemplate);

    Engine::Vector3 initialSpawnPointPosition;

    BOOST_DESCRIBE_CLASS(LevelManager, (Engine::Component),
                         (playableCharacters, sceneCharacters, initialSpawnPoint), (), ())
};

} // namespace TopDown
