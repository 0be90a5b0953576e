/*
 * Shows and hides the quit question, and leaves both the ending of the program and the choice of
 * whether the button shows, made once at the start, to the QuitRequest service.
 */
#include "game/menu/UIQuitPanel.hpp"

#include "engine/core/QuitRequest.hpp"
#include "engine/core/World.hpp"

namespace Tessivar::MainMenu {

void UIQuitPanel::OnStart() {
    quitButton->SetActive(GetWorld().Service<Engine::QuitRequest>().Available());
}

void UIQuitPanel::Open() {
    panel->SetActive(true);
}

void UIQuitPanel::Close() {
    panel->SetActive(false);
}

void UIQuitPanel::Quit() {
    GetWorld().Service<Engine::QuitRequest>().Request();
}

std::vector<Engine::Reflect::ContentRule> UIQuitPanel::ContentRules() {
    return {Engine::Reflect::Required("panel"), Engine::Reflect::Required("quitButton")};
}

} // namespace Tessivar::MainMenu
