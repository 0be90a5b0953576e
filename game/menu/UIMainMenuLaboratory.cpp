// The laboratory and the help gift of the menu controller.
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/render/Material.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/battle/ui/ScreenStep.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/HelpGift.hpp"
#include "game/menu/LocalClock.hpp"
#include "game/menu/MenuInput.hpp"
#include "game/menu/MenuObjects.hpp"
#include "game/menu/ProfileSave.hpp"
#include "game/menu/Recipes.hpp"
#include "game/menu/UIMainMenu.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace Tessivar::MainMenu {

namespace {

using Configs::EElementType;

Common::DependencyContainer& Container() {
    return Common::DependencyContainer::Instance();
}

const Configs::ConfigElements& ElementTable() {
    static const Configs::ConfigElements empty;
    const auto& config = Container().Config;
    return config ? config->Elements() : empty;
}

/// Whether the profile holds the cards an experiment of `left` and `right` takes: one of each, two of one
/// element paired with itself.
bool HoldsIngredients(const Profiles::PlayerProfile& profile, EElementType left, EElementType right) {
    const std::int32_t needLeft = left == right ? 2 : 1;
    return profile.GetElement(left)->count >= needLeft && profile.GetElement(right)->count >= 1;
}

constexpr float SlotShrinkSeconds = 0.3f;
constexpr float SlotGrowth = 1.2f;
constexpr float PopSeconds = 0.3f;
constexpr float PopGrowth = 2.5f;

} // namespace

void UIMainMenu::OpenLaboratory() {
    isLaboratory = true;
    laboratory->SetActive(true);
    laboratoryModel->SetActive(true);
    lobbyModel->SetActive(false);
    elementalModel->SetActive(false);
    creationPanel->SetActive(false);
    for (const Engine::Ref<UIElementItem>& item : elementItems)
        if (UIElementItem* card = item.Get())
            card->EnableDrag(false);
}

void UIMainMenu::CloseLaboratory() {
    isLaboratory = false;
    laboratory->SetActive(false);
    laboratoryModel->SetActive(false);
    lobbyModel->SetActive(true);
    elementalModel->SetActive(true);
    creationPanel->SetActive(true);
    for (const Engine::Ref<UIElementItem>& item : elementItems)
        if (UIElementItem* card = item.Get())
            card->EnableDrag(true);
    SetObjectActive(labElementLeft, false);
    SetObjectActive(labElementRight, false);
    RefreshElements();
}

void UIMainMenu::ChooseIngredient(EElementType type) {
    if (labElementLeft->Owner().ActiveSelf()) {
        SetObjectActive(labElementRight, true);
        labElementRight->Init(type);
        StartSequence(ExperimentDeffered());
    } else {
        SetObjectActive(labElementLeft, true);
        labElementLeft->Init(type);
        RefreshLaboratoryElements(type);
    }
}

void UIMainMenu::RefreshLaboratoryElements(EElementType type) {
    const std::vector<EElementType> partners = LaboratoryPartners(ElementTable(), type);
    for (const Engine::Ref<UIElementItem>& item : elementItems)
        if (UIElementItem* card = item.Get())
            card->Available(std::find(partners.begin(), partners.end(), card->Element()) != partners.end());
}

void UIMainMenu::RevertLaboratory() {
    for (const Engine::Ref<UIElementItem>& item : elementItems)
        if (UIElementItem* card = item.Get())
            card->Available(true);
    SetObjectActive(labElementLeft, false);
    SetObjectActive(labElementRight, false);
}

Engine::Sequence UIMainMenu::ExperimentDeffered() {
    // Input comes back however the experiment ends.
    const Engine::Guard inputOff = MenuInputOff(*this, eventSystem);
    const EElementType left = labElementLeft->Element();
    const EElementType right = labElementRight->Element();
    const std::optional<EElementType> result = ExperimentResult(ElementTable(), left, right);
    // The show is in the colours of what it makes, or of what it was given when it makes nothing.
    TintEffects(prevExperimentEffect, result.value_or(left));
    TintEffects(laboratoryEffects, result.value_or(right));

    Battle::UI::RunStep(*this, "The laboratory light", [this] { laboratoryLight->SetActive(true); });
    co_await Engine::Wait::Seconds(0.5f);

    const Engine::Vector3 meeting = labElementResult->Owner().transform.Position();
    ConsumeSlot(*labElementLeft, 0.3f, meeting);
    ConsumeSlot(*labElementRight, 0.5f, meeting);
    co_await Engine::Wait::Seconds(0.5f);

    SetListActive(prevExperimentEffect, true);
    co_await Engine::Wait::Seconds(0.8f);

    SetListActive(prevExperimentEffect, false);
    SetListActive(laboratoryEffects, true);
    Battle::UI::RunStep(*this, "The experiment sound", [this] { experimentSound->Play(); });
    co_await Engine::Wait::Seconds(1.8f);

    // Without a result, or without the cards it takes, nothing is shown or taken, and the screen recovers
    // as after a success.
    const auto& profile = Container().PlayerProfile;
    if (profile && result && !HoldsIngredients(*profile, left, right)) {
        Engine::Log::Warning("The experiment needs a card each of " + Analytics::ElementName(left) + " and " +
                             Analytics::ElementName(right) + "; nothing was made");
    } else if (profile && result) {
        SetObjectActive(labElementResult, true);
        labElementResult->Init(*result);
        PopUp(*labElementResult);
        profile->AddElement(*result, 1);
        profile->AddElement(left, -1);
        profile->AddElement(right, -1);
        SaveProfile();
    }
    co_await Engine::Wait::Seconds(1.5f);

    EndExperiment();
}

void UIMainMenu::EndExperiment() {
    SetListActive(laboratoryEffects, false);
    Battle::UI::RunStep(*this, "The laboratory light", [this] { laboratoryLight->SetActive(false); });
    SetObjectActive(labElementResult, false);
    // Their tweens hid them long ago; a slot without a model to shrink is hidden here.
    SetObjectActive(labElementLeft, false);
    SetObjectActive(labElementRight, false);
    RefreshElements();
}

void UIMainMenu::ConsumeSlot(UIElementItem& slot, float growSeconds, Engine::Vector3 to) {
    Engine::GameObject* model = slot.CurrentItem();
    if (!model)
        return;
    const Engine::Vector3 scale = model->transform.LocalScale();
    const Engine::Vector3 place = model->transform.LocalPosition();
    const Engine::Ref<Engine::GameObject> modelRef(model);
    const Engine::Ref<UIElementItem> slotRef(slot);
    Engine::Tweens::LocalScale(model->transform, scale * SlotGrowth, growSeconds).OnComplete([=] {
        Engine::GameObject* grown = modelRef.Get();
        if (!grown)
            return;
        Engine::Tweens::Position(grown->transform, to, SlotShrinkSeconds).SetEase(Engine::Ease::OutCubic);
        Engine::Tweens::LocalScale(grown->transform, 0.0f, SlotShrinkSeconds).OnComplete([=] {
            if (Engine::GameObject* shrunk = modelRef.Get()) {
                shrunk->transform.SetLocalScale(scale);
                shrunk->transform.SetLocalPosition(place);
            }
            if (UIElementItem* card = slotRef.Get())
                card->Owner().SetActive(false);
        });
    });
}

void UIMainMenu::TintEffects(const std::vector<Engine::Ref<Engine::GameObject>>& effects, EElementType type) {
    const Battle::ElementalMaterialSwitcher* switcher = elementalMaterial.Get();
    if (!switcher)
        return;
    const auto entry = std::find_if(switcher->materials.begin(), switcher->materials.end(),
                                    [type](const auto& material) { return material.Type() == type; });
    if (entry == switcher->materials.end() || !entry->Material())
        return;
    const Engine::Color color = entry->Material()->GetColor(Engine::Material::BaseColor);
    for (const Engine::Ref<Engine::GameObject>& effect : effects)
        if (Engine::GameObject* object = effect.Get())
            for (Engine::ParticleSystem* particles : object->GetComponents<Engine::ParticleSystem>())
                particles->color = color;
}

void UIMainMenu::PopUp(UIElementItem& card) {
    Engine::GameObject* model = card.CurrentItem();
    if (!model)
        return;
    const Engine::Vector3 scale = model->transform.LocalScale();
    const Engine::Ref<Engine::GameObject> modelRef(model);
    model->transform.SetLocalScale(Engine::Vector3{});
    Engine::Tweens::LocalScale(model->transform, scale * PopGrowth, PopSeconds)
        .SetEase(Engine::Ease::InCubic)
        .OnComplete([=] {
            Engine::GameObject* grown = modelRef.Get();
            if (!grown)
                return;
            Engine::Tweens::LocalScale(grown->transform, 0.0f, PopSeconds)
                .SetEase(Engine::Ease::InCubic)
                .OnComplete([=] {
                    if (Engine::GameObject* shrunk = modelRef.Get())
                        shrunk->transform.SetLocalScale(scale);
                });
        });
}

void UIMainMenu::Help() {
    Common::DependencyContainer& container = Container();
    if (!container.PlayerProfile)
        return;
    Profiles::PlayerProfile& profile = *container.PlayerProfile;
    const Engine::DateTime now = GetWorld().Service<LocalClock>().Now();
    HelpTimeNotAfter(profile, now);
    if (now - profile.helpTime < helpTimeSpan)
        return;
    profile.helpTime = now;
    const std::optional<EElementType> gift = ChooseHelpGift(ElementTable(), Engine::Random::Shared());
    if (!gift)
        return;
    // Not saved here: the gift reaches the save file with the next experiment, upgrade or merge.
    profile.AddElement(*gift, 1);
    StartSequence(HelpGiftShow(*gift));
}

Engine::Sequence UIMainMenu::HelpGiftShow(EElementType gift) {
    const Engine::Guard inputOff = MenuInputOff(*this, eventSystem);
    SetObjectActive(helpElementResult, true);
    helpElementResult->Init(gift);
    PopUp(*helpElementResult);
    co_await Engine::Wait::Seconds(2 * PopSeconds);
    SetObjectActive(helpElementResult, false);
    RefreshElements();
}

} // namespace Tessivar::MainMenu
