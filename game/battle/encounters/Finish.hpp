#pragma once

#include "action/managers/TriggerRelay.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle {

/// The end of a dungeon: once the last spawner completes it shows its arrow and arms its area; the hero
/// entering the area then shows the victory screen, once.
class Finish : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();

    /// The finish area.
    Engine::Ref<TopDown::TriggerRelay> trigger;
    /// The spawner whose completion arms the finish.
    Engine::Ref<Spawner> finishedSpawner;
    /// Shown when the finish is armed.
    Engine::Ref<Engine::GameObject> arrow;

protected:
    /// Waits for the spawner's completion.
    void OnCreate() override;

private:
    void Arm();
    void Enter();

    BOOST_DESCRIBE_CLASS(Finish, (Engine::Component), (trigger, finishedSpawner, arrow), (), ())
};

} // namespace Tessivar::Battle
