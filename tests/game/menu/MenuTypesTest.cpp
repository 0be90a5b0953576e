#include "game/menu/MenuTypes.hpp"

#include "engine/reflect/Registry.hpp"
#include "engine/ui/Draggable.hpp"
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

#include <gtest/gtest.h>
#include <string>
#include <typeindex>
#include <vector>

using namespace Tessivar::MainMenu;
using Engine::Reflect::Registry;

namespace {

std::vector<std::string> FieldNames(const Engine::Reflect::TypeInfo& type) {
    std::vector<std::string> names;
    for (const auto& field : type.fields)
        names.push_back(field.name);
    return names;
}

TEST(MenuTypesTest, TheMenuTypesAreRegisteredUnderTheirQualifiedNamesWithTheirAuthoredFieldsInOrder) {
    Tessivar::RegisterMenuTypes();
    Tessivar::RegisterMenuTypes(); // a second call changes nothing
    struct Case {
        const char* name;
        std::type_index type;
        std::vector<std::string> fields;
    } cases[] = {
        {"Tessivar.MainMenu.TSDrag", typeid(TSDrag), {"onClick"}},
        {"Tessivar.MainMenu.UIElementItem",
         typeid(UIElementItem),
         {"container", "drag", "count", "title", "owned", "target", "itemsByElement"}},
        {"Tessivar.MainMenu.UIElementItem+ItemByElement",
         typeid(UIElementItem::ItemByElement),
         {"element", "item"}},
        {"Tessivar.MainMenu.UIElementItem+Target",
         typeid(UIElementItem::Target),
         {"xMin", "xMax", "yMin", "yMax"}},
        {"Tessivar.MainMenu.UIUpgradePanel",
         typeid(UIUpgradePanel),
         {"title", "count", "icon", "needCountProgress", "needCountTxt", "baseElementPanel", "consistOfPanel",
          "consistOfLeft", "consistOfRight", "damageTo", "damageFrom", "common", "closeBtn", "upgradeBtn",
          "price"}},
        {"Tessivar.MainMenu.UIUpgradePanel+Element",
         typeid(UIUpgradePanel::Element),
         {"panel", "title", "icon", "damageTo", "damageFrom"}},
        {"Tessivar.MainMenu.UIMainMenu",
         typeid(UIMainMenu),
         {"creationPanel",
          "laboratory",
          "upgradePanel",
          "laboratoryModel",
          "elementalModel",
          "laboratoryOpenBtn",
          "laboratoryCloseBtn",
          "lobbyModel",
          "accountLevel",
          "coins",
          "nextEnemyElement",
          "elementalMaterial",
          "elementalAnimator",
          "elementalType",
          "elementsContainer",
          "elementPrefab",
          "helpBtn",
          "labElementLeft",
          "labElementRight",
          "labElementResult",
          "helpElementResult",
          "laboratoryLight",
          "revertLab",
          "eventSystem",
          "mergeSound",
          "experimentSound",
          "timeToHelp",
          "timerSubstrate",
          "premergeEffects",
          "mergeEffect",
          "targetEffect",
          "prevExperimentEffect",
          "laboratoryEffects",
          "tutorialItem",
          "tutorialItem2"}},
        {"Tessivar.MainMenu.UITutorial",
         typeid(UITutorial),
         {"upgradePanel", "mainMenu", "tutorialStart", "tutorialClickFire", "tutorialWeakToWater",
          "tutorialCloseUpgrade", "tutorialGoTolaboratory", "tutorialClickFireLab", "tutorialClickIceLab",
          "tutorialYourHaveWater", "tutorialCloseLab", "tutorialLetsFight", "tutorialReceivedFire",
          "tutorialUpgradeFire", "tutorialCloseUpgrade2", "tutorialLetsFight2"}},
        {"Tessivar.MainMenu.UICardGrid", typeid(UICardGrid), {"origin", "spacing", "columns", "rows"}},
        {"Tessivar.MainMenu.UIQuitPanel", typeid(UIQuitPanel), {"panel", "quitButton"}},
        {"Tessivar.MainMenu.UISettings",
         typeid(UISettings),
         {"musicValue", "effectsValue", "contrastValue", "fullscreenValue", "fullscreenRow"}},
        {"Tessivar.MainMenu.UILoadFailedPanel", typeid(UILoadFailedPanel), {"panel"}},
        {"Tessivar.MainMenu.MainMenu",
         typeid(Tessivar::MainMenu::MainMenu),
         {"buttons", "accountLevel", "elementalLevel", "levelNumber"}},
        {"Tessivar.MainMenu.MainMenu+ButtonByType",
         typeid(Tessivar::MainMenu::MainMenu::ButtonByType),
         {"type", "btn"}},
    };
    for (const Case& c : cases) {
        const auto* byName = Registry::Instance().Find(c.name);
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_EQ(byName, Registry::Instance().Find(c.type)) << c.name;
        EXPECT_EQ(FieldNames(*byName), c.fields) << c.name;
    }
    const auto* drag = Registry::Instance().Find("Tessivar.MainMenu.TSDrag");
    ASSERT_NE(drag->Base(), nullptr);
    EXPECT_EQ(drag->Base()->cppType, std::type_index(typeid(Engine::Draggable)));
    EXPECT_NE(drag->FindField("onBeginDrag"), nullptr) << "the drag component's fields are authored too";
    const auto* card = Registry::Instance().Find("Tessivar.MainMenu.UIElementItem");
    for (const char* method : {"OnStartDrag", "OnEndDrag", "OnClickPointer", "EnableDrag"})
        EXPECT_NE(card->FindMethod(method), nullptr) << method;
    EXPECT_NE(Registry::Instance().Find("Tessivar.MainMenu.UIUpgradePanel")->FindMethod("UpdateElement"),
              nullptr);
    // What authored controls call: the laboratory buttons of other screens and the tutorial's steps.
    const auto* menu = Registry::Instance().Find("Tessivar.MainMenu.UIMainMenu");
    for (const char* method : {"OpenLaboratory", "CloseLaboratory"})
        EXPECT_NE(menu->FindMethod(method), nullptr) << method;
    const auto* quit = Registry::Instance().Find("Tessivar.MainMenu.UIQuitPanel");
    for (const char* method : {"Open", "Close", "Quit"})
        EXPECT_NE(quit->FindMethod(method), nullptr) << method;
    const auto* tutorial = Registry::Instance().Find("Tessivar.MainMenu.UITutorial");
    for (const char* method :
         {"Tutorial_Start", "Tutorial_ClickOnFire", "Tutorial_WeakWater", "Tutorial_CloseUpgrade",
          "Tutorial_GoToLaboratory", "Tutorial_ClickFireLab", "Tutorial_ClickIceLab",
          "Tutorial_YourHaveWater", "Tutorial_CloseLab", "Tutorial_LetsFight", "Tutorial_ReceivedFire",
          "Tutorial_UpgradeFire", "Tutorial_CloseUpgrade2", "Tutorial_LetsFight2"})
        EXPECT_NE(tutorial->FindMethod(method), nullptr) << method;
    const auto* settings = Registry::Instance().Find("Tessivar.MainMenu.UISettings");
    for (const char* method :
         {"MusicDown", "MusicUp", "EffectsDown", "EffectsUp", "ToggleHighContrast", "ToggleFullscreen"})
        EXPECT_NE(settings->FindMethod(method), nullptr) << method;
    const auto* button = Registry::Instance().Find("Tessivar.MainMenu.MainMenu+ButtonByType");
    for (const char* property : {"Type", "Button"}) {
        ASSERT_NE(button->FindProperty(property), nullptr) << property;
        EXPECT_FALSE(button->FindProperty(property)->set) << property << " is read-only";
    }
    Tessivar::MainMenu::MainMenu::ButtonByType entry;
    EXPECT_EQ(std::any_cast<Tessivar::Configs::EElementType>(button->FindProperty("Type")->get(&entry)),
              Tessivar::Configs::EElementType::Air);
}

TEST(MenuTypesTest, TheCardsPropertiesReadAndWriteThroughTheRegistry) {
    Tessivar::RegisterMenuTypes();
    UIElementItem card;
    const auto* type = Registry::Instance().Find("Tessivar.MainMenu.UIElementItem");
    const auto* element = type->FindProperty("Element");
    const auto* available = type->FindProperty("Available");
    ASSERT_NE(element, nullptr);
    ASSERT_NE(available, nullptr);
    EXPECT_FALSE(element->set) << "read-only";
    EXPECT_EQ(std::any_cast<Tessivar::Configs::EElementType>(element->get(&card)),
              Tessivar::Configs::EElementType::Water);
    available->set(&card, std::any(false));
    EXPECT_FALSE(card.Available());
    EXPECT_FALSE(std::any_cast<bool>(available->get(&card)));
}

} // namespace
