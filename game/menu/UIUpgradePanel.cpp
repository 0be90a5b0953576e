#include "game/menu/UIUpgradePanel.hpp"

#include "game/analytics/AnalyticsHelper.hpp"
#include "game/data/ConfigAsset.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/MenuInput.hpp"
#include "game/menu/MenuTexts.hpp"
#include "game/menu/ProfileSave.hpp"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace Tessivar::MainMenu {

namespace {

using Configs::ConfigElements;
using Configs::ConfigLevels;

Common::DependencyContainer& Container() {
    return Common::DependencyContainer::Instance();
}

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    object->SetActive(shown);
}
template <class T> void Show(const Engine::Ref<T>& component, bool shown) {
    component->Owner().SetActive(shown);
}

/// value × multiplier × 100, each step in 32-bit floats as the labels have always shown them.
float Percent(float value, float multiplier) {
    const float scaled = value * multiplier;
    const float percent = scaled * 100.0f;
    return percent;
}

/// `have` less `take`, never below zero: a forced upgrade the player cannot afford takes what there is.
std::int32_t Deduct(std::int32_t have, std::int32_t take) {
    const std::int64_t left = static_cast<std::int64_t>(have) - take;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

bool Holds(const Profiles::PlayerProfile& owner,
           const std::shared_ptr<Profiles::PlayerProfile::ElementProfile>& entry) {
    return std::any_of(owner.elements.begin(), owner.elements.end(),
                       [&](const auto& held) { return held == entry; });
}

/// The level row for `value`; none for a negative level or an empty (or missing) level table.
std::optional<ConfigLevels::Level> LevelRow(std::int32_t value) {
    const auto& config = Container().Config;
    if (!config)
        return std::nullopt;
    try {
        return config->Levels().GetLevel(value);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

/// The first row whose first damage entry names `victim`: the panel's "damage from" block.
std::vector<ConfigElements::Element>::const_iterator
FirstAttacker(const std::vector<ConfigElements::Element>& rows, Configs::EElementType victim) {
    return std::find_if(rows.begin(), rows.end(), [&](const ConfigElements::Element& row) {
        return !row.DamagesTo().empty() && row.DamagesTo().front().type == victim;
    });
}

void ShowBlock(const UIUpgradePanel::Element& block, const ConfigElements::Element& other) {
    Show(block.panel, true);
    block.icon->SetSprite(other.Icon());
    block.title->SetText(other.Title());
}

} // namespace

void UIUpgradePanel::OnCreate() {
    upgradeBtn->OnClick().AddListener(*this, [this] { UpdateElement(); });
    closeBtn->OnClick().AddListener(*this, [this] { Owner().SetActive(false); });
}

void UIUpgradePanel::Init(Configs::EElementType element, std::function<void()> refresh) {
    type = element;
    onRefresh = std::move(refresh);
    Common::DependencyContainer& container = Container();
    if (container.PlayerProfile) {
        profile = container.PlayerProfile->GetElement(element);
    } else {
        profile = std::make_shared<Profiles::PlayerProfile::ElementProfile>();
        profile->type = element;
    }
    elements = container.Config ? container.Config->Elements() : ConfigElements{};
    config = elements.GetElement(element);
    Owner().SetActive(true);
    Refresh();
}

void UIUpgradePanel::Refresh() {
    title->SetText(config.Title());
    count->SetText(LevelText(profile->level));
    icon->SetSprite(config.Icon());

    Show(damageTo.panel, false);
    Show(damageFrom.panel, false);
    Show(common.panel, false);
    Show(upgradeBtn, false);

    level = LevelRow(profile->level);
    if (!level)
        return;
    ShowComposition();
    const float progress = ShowProgress();
    ShowDamageBlocks();
    ShowPrice(progress);
}

void UIUpgradePanel::ShowComposition() {
    Show(consistOfPanel, false);
    Show(baseElementPanel, true);
    if (config.ObtainingType() != Configs::EElementObtainingType::Craft || config.Receipts().empty())
        return;
    Show(consistOfPanel, true);
    Show(baseElementPanel, false);
    const auto& ingredients = config.Receipts().front().Ingridients();
    const Engine::Ref<Engine::Image>* sides[] = {&consistOfLeft, &consistOfRight};
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        Show(*sides[i], false);
        if (i < ingredients.size()) {
            Show(*sides[i], true);
            (*sides[i])->SetSprite(elements.GetElement(ingredients[i].Type()).Icon());
        }
    }
}

float UIUpgradePanel::ShowProgress() {
    const std::int32_t goal = level->CardAmount();
    // A goal of no cards is met at once (a division by it would give infinity or not-a-number).
    const float progress =
        goal > 0 ? std::min(static_cast<float>(profile->count) / static_cast<float>(goal), 1.0f) : 1.0f;
    needCountProgress->SetFillAmount(progress);
    needCountTxt->SetText(ProgressText(profile->count, goal));
    return progress;
}

void UIUpgradePanel::ShowDamageBlocks() {
    const float to = level->DamageMultiplierTo();
    const float from = level->DamageMultiplierFrom();

    if (!config.DamagesTo().empty()) {
        const auto& first = config.DamagesTo().front();
        const ConfigElements::Element victim = elements.GetElement(first.type);
        ShowBlock(damageTo, victim);
        damageTo.damageTo->SetText(PercentText(Percent(first.damage, to)));
        damageTo.damageFrom->SetText(PercentText(Percent(victim.EnemyDamageToType(type), from)));
    }

    const auto& rows = elements.Elements();
    const auto attacker = FirstAttacker(rows, type);
    if (attacker != rows.end()) {
        ShowBlock(damageFrom, *attacker);
        damageFrom.damageTo->SetText(PercentText(Percent(config.PlayerDamageToType(attacker->Type()), to)));
        damageFrom.damageFrom->SetText(PercentText(Percent(attacker->EnemyDamageToType(type), from)));
    }

    // The general block keeps its authored icon and title.
    Show(common.panel, true);
    common.damageTo->SetText(PercentText(Percent(config.BaseDamageMultiplierTo(), to)));
    common.damageFrom->SetText(PercentText(Percent(config.BaseDamageMultiplierFrom(), from)));
}

void UIUpgradePanel::ShowPrice(float progress) {
    Show(upgradeBtn, true);
    const std::int32_t cost = level->CostUpgrade();
    price->SetText(std::to_string(cost));
    const auto& player = Container().PlayerProfile;
    const std::int32_t coins = player ? player->coins : 0;
    const bool affordable = cost <= coins;
    price->SetColor(affordable ? AffordableColor : ShortColor);
    upgradeBtn->SetInteractable(affordable);
    if (progress < 1.0f)
        upgradeBtn->SetInteractable(false);
}

void UIUpgradePanel::UpdateElement() {
    RunWithInputOff(*this, "The upgrade", [this] {
        // Without a level row there is no price for the step, so there is nothing to perform.
        if (!level)
            return;
        const ConfigLevels::Level paid = *level;
        Analytics::AnalyticsHelper::UpgradeElement(paid.CostUpgrade(), type);
        profile->level += 1;
        Pay(paid);
        Refresh();
        if (Container().PlayerProfile)
            SaveProfile();
        if (onRefresh)
            onRefresh();
    });
}

void UIUpgradePanel::Pay(const ConfigLevels::Level& paid) {
    // An entry the profile does not hold is a detached copy whose new level is never stored: charging
    // for it would spend the player's coins on nothing. The cards are a goal reached, not a price: they
    // stay, so the element just upgraded keeps its card.
    const auto& player = Container().PlayerProfile;
    if (!player || !Holds(*player, profile))
        return;
    player->coins = Deduct(player->coins, paid.CostUpgrade());
}

std::vector<Engine::Reflect::ContentRule> UIUpgradePanel::Element::ContentRules() {
    std::vector<Engine::Reflect::ContentRule> rules;
    for (const char* field : {"panel", "title", "icon", "damageTo", "damageFrom"})
        rules.push_back(Engine::Reflect::Required(field));
    return rules;
}

std::vector<Engine::Reflect::ContentRule> UIUpgradePanel::ContentRules() {
    // The panel fills every one of them each time it opens.
    std::vector<Engine::Reflect::ContentRule> rules;
    for (const char* field : {"title", "count", "icon", "needCountProgress", "needCountTxt",
                              "baseElementPanel", "consistOfPanel", "consistOfLeft", "consistOfRight",
                              "damageTo", "damageFrom", "common", "closeBtn", "upgradeBtn", "price"})
        rules.push_back(Engine::Reflect::Required(field));
    return rules;
}

std::vector<Engine::SetupProblem> UIUpgradePanel::CheckSetup() const {
    const auto& tables = Container().Config;
    if (!tables)
        return {};
    std::vector<Engine::SetupProblem> problems;
    const auto& rows = tables->Elements().Elements();
    // The entry of row `row` against `victim`, where a multiplier other than the general one comes from.
    auto entryPath = [&](std::size_t row, Configs::EElementType victim) {
        const auto& entries = rows[row].DamagesTo();
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (entries[k].type == victim)
                return fmt::format("/elements/elements/{}/damageToMultiplier/{}", row, k);
        return std::string();
    };
    for (std::size_t s = 0; s < rows.size(); ++s) {
        const ConfigElements::Element& shown = rows[s];
        // The two blocks that name an element, as ShowDamageBlocks fills them.
        std::vector<Configs::EElementType> named;
        if (!shown.DamagesTo().empty())
            named.push_back(shown.DamagesTo().front().type);
        if (const auto attacker = FirstAttacker(rows, shown.Type()); attacker != rows.end())
            named.push_back(attacker->Type());
        for (std::size_t o = 0; o < rows.size(); ++o) {
            const ConfigElements::Element& other = rows[o];
            if (std::find(named.begin(), named.end(), other.Type()) != named.end())
                continue;
            const float dealt = shown.PlayerDamageToType(other.Type());
            if (dealt != shown.BaseDamageMultiplierTo())
                problems.push_back(
                    {Configs::ConfigAssetFile, entryPath(s, other.Type()),
                     fmt::format("the upgrade panel of {} says it deals {} to all others, but it "
                                 "deals {} to {}",
                                 shown.Title(), PercentText(Percent(shown.BaseDamageMultiplierTo(), 1)),
                                 PercentText(Percent(dealt, 1)), other.Title())});
            const float taken = other.EnemyDamageToType(shown.Type());
            if (taken != shown.BaseDamageMultiplierFrom()) {
                std::string path = entryPath(o, shown.Type());
                if (path.empty())
                    path = fmt::format("/elements/elements/{}/baseDamageMultiplierFrom", o);
                problems.push_back(
                    {Configs::ConfigAssetFile, path,
                     fmt::format("the upgrade panel of {} says it takes {} from all others, but it "
                                 "takes {} from {}",
                                 shown.Title(), PercentText(Percent(shown.BaseDamageMultiplierFrom(), 1)),
                                 PercentText(Percent(taken, 1)), other.Title())});
            }
        }
    }
    // An entry that misinforms two panels (its dealer's and its victim's) is one fault, at one place.
    std::set<std::string> places;
    std::erase_if(problems,
                  [&](const Engine::SetupProblem& problem) { return !places.insert(problem.path).second; });
    return problems;
}

} // namespace Tessivar::MainMenu
