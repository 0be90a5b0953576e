#include "ContentWorld.hpp"
#include "app/headless/AuthoredField.hpp"
#include "app/headless/BotPointer.hpp"
#include "app/headless/UiTargets.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiSpace.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/UIElementItem.hpp"
#include "game/menu/UIMainMenu.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ContentTests {

namespace {

using Tessivar::Configs::EElementType;
using Tessivar::MainMenu::UIElementItem;
using Tessivar::MainMenu::UIMainMenu;

/// The shipped menu with its tutorial, a finger on it, and what an off-script gesture could change.
class TutorialMenu {
public:
    /// What a tap or a drop outside the tutorial's highlight must leave as it was.
    struct State {
        std::vector<std::string> lists;
        bool panel = false;
        bool laboratory = false;
        bool leftSlot = false;
        bool rightSlot = false;
        int merges = 0;
        std::map<EElementType, int> counts;
        int tutorial = 0;

        bool operator==(const State&) const = default;
        friend void PrintTo(const State& s, std::ostream* out) {
            *out << "lists";
            for (const std::string& list : s.lists)
                *out << ' ' << list;
            *out << "; panel " << s.panel << ", laboratory " << s.laboratory << ", slots " << s.leftSlot
                 << s.rightSlot << ", merges " << s.merges << ", tutorial " << s.tutorial << ", cards";
            for (const auto& [type, count] : s.counts)
                *out << ' ' << static_cast<int>(type) << 'x' << count;
        }
    };

    void Open(int tutorial, int dungeon) {
        game.Load("Main");
        game.Profile().tutorial = tutorial;
        game.Profile().dungeon = dungeon;
        game.Frames(30);
        merge = Menu().OnMerge += [this] {
            ++merges;
        };
    }
    UIMainMenu& Menu() { return *game.Find("Menu")->GetComponent<UIMainMenu>(); }
    /// Taps the tutorial's control at `path` under "TutorialCanvas" and lets the step settle.
    void Follow(const std::string& path) {
        Engine::GameObject* control = game.Find("TutorialCanvas/" + path);
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(control->ActiveInHierarchy()) << path;
        Gesture([&] { finger.Tap(*Point(*control)); });
    }
    std::optional<Engine::Vector2> Point(const Engine::GameObject& object) {
        return Headless::PressPoint(game.World(), object);
    }
    /// The middle of `object` on the screen, covered or not.
    static Engine::Vector2 Middle(const Engine::GameObject& object) {
        return object.GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    Engine::GameObject& Card(EElementType type) {
        for (const auto& item : Menu().ElementItems())
            if (UIElementItem* card = item.Get(); card && card->Element() == type)
                return card->Owner();
        throw std::runtime_error("no card of that element");
    }
    /// The middle of the hero area of `card`, on the screen.
    Engine::Vector2 HeroArea(const Engine::GameObject& card) {
        const auto area =
            Headless::AuthoredField<UIElementItem::Target>(*card.GetComponent<UIElementItem>(), "target");
        const Engine::Vector3 centre{(area->xMin + area->xMax) / 2, (area->yMin + area->yMax) / 2,
                                     card.transform.Position().z};
        return Engine::WorldToScreen(card, centre);
    }
    void Gesture(const std::function<void()>& start) {
        start();
        while (finger.Busy()) {
            finger.Step();
            game.Frames(1);
        }
        game.Frames(30);
    }
    State Now() {
        State state;
        const Engine::GameObject& canvas = *game.Find("TutorialCanvas");
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
            if (canvas.Child(i).ActiveSelf())
                state.lists.push_back(canvas.Child(i).name);
        state.panel = game.Shown("Canvas/UpgradePanel");
        state.laboratory = game.Shown("Canvas/Laboratory");
        state.leftSlot = game.Shown("Canvas/Laboratory/LeftSlotPlate/LeftSlot");
        state.rightSlot = game.Shown("Canvas/Laboratory/RightSlotPlate/RightSlot");
        state.merges = merges;
        for (const auto& entry : game.Profile().elements)
            state.counts[entry->type] = entry->count;
        state.tutorial = game.Profile().tutorial;
        return state;
    }

    ContentWorld game;
    Headless::BotPointer finger{game.World()};
    int merges = 0;
    Engine::Connection merge;
};

/// Each case on a menu of its own: a new game with a new profile.
using Gesture = std::function<void(TutorialMenu&)>;

/// The tutorial blocks every tap outside its highlight: until the player uses the control it points at,
/// the menu, the laboratory and the panel under it take no tap and no card can be dropped on the hero, by
/// the pointer or by the keys.
TEST(TutorialOffScriptTest, ATapOrADropOutsideTheHighlightChangesNothing) {
    const std::vector<std::string> phaseOne = {"Start/Next",
                                               "ClickFire/OnFireCard",
                                               "WeakToWater/Ok",
                                               "CloseUpgrade/OnClose",
                                               "GoToLaboratory/OnLaboratory",
                                               "ClickFireLab/OnFireCard",
                                               "ClickIceLab/OnIceCard",
                                               "YourHaveWater/Ok"};
    const std::vector<std::string> phaseTwo = {"ReceivedFire/Ok", "UpgradeFire/OnUpgrade"};
    struct OffScript {
        const char* what;
        bool phaseTwo;
        std::size_t followed; // controls of the phase used before the gesture
        Gesture gesture;
    };
    const auto tap = [](const std::string& path) {
        return [path](TutorialMenu& t) {
            const Engine::GameObject* control = t.game.Find(path);
            ASSERT_TRUE(control && control->ActiveInHierarchy()) << path;
            t.Gesture([&] { t.finger.Tap(TutorialMenu::Middle(*control)); });
        };
    };
    const auto tapCard = [](EElementType type) {
        return [type](TutorialMenu& t) {
            t.Gesture([&] { t.finger.Tap(TutorialMenu::Middle(t.Card(type))); });
        };
    };
    // The menu's tutorial cards: Water (`tutorialItem`) and Fire (`tutorialItem2`).
    const auto dropOnHero = [](const char* field) {
        return [field](TutorialMenu& t) {
            const auto item = Headless::AuthoredField<Engine::Ref<UIElementItem>>(t.Menu(), field);
            ASSERT_TRUE(item && item->Get()) << field;
            const Engine::GameObject* card = &(*item)->Owner();
            ASSERT_TRUE(card->ActiveInHierarchy()) << field;
            t.Gesture([&] { t.finger.Drag(TutorialMenu::Middle(*card), t.HeroArea(*card)); });
        };
    };
    // The keys: Tab round the controls, and the second press that drops a focused card on the hero.
    const auto tabAndDrop = [](TutorialMenu& t) {
        Engine::UiFocus& focus = t.game.World().Service<Engine::UiFocus>();
        for (int i = 0; i < 4; ++i) {
            focus.Next(1);
            focus.PressAlternate();
            t.game.Frames(1);
        }
        t.game.Frames(30);
    };
    const OffScript cases[] = {
        {"Tab and the drop key when the hand points at Fire", false, 1, tabAndDrop},
        {"Tab and the drop key in the laboratory", false, 7, tabAndDrop},
        {"Tab and the drop key after the first victory", true, 0, tabAndDrop},
        {"the Ice card when the hand points at Fire", false, 1, tapCard(EElementType::Ice)},
        {"the panel's X instead of Ok", false, 2, tap("Canvas/UpgradePanel/CloseButton")},
        {"Ice before Fire in the laboratory", false, 5, tapCard(EElementType::Ice)},
        {"the laboratory's X instead of Fire", false, 5, tap("Canvas/Laboratory/CloseButton")},
        {"the laboratory's revert instead of Ice", false, 6, tap("Canvas/Laboratory/RevertButton")},
        {"the tutorial's Water card dropped on the hero from the laboratory", false, 7,
         dropOnHero("tutorialItem")},
        {"the laboratory's X instead of Ok", false, 7, tap("Canvas/Laboratory/CloseButton")},
        {"the tutorial's Fire card dropped on the hero", true, 0, dropOnHero("tutorialItem2")},
        {"the panel's X instead of the upgrade", true, 1, tap("Canvas/UpgradePanel/CloseButton")},
    };
    for (const OffScript& offScript : cases) {
        SCOPED_TRACE(offScript.what);
        auto menu = std::make_unique<TutorialMenu>();
        TutorialMenu& t = *menu;
        t.Open(offScript.phaseTwo ? 2 : 0, offScript.phaseTwo ? 1 : 0);
        const auto& controls = offScript.phaseTwo ? phaseTwo : phaseOne;
        for (std::size_t i = 0; i < offScript.followed; ++i) {
            t.Follow(controls[i]);
            if (controls[i] == "ClickIceLab/OnIceCard")
                t.game.Frames(6 * 60); // the experiment, and its list 5 s after it began
        }
        const TutorialMenu::State before = t.Now();
        ASSERT_FALSE(before.lists.empty());
        offScript.gesture(t);
        EXPECT_EQ(t.Now(), before);
        // The highlighted control still leads on.
        if (offScript.followed < controls.size()) {
            t.Follow(controls[offScript.followed]);
            EXPECT_NE(t.Now().lists, before.lists);
        }
        EXPECT_EQ(t.game.Errors(), std::vector<std::string>{});
    }
}

} // namespace

} // namespace ContentTests
