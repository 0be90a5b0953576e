#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

#include <boost/describe.hpp>

namespace Engine {
class World;
}

namespace Tessivar::Battle::UI {

/// Where a fight stands, counted from the scene.
struct BattleStatus {
    int health = 0;        ///< the hero's current health; 0 without a hero
    int maximumHealth = 0; ///< the hero's maximum health; 0 without a hero
    int enemiesLeft = 0;   ///< living enemies, and those the spawners have still to release
    int roomsCleared = 0;  ///< doors opened: each clears the room before it
    int rooms = 0;         ///< one before each door, and the room of the finish

    /// Counts the loaded scenes now.
    static BattleStatus Of(Engine::World& world);
};

/// The fight's fixed display, in one place on the screen while the camera follows the hero: the hero's
/// health as a bar and in figures ("80/100"), the enemies left ("Enemies left 3") and the rooms cleared of
/// the dungeon's rooms ("Rooms cleared 1/3"). Every part is optional.
class UIBattleStatus : public Engine::Component {
protected:
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Image> healthFill;
    Engine::Ref<Engine::TextLabel> healthText;
    Engine::Ref<Engine::TextLabel> enemiesText;
    Engine::Ref<Engine::TextLabel> roomsText;

    BOOST_DESCRIBE_CLASS(UIBattleStatus, (Engine::Component), (), (),
                         (healthFill, healthText, enemiesText, roomsText))
};

} // namespace Tessivar::Battle::UI
