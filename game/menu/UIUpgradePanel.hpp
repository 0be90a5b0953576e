#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/data/ConfigElements.hpp"
#include "game/data/ConfigLevels.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/data/PlayerProfile.hpp"

#include <boost/describe.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Tessivar::MainMenu {

/// The upgrade panel: one element in detail (title, level, what it is made of, card progress, damage
/// percentages at its level, price) and the button that raises its level for coins and cards.
class UIUpgradePanel : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// One block of damage percentages: against one other element, or the element's general ones.
    class Element {
    public:
        /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
        static std::vector<Engine::Reflect::ContentRule> ContentRules();
        Engine::Ref<Engine::GameObject> panel;     ///< the block, hidden when it has nothing to show
        Engine::Ref<Engine::TextLabel> title;      ///< the other element's title
        Engine::Ref<Engine::Image> icon;           ///< the other element's icon
        Engine::Ref<Engine::TextLabel> damageTo;   ///< percentage of damage dealt
        Engine::Ref<Engine::TextLabel> damageFrom; ///< percentage of damage received

        BOOST_DESCRIBE_CLASS(Element, (), (panel, title, icon, damageTo, damageFrom), (), ())
    };

    /// The panel names two match-ups of an element and shows its general multipliers for all others: every
    /// other match-up of every element must then be the general one, or the panel misinforms.
    std::vector<Engine::SetupProblem> CheckSetup() const override;

    /// Shows the panel for `type`; `refresh` is called after each upgrade (may be empty).
    void Init(Configs::EElementType type, std::function<void()> refresh);
    /// Raises the shown element's level by one for its price in coins (the cards it asks for are a goal,
    /// kept), then refreshes, saves and calls the refresh callback, with input off meanwhile. Does not
    /// check the button's conditions (the tutorial forces an upgrade).
    void UpdateElement();

    /// The colour of a price the player can pay.
    static constexpr Engine::Color AffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The colour of a price the player cannot pay.
    static constexpr Engine::Color ShortColor{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    /// Wires the buttons: upgrade, and close (which only hides the panel).
    void OnCreate() override;

private:
    void Refresh();
    /// Fills the made-of panel, or shows the base panel.
    void ShowComposition();
    /// Card progress towards the upgrade, 0 to 1 (no lower bound).
    float ShowProgress();
    void ShowDamageBlocks();
    void ShowPrice(float progress);
    /// Takes the upgrade's coins of `paid`, the row the upgrade starts from.
    void Pay(const Configs::ConfigLevels::Level& paid);

    // Authored.
    Engine::Ref<Engine::TextLabel> title;
    Engine::Ref<Engine::TextLabel> count;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> needCountProgress;
    Engine::Ref<Engine::TextLabel> needCountTxt;
    Engine::Ref<Engine::GameObject> baseElementPanel;
    Engine::Ref<Engine::GameObject> consistOfPanel;
    Engine::Ref<Engine::Image> consistOfLeft;
    Engine::Ref<Engine::Image> consistOfRight;
    Element damageTo;
    Element damageFrom;
    Element common;
    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::Button> upgradeBtn;
    Engine::Ref<Engine::TextLabel> price;

    // The element shown, kept until the next Init.
    std::shared_ptr<Profiles::PlayerProfile::ElementProfile> profile;
    Configs::ConfigElements::Element config;
    Configs::ConfigElements elements;
    /// The level row of the entry's level; none when the level table has no row for it.
    std::optional<Configs::ConfigLevels::Level> level;
    Configs::EElementType type = Configs::EElementType::Fire;
    std::function<void()> onRefresh;

    BOOST_DESCRIBE_CLASS(UIUpgradePanel, (Engine::Component), (UpdateElement), (),
                         (title, count, icon, needCountProgress, needCountTxt, baseElementPanel,
                          consistOfPanel, consistOfLeft, consistOfRight, damageTo, damageFrom, common,
                          closeBtn, upgradeBtn, price))
};

} // namespace Tessivar::MainMenu
