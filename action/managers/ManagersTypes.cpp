#include "action/managers/ManagersTypes.hpp"

#include "action/character/CharacterTypes.hpp"
#include "action/managers/FollowCamera.hpp"
#include "action/managers/FollowCameraZoom.hpp"
#include "action/managers/FrameworkEvent.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/GameManager.hpp"
#include "action/managers/LevelManager.hpp"
#include "action/managers/LoadingSceneManager.hpp"
#include "action/managers/LoadingScreen.hpp"
#include "action/managers/TriggerRelay.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "engine/render/RenderTypes.hpp"

namespace TopDown {

void RegisterManagersTypes() {
    Engine::RegisterPhysicsTypes();
    Engine::RegisterRenderTypes();
    RegisterCharacterTypes();
    Engine::Reflect::RegisterEnum<FrameworkEventType>("TopDown.FrameworkEventType");
    Engine::Reflect::RegisterEnum<LoadPhase>("TopDown.LoadPhase");
    Engine::Reflect::RegisterClass<LevelManager>("TopDown.LevelManager");
    Engine::Reflect::RegisterClass<GameManager>("TopDown.GameManager");
    Engine::Reflect::RegisterClass<GUIManager>("TopDown.GUIManager");
    Engine::Reflect::RegisterClass<LoadingScreen>("TopDown.LoadingScreen");
    Engine::Reflect::RegisterClass<TriggerRelay>("TopDown.TriggerRelay");
    Engine::Reflect::RegisterClass<FollowCamera>("TopDown.FollowCamera");
    Engine::Reflect::RegisterClass<FollowCameraZoom>("TopDown.FollowCameraZoom");
}

} // namespace TopDown
