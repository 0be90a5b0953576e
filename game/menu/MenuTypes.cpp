#include "game/menu/MenuTypes.hpp"

#include "engine/media/MediaTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/data/DataTypes.hpp"
#include "game/menu/TSDrag.hpp"
#include "game/menu/UIElementItem.hpp"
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

    RegisterClass<TSDrag>("Tessivar.MainMenu.TSDrag");

    auto& card = RegisterClass<UIElementItem>("Tessivar.MainMenu.UIElementItem");
    AddProperty(card, "Element", &UIElementItem::Element);
    AddProperty(card, "Available", static_cast<bool (UIElementItem::*)() const>(&UIElementItem::Available),
                static_cast<void (UIElementItem::*)(bool)>(&UIElementItem::Available));
    RegisterClass<UIElementItem::ItemByElement>("Tessivar.MainMenu.UIElementItem+ItemByElement");
    RegisterClass<UIElementItem::Target>("Tessivar.MainMenu.UIElementItem+Target");

    RegisterClass<UIUpgradePanel>("Tessivar.MainMenu.UIUpgradePanel");
    RegisterClass<UIUpgradePanel::Element>("Tessivar.MainMenu.UIUpgradePanel+Element");
}

} // namespace Tessivar
