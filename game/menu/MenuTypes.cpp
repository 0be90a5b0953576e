#include "game/menu/MenuTypes.hpp"

#include "action/managers/ManagersTypes.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/battle/BattleTypes.hpp"
#include "game/data/DataTypes.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/TSDrag.hpp"
#include "game/menu/UICardGrid.hpp"
#include "game/menu/UIElementItem.hpp"
#include "game/menu/UILoadFailedPanel.hpp"
#include "game/menu/UIMainMenu.hpp"
#include "game/menu/UIQuitPanel.hpp"
#include "game/menu/UISettings.hpp"
#include "game/menu/UITutorial.hpp"
#include "game/menu/UIUpgradePanel.hpp"

namespace Tessivar {

void RegisterMenuTypes() {
    using namespace MainMenu;
    using Engine::Reflect::AddProperty;
    using Engine::Reflect::RegisterClass;
    Engine::RegisterUiTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterMediaTypes();
    RegisterDataTypes();
    // The menu's hero model carries the battle's element holder and material switcher, and the scene
    // loader's loading screen is authored with the framework's types.
    RegisterBattleTypes();
    TopDown::RegisterManagersTypes();

    RegisterClass<TSDrag>("Tessivar.MainMenu.TSDrag");

    auto& card = RegisterClass<UIElementItem>("Tessivar.MainMenu.UIElementItem");
    AddProperty(card, "Element", &UIElementItem::Element);
    AddProperty(card, "Available", static_cast<bool (UIElementItem::*)() const>(&UIElementItem::Available),
                static_cast<void (UIElementItem::*)(bool)>(&UIElementItem::Available));
    RegisterClass<UIElementItem::ItemByElement>("Tessivar.MainMenu.UIElementItem+ItemByElement");
    RegisterClass<UIElementItem::Target>("Tessivar.MainMenu.UIElementItem+Target");

    RegisterClass<UIUpgradePanel>("Tessivar.MainMenu.UIUpgradePanel");
    RegisterClass<UIUpgradePanel::Element>("Tessivar.MainMenu.UIUpgradePanel+Element");

    RegisterClass<UIMainMenu>("Tessivar.MainMenu.UIMainMenu");
    RegisterClass<UICardGrid>("Tessivar.MainMenu.UICardGrid");
    RegisterClass<UITutorial>("Tessivar.MainMenu.UITutorial");
    RegisterClass<UIQuitPanel>("Tessivar.MainMenu.UIQuitPanel");
    RegisterClass<UISettings>("Tessivar.MainMenu.UISettings");
    RegisterClass<UILoadFailedPanel>("Tessivar.MainMenu.UILoadFailedPanel");
    // Spelled out: inside this namespace the launcher's class name would also name the namespace.
    using Launcher = Tessivar::MainMenu::MainMenu;
    RegisterClass<Launcher>("Tessivar.MainMenu.MainMenu");
    auto& launchButton = RegisterClass<Launcher::ButtonByType>("Tessivar.MainMenu.MainMenu+ButtonByType");
    AddProperty(launchButton, "Type", &Launcher::ButtonByType::Type);
    AddProperty(launchButton, "Button", &Launcher::ButtonByType::Button);
}

} // namespace Tessivar
