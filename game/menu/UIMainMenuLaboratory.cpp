// The laboratory and the help gift of the menu controller.
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/HelpGift.hpp"
#include "game/menu/LocalClock.hpp"
#include "game/menu/MenuObjects.hpp"
#include "game/menu/ProfileSave.hpp"
#include "game/menu/Recipes.hpp"
#include "game/menu/UIMainMenu.hpp"

#include <algorithm>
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
    const EElementType left = labElementLeft->Element();
    const EElementType right = labElementRight->Element();

    eventSystem->SetEnabled(false);
    laboratoryLight->SetActive(true);
    co_await Engine::Wait::Seconds(0.5f);

    ConsumeSlot(*labElementLeft, 0.3f);
    ConsumeSlot(*labElementRight, 0.5f);
    co_await Engine::Wait::Seconds(0.5f);

    SetListActive(prevExperimentEffect, true);
    co_await Engine::Wait::Seconds(0.8f);

    SetListActive(prevExperimentEffect, false);
    SetListActive(laboratoryEffects, true);
    experimentSound->Play();
    co_await Engine::Wait::Seconds(1.8f);

    // Without a result nothing is shown or taken, and the screen recovers as after a success.
    const std::optional<EElementType> result = ExperimentResult(ElementTable(), left, right);
    if (const auto& profile = Container().PlayerProfile; profile && result) {
        SetObjectActive(labElementResult, true);
        labElementResult->Init(*result);
        PopUp(*labElementResult, {});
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
    laboratoryLight->SetActive(false);
    eventSystem->SetEnabled(true);
    SetObjectActive(labElementResult, false);
    // Their tweens hid them long ago; a slot without a model to shrink is hidden here.
    SetObjectActive(labElementLeft, false);
    SetObjectActive(labElementRight, false);
    RefreshElements();
}

void UIMainMenu::ConsumeSlot(UIElementItem& slot, float growSeconds) {
    Engine::GameObject* model = slot.CurrentItem();
    if (!model)
        return;
    const Engine::Vector3 scale = model->transform.LocalScale();
    const Engine::Ref<Engine::GameObject> modelRef(model);
    const Engine::Ref<UIElementItem> slotRef(slot);
    Engine::Tweens::LocalScale(model->transform, scale * SlotGrowth, growSeconds).OnComplete([=] {
        Engine::GameObject* grown = modelRef.Get();
        if (!grown)
            return;
        Engine::Tweens::LocalScale(grown->transform, 0.0f, SlotShrinkSeconds).OnComplete([=] {
            if (Engine::GameObject* shrunk = modelRef.Get())
                shrunk->transform.SetLocalScale(scale);
            if (UIElementItem* card = slotRef.Get())
                card->Owner().SetActive(false);
        });
    });
}

void UIMainMenu::PopUp(UIElementItem& card, std::function<void()> done) {
    Engine::GameObject* model = card.CurrentItem();
    if (!model) {
        // Nothing to animate: keep the rhythm, so that what follows the show still comes.
        Engine::Tweens::DelayedCall(GetWorld(), 2 * PopSeconds).LinkTo(*this).OnComplete(std::move(done));
        return;
    }
    const Engine::Vector3 scale = model->transform.LocalScale();
    const Engine::Ref<Engine::GameObject> modelRef(model);
    model->transform.SetLocalScale(Engine::Vector3{});
    Engine::Tweens::LocalScale(model->transform, scale * PopGrowth, PopSeconds)
        .SetEase(Engine::Ease::InCubic)
        .OnComplete([=, done = std::move(done)]() mutable {
            Engine::GameObject* grown = modelRef.Get();
            if (!grown)
                return;
            Engine::Tweens::LocalScale(grown->transform, 0.0f, PopSeconds)
                .SetEase(Engine::Ease::InCubic)
                .OnComplete([=, done = std::move(done)] {
                    if (Engine::GameObject* shrunk = modelRef.Get())
                        shrunk->transform.SetLocalScale(scale);
                    if (done)
                        done();
                });
        });
}

void UIMainMenu::Help() {
    Common::DependencyContainer& container = Container();
    if (!container.PlayerProfile)
        return;
    Profiles::PlayerProfile& profile = *container.PlayerProfile;
    const Engine::DateTime now = GetWorld().Service<LocalClock>().Now();
    if (now - profile.helpTime < helpTimeSpan)
        return;
    profile.helpTime = now;
    const std::optional<EElementType> gift = ChooseHelpGift(ElementTable(), Engine::Random::Shared());
    if (!gift)
        return;
    // Not saved here: the gift reaches the save file with the next experiment, upgrade or merge.
    profile.AddElement(*gift, 1);
    SetObjectActive(helpElementResult, true);
    helpElementResult->Init(*gift);
    const Engine::Ref<UIMainMenu> self(this);
    PopUp(*helpElementResult, [self] {
        if (UIMainMenu* menu = self.Get()) {
            menu->helpElementResult->Owner().SetActive(false);
            menu->RefreshElements();
        }
    });
}

} // namespace Tessivar::MainMenu
