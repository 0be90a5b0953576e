#include "engine/tween/Tweens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenService.hpp"

#include <memory>

namespace Engine::Tweens {

namespace {
template <class T>
Tween Value(Component& owner, std::function<T()> getter, std::function<void(T)> setter, T end,
            float duration) {
    return owner.GetWorld().Service<TweenService>().Start(
        owner, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
}

using TransformGet = Vector3 (Transform::*)() const;
using TransformSet = void (Transform::*)(Vector3);

// Looks the transform up through its object on every use: the tween may outlive the object.
Tween OfTransform(Transform& transform, TransformGet get, TransformSet set, Vector3 end, float duration) {
    GameObject& owner = transform.Owner();
    Ref<GameObject> object(owner);
    auto driver = std::make_unique<ValueDriver<Vector3>>(
        [object, get] { return (object->transform.*get)(); },
        [object, set](Vector3 value) { (object->transform.*set)(value); }, end,
        [object] { return static_cast<bool>(object); });
    return owner.GetWorld().Service<TweenService>().Start(owner, std::move(driver), duration);
}
} // namespace

Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return Value(owner, std::move(getter), std::move(setter), end, duration);
}

Tween To(Component& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration) {
    return Value(owner, std::move(getter), std::move(setter), end, duration);
}

Tween To(Component& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration) {
    return Value(owner, std::move(getter), std::move(setter), end, duration);
}

Tween Position(Transform& transform, Vector3 end, float duration) {
    return OfTransform(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

Tween LocalPosition(Transform& transform, Vector3 end, float duration) {
    return OfTransform(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

Tween LocalScale(Transform& transform, Vector3 end, float duration) {
    return OfTransform(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

Tween LocalScale(Transform& transform, float end, float duration) {
    return LocalScale(transform, Vector3{end, end, end}, duration);
}

Tween DelayedCall(Component& owner, float duration) {
    return owner.GetWorld().Service<TweenService>().Start(owner, nullptr, duration);
}

} // namespace Engine::Tweens
