#include "game/menu/MainMenu.hpp"

#include "action/managers/LoadingSceneManager.hpp"

namespace Tessivar::MainMenu {

void MainMenu::OnStart() {
    for (const ButtonByType& entry : buttons) {
        const Configs::EElementType type = entry.Type();
        entry.Button()->OnClick().AddListener(*this, [this, type] { LoadLevel(type); });
    }
}

void MainMenu::LoadLevel(Configs::EElementType /*t*/) {
    // Passed on unchecked: an empty or unknown name is the scene loader's to report.
    TopDown::LoadingSceneManager::LoadScene(GetWorld(), levelNumber->Text(), LoadingScene);
}

} // namespace Tessivar::MainMenu
