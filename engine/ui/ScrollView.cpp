#include "engine/ui/ScrollView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSpace.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

/// The box around the active children of `content`, in the units of `view`; none without children.
std::optional<Rect> Reach(const GameObject& content, const GameObject& view) {
    std::optional<Rect> box;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        const GameObject& child = content.Child(i);
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect || !child.ActiveSelf() || child.IsDestroyPending())
            continue;
        const Rect local = rect->LocalRect();
        for (const Vector2 corner : {local.min, local.Max(), Vector2{local.min.x, local.Max().y},
                                     Vector2{local.Max().x, local.min.y}}) {
            const Vector3 at =
                view.transform.InverseTransformPoint(child.transform.TransformPoint({corner.x, corner.y, 0}));
            if (!box) {
                box = Rect{{at.x, at.y}, {0, 0}};
                continue;
            }
            const Vector2 low{std::min(box->min.x, at.x), std::min(box->min.y, at.y)};
            const Vector2 high{std::max(box->Max().x, at.x), std::max(box->Max().y, at.y)};
            box = Rect{low, high - low};
        }
    }
    return box;
}

/// The offsets along one axis that keep content reaching from `low` to `high` at rest inside a frame from
/// `frameLow` to `frameHigh` as far as it can: never past its far end, never back past its rest.
float Held(float wanted, float low, float high, float frameLow, float frameHigh) {
    const float least = std::min(0.0f, frameHigh - high);
    const float most = std::max(0.0f, frameLow - low);
    return std::clamp(wanted, least, most);
}

} // namespace

void ScrollView::MoveBy(Vector2 change) {
    RectTransform* moved = content.Get();
    const RectTransform* view = Owner().GetComponent<RectTransform>();
    if (!moved || !view)
        return;
    Vector2 wanted{horizontal ? offset.x + change.x : 0, vertical ? offset.y + change.y : 0};
    if (const std::optional<Rect> reach = Reach(moved->Owner(), Owner())) {
        const Rect frame = view->LocalRect();
        wanted.x =
            Held(wanted.x, reach->min.x - offset.x, reach->Max().x - offset.x, frame.min.x, frame.Max().x);
        wanted.y =
            Held(wanted.y, reach->min.y - offset.y, reach->Max().y - offset.y, frame.min.y, frame.Max().y);
    } else {
        wanted = {};
    }
    const Vector2 applied = wanted - offset;
    if (applied.x == 0 && applied.y == 0)
        return;
    const Vector3 at = moved->Owner().transform.LocalPosition();
    moved->Owner().transform.SetLocalPosition({at.x + applied.x, at.y + applied.y, at.z});
    offset = wanted;
}

void ScrollView::ScrollBy(Vector2 notches) {
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y))
        return;
    // Showing what lies right or below moves the content left or up.
    if (horizontal && !vertical)
        MoveBy({-(notches.x + notches.y) * step, 0});
    else if (vertical && !horizontal)
        MoveBy({0, (notches.x + notches.y) * step});
    else
        MoveBy({-notches.x * step, notches.y * step});
}

void ScrollView::ShowInView(const RectTransform& rect) {
    const RectTransform* view = Owner().GetComponent<RectTransform>();
    if (!view)
        return;
    const Rect frame = view->LocalRect();
    const Rect local = rect.LocalRect();
    const Vector3 low = Owner().transform.InverseTransformPoint(
        rect.Owner().transform.TransformPoint({local.min.x, local.min.y, 0}));
    const Vector3 high = Owner().transform.InverseTransformPoint(
        rect.Owner().transform.TransformPoint({local.Max().x, local.Max().y, 0}));
    auto along = [](float lo, float hi, float frameLo, float frameHi) {
        if (lo < frameLo)
            return frameLo - lo;
        if (hi > frameHi)
            return frameHi - hi;
        return 0.0f;
    };
    MoveBy({along(std::min(low.x, high.x), std::max(low.x, high.x), frame.min.x, frame.Max().x),
            along(std::min(low.y, high.y), std::max(low.y, high.y), frame.min.y, frame.Max().y)});
}

Vector2 ScrollView::ToView(Vector2 screen) const {
    const Vector3 at = Owner().transform.InverseTransformPoint(ScreenToWorld(Owner(), screen));
    return {at.x, at.y};
}

bool ScrollView::ClaimsDrag(const PointerEvent& event) const {
    const RectTransform* moved = content.Get();
    const RectTransform* view = Owner().GetComponent<RectTransform>();
    if (!moved || !view)
        return false;
    const std::optional<Rect> reach = Reach(moved->Owner(), Owner());
    if (!reach)
        return false;
    // Only an axis with something to scroll takes drags away from what lies inside.
    const Rect frame = view->LocalRect();
    const bool acrossRoom = reach->size.x > frame.size.x + 0.5f;
    const bool downRoom = reach->size.y > frame.size.y + 0.5f;
    const Vector2 movement = event.position - event.pressPosition;
    const float sideways = std::fabs(movement.x);
    const float upright = std::fabs(movement.y);
    return (horizontal && acrossRoom && sideways > upright) || (vertical && downRoom && upright > sideways);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    MoveBy(ToView(event.position) - ToView(event.position - event.delta));
}

void ScrollView::OnScroll(const PointerEvent& event) {
    ScrollBy(event.scroll);
}

} // namespace Engine
