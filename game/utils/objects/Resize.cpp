#include "game/utils/objects/Resize.hpp"

#include "game/utils/collections/CollectionErrors.hpp"

#include <cmath>

namespace Tessivar::Utils {

namespace {
bool Usable(float side) {
    return std::isfinite(side) && side != 0;
}
} // namespace

void Resize(Engine::Renderer& obj, Engine::Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y))
        throw ArgumentOutOfRangeError("size", "both sides must be finite");
    const Engine::Bounds box = obj.WorldBounds();
    // A flat or broken box would give an infinite or NaN scale, which spoils every later world position.
    if (!Usable(box.size.x) || !Usable(box.size.y))
        throw ArgumentOutOfRangeError("obj", "its box has no width or height to scale from");
    Engine::Transform& transform = obj.Owner().transform;
    const Engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale({scale.x / box.size.x * size.x, scale.y / box.size.y * size.y, scale.z});
}

} // namespace Tessivar::Utils
