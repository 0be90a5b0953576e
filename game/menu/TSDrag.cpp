#include "game/menu/TSDrag.hpp"

namespace Tessivar::MainMenu {

void TSDrag::OnPointerClick(const Engine::PointerEvent& /*event*/) {
    onClick.Invoke();
}

} // namespace Tessivar::MainMenu
