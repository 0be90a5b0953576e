#pragma once

#include "action/health/Health.hpp"
#include "action/managers/TriggerRelay.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/Animator.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tessivar::Battle {

/// A door that opens once its enemies are dead and its spawners complete, shows an arrow 0.2 s later,
/// and closes behind the hero the first time something stays in its closing area.
class Door : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The animator states played on opening and closing.
    static constexpr std::string_view OpenState = "open";
    static constexpr std::string_view CloseState = "close";

    /// A pointer shown once the door has opened; may be empty.
    Engine::Ref<Engine::GameObject> arrow;
    /// Enemies placed in the scene that must die.
    std::vector<Engine::Ref<TopDown::Health>> enemies;
    /// Spawners that must be complete.
    std::vector<Engine::Ref<Spawner>> spawners;
    /// The area whose stay event closes the door; may be empty.
    Engine::Ref<TopDown::TriggerRelay> closingTrigger;

    /// Whether the door has opened.
    bool IsOpened() const { return isOpened; }
    /// How many death events of the listed enemies have arrived.
    std::int32_t CountDestroyed() const { return countDestroyed; }

protected:
    /// Takes the animator and subscribes to the enemies' deaths, the spawners' completions and the
    /// closing area.
    void OnCreate() override;

private:
    void OnEnemyDeath();
    void OpenCheck();
    void Open();
    void ShowArrow();
    void CloseAttempt();

    Engine::Ref<Engine::Animator> animator;
    std::int32_t countDestroyed = 0;
    bool isOpened = false;

    BOOST_DESCRIBE_CLASS(Door, (Engine::Component), (arrow, enemies, spawners, closingTrigger), (),
                         (animator, countDestroyed, isOpened))
};

} // namespace Tessivar::Battle
