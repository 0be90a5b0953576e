#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/FocusTarget.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/menu/TSDrag.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::MainMenu {

/// An element card: the element's 3D model, its name, level and how many cards of it the player holds, on
/// a body the player taps or drags onto the hero. The menu listens to its three events; the laboratory
/// greys it out and locks its dragging. The name and count labels are optional. The keys' focus presses it
/// as a tap, and its second press drops it on the hero as a drag there would.
class UIElementItem : public Engine::Component, public Engine::FocusTarget {
public:
    /// The model shown for one element kind.
    class ItemByElement {
    public:
        Configs::EElementType element = Configs::EElementType::Air; ///< the kind the model stands for
        Engine::Ref<Engine::GameObject> item;                       ///< the model, a child of the card

        BOOST_DESCRIBE_CLASS(ItemByElement, (), (element, item), (), ())
    };

    /// The hero area, a rectangle in world coordinates; its edges count as outside.
    class Target {
    public:
        float xMin = -2.5f; ///< left edge
        float xMax = 2.5f;  ///< right edge
        float yMin = 0.0f;  ///< bottom edge
        float yMax = 7.5f;  ///< top edge

        /// Strictly inside on both axes.
        bool Contains(Engine::Vector2 point) const;

        BOOST_DESCRIBE_CLASS(Target, (), (xMin, xMax, yMin, yMax), (), ())
    };

    /// Shows `element`: its model alone, its name, and the level and count the profile holds for it.
    void Init(Configs::EElementType element);
    /// The element shown; Water before `Init`.
    Configs::EElementType Element() const { return element; }
    /// The object that carries the shown model's renderer (the laboratory scales it); null while the card
    /// has shown no model with a renderer.
    Engine::GameObject* CurrentItem() const;
    /// False locks the body in place (it no longer follows the finger); taps still arrive.
    void EnableDrag(bool value);
    /// Whether a tap reaches `OnClick`.
    bool Available() const { return isAvailable; }
    /// Sets whether a tap reaches `OnClick`, and shows the model in its own colours or greyed out.
    void Available(bool value);

    /// Bound to the drag control's begin-drag listeners: lifts the body and hides the label.
    void OnStartDrag();
    /// Bound to the drag control's end-drag listeners: puts the body back and, over the hero, merges.
    void OnEndDrag();
    /// Bound to the drag control's click listeners: a tap.
    void OnClickPointer();

    /// Takes the focus while a tap on it does something: available, and heard by the menu.
    bool TakesFocus() const override;
    /// A tap.
    void OnFocusPress(const Engine::PointerEvent& event) override;
    /// Drops the card on the hero, as a drag released over it does; nothing while its dragging is locked.
    void OnFocusAlternate() override;
    /// Says so while the card can be dropped.
    std::string AlternateHint() const override;
    /// The hint beside a focused card that can be dropped on the hero.
    static constexpr const char* DropHint = "F / X: Fight";

    /// The dragged body entered (true) or left (false) the hero area; raised once per crossing.
    Engine::Event<bool> OnTarget;
    /// The body was released over the hero.
    Engine::Event<Configs::EElementType> OnMerge;
    /// The card was tapped while available and not dragged.
    Engine::Event<Configs::EElementType> OnClick;

    /// How far the body is lifted towards the viewer while dragged, along its local z.
    static constexpr float DragLift = 300.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// Whether a drag could carry it to the hero now.
    bool Droppable() const;

    // Authored.
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<TSDrag> drag;
    Engine::Ref<Engine::TextLabel> count;
    Engine::Ref<Engine::TextLabel> title;
    Engine::Ref<Engine::TextLabel> owned;
    Target target;
    std::vector<ItemByElement> itemsByElement;

    // Run-time state.
    Engine::Vector3 initialPosition;
    Configs::EElementType element = Configs::EElementType::Water;
    bool isDrag = false;
    bool isTarget = false;
    bool isAvailable = true;
    Engine::MaterialRef initialMaterial;
    Engine::Ref<Engine::MeshRenderer> currentItem;

    BOOST_DESCRIBE_CLASS(UIElementItem, (Engine::Component),
                         (EnableDrag, OnStartDrag, OnEndDrag, OnClickPointer), (),
                         (container, drag, count, title, owned, target, itemsByElement))
};

} // namespace Tessivar::MainMenu
