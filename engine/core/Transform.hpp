#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>

namespace Engine {

class GameObject;

/// Position, rotation and scale of a scene object relative to its parent; world values are derived from
/// the parent chain on every read, so they never go stale.
class Transform {
public:
    explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) {
        localPosition = value;
        Touch();
    }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) {
        localRotation = value;
        Touch();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) {
        localScale = value;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    /// The product of the scales up the chain (exact without skew, which the engine never makes).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3{0, 0, 1}; }
    Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// The parent's transform, or null for a root object.
    Transform* Parent() const;
    GameObject& Owner() const { return *owner; }

    /// Grows whenever this transform, one of its parents or its place under them changes, so that a reader
    /// can tell without deriving them again that the world values it read last are still the same.
    uint64_t ChainStamp() const;

private:
    friend class GameObject;
    friend class World;
    void Touch() { stamp = ++changes; }

    // Engine objects live on the main thread only, so one plain counter orders every change.
    static inline uint64_t changes = 0;
    uint64_t stamp = ++changes;
    GameObject* owner;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
};

} // namespace Engine
