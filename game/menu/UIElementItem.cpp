#include "game/menu/UIElementItem.hpp"

#include "game/data/DependencyContainer.hpp"
#include "game/menu/MenuTexts.hpp"

namespace Tessivar::MainMenu {

namespace {

constexpr Engine::Color AvailableColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color UnavailableColor{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};

/// The profile's entry of `type`; an element the profile lacks (or no profile at all) reads all 0.
Profiles::PlayerProfile::ElementProfile ProfileEntry(Configs::EElementType type) {
    const auto& profile = Common::DependencyContainer::Instance().PlayerProfile;
    return profile ? *profile->GetElement(type) : Profiles::PlayerProfile::ElementProfile{type, 0, 0};
}

/// The element table's name of `type`; empty without a configuration.
std::string TitleOf(Configs::EElementType type) {
    const auto& config = Common::DependencyContainer::Instance().Config;
    return config ? config->Elements().GetElement(type).Title() : std::string{};
}

} // namespace

bool UIElementItem::Target::Contains(Engine::Vector2 point) const {
    return xMin < point.x && point.x < xMax && yMin < point.y && point.y < yMax;
}

void UIElementItem::OnCreate() {
    initialPosition = container->Owner().transform.LocalPosition();
}

void UIElementItem::Init(Configs::EElementType type) {
    element = type;
    for (const ItemByElement& entry : itemsByElement)
        if (Engine::GameObject* model = entry.item.Get())
            model->SetActive(false);
    for (const ItemByElement& entry : itemsByElement) {
        if (entry.element != type)
            continue;
        // A card without a model for the kind keeps the renderer and material it had.
        if (Engine::GameObject* model = entry.item.Get()) {
            model->SetActive(true);
            Engine::MeshRenderer* renderer =
                model->GetComponentInChildren<Engine::MeshRenderer>(Engine::Include::Inactive);
            currentItem = renderer;
            initialMaterial = renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->Copy()
                                                                     : Engine::MaterialRef{};
        }
        break;
    }
    const Profiles::PlayerProfile::ElementProfile entry = ProfileEntry(type);
    count->SetText(LevelText(entry.level));
    if (Engine::TextLabel* name = title.Get())
        name->SetText(TitleOf(type));
    if (Engine::TextLabel* held = owned.Get())
        held->SetText(CountText(entry.count));
}

Engine::GameObject* UIElementItem::CurrentItem() const {
    Engine::MeshRenderer* renderer = currentItem.Get();
    return renderer ? &renderer->Owner() : nullptr;
}

void UIElementItem::EnableDrag(bool value) {
    drag->SetHorizontal(value);
    drag->SetVertical(value);
}

void UIElementItem::Available(bool value) {
    isAvailable = value;
    Engine::MeshRenderer* renderer = currentItem.Get();
    if (!renderer)
        return;
    // Starting again from the untouched copy keeps greying from piling up on the model's own colours.
    renderer->SetMaterial(initialMaterial);
    if (const Engine::MaterialRef& material = renderer->Material())
        material->SetColor(Engine::Material::BaseColor, value ? AvailableColor : UnavailableColor);
}

void UIElementItem::OnStartDrag() {
    isDrag = true;
    count->Owner().SetActive(false);
    Engine::Transform& body = container->Owner().transform;
    const Engine::Vector3 at = body.LocalPosition();
    body.SetLocalPosition({at.x, at.y, at.z - DragLift});
}

void UIElementItem::OnUpdate() {
    if (!isDrag)
        return;
    const Engine::Vector3 at = container->Owner().transform.Position();
    const bool inside = target.Contains({at.x, at.y});
    if (inside && !isTarget) {
        isTarget = true;
        OnTarget.Invoke(true);
    } else if (!inside && isTarget) {
        isTarget = false;
        OnTarget.Invoke(false);
    }
}

void UIElementItem::OnEndDrag() {
    isDrag = false;
    count->Owner().SetActive(true);
    Engine::GameObject& body = container->Owner();
    body.transform.SetLocalPosition(initialPosition);
    // The card stays "over the hero": the menu leaves the scene after a merge.
    if (isTarget) {
        body.SetActive(false);
        OnMerge.Invoke(element);
    }
}

bool UIElementItem::TakesFocus() const {
    // Shown cards nobody listens to (the laboratory's slots) are pictures.
    return isAvailable && !isDrag && OnClick.Count() > 0;
}

void UIElementItem::OnFocusPress(const Engine::PointerEvent& /*event*/) {
    OnClickPointer();
}

bool UIElementItem::Droppable() const {
    return !isDrag && (drag->Horizontal() || drag->Vertical());
}

void UIElementItem::OnFocusAlternate() {
    if (!Droppable())
        return;
    container->Owner().SetActive(false);
    OnMerge.Invoke(element);
}

std::string UIElementItem::AlternateHint() const {
    return Droppable() ? DropHint : "";
}

void UIElementItem::OnClickPointer() {
    if (!isDrag && isAvailable)
        OnClick.Invoke(element);
}

} // namespace Tessivar::MainMenu
