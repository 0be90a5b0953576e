#include "game/battle/encounters/Finish.hpp"

#include "action/managers/GUIManager.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/battle/encounters/BoundHandler.hpp"

#include <stdexcept>

namespace Tessivar::Battle {

void Finish::OnCreate() {
    finishedSpawner.Value().OnComplete.Subscribe(*this, BindHandler(*this, &Finish::Arm, "arming"));
}

void Finish::Arm() {
    // A missing arrow is only a missing hint: the finish still arms, so that the level can be won.
    if (Engine::GameObject* pointer = arrow.Get())
        pointer->SetActive(true);
    else
        Engine::Log::Error(Engine::Lifecycle::DescribeFailure(
            "The arrow", this, "the field arrow is empty; the finish arms without showing it"));
    trigger.Value().onEnter.AddListener(*this, BindHandler(*this, &Finish::Enter, "the hero's arrival"));
}

void Finish::Enter() {
    TopDown::GUIManager* gui = TopDown::GUIManager::Instance(GetWorld());
    if (!gui)
        throw std::runtime_error("the scene has no GUI manager to show the victory screen");
    gui->Show(TopDown::GUIManager::WinScreen);
    trigger.Value().onEnter.RemoveAllListeners();
}

std::vector<Engine::Reflect::ContentRule> Finish::ContentRules() {
    return {Engine::Reflect::Required("trigger"), Engine::Reflect::Required("finishedSpawner")};
}

} // namespace Tessivar::Battle
