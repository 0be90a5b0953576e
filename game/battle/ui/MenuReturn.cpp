#include "game/battle/ui/MenuReturn.hpp"

#include "action/managers/LoadingSceneManager.hpp"

namespace Tessivar::Battle::UI {

void ReturnToMenu(Engine::World& world) {
    TopDown::LoadingSceneManager::LoadScene(world, MenuScene, LoadingScene);
}

} // namespace Tessivar::Battle::UI
