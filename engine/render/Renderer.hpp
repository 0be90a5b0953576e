#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/MaterialCodec.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// What mesh renderers have in common: a material and a box in the object's own space. Nothing is drawn.
///
/// The shared material is the one authored or assigned (possibly used by other renderers too). The first
/// read of `Material()` after that gives this renderer a copy of its own and uses it from then on, so
/// changing it changes no other renderer and not the shared asset.
class Renderer : public Component {
public:
    /// The material in use, shared or not.
    const MaterialRef& SharedMaterial() const { return sharedMaterial; }
    /// Uses `material` as it is (shared); a later `Material()` copies it again.
    void SetSharedMaterial(MaterialRef material);
    /// This renderer's own material: on first use after a material was set, a copy of the shared one,
    /// which then becomes the material in use. Null when the renderer has no material at all.
    const MaterialRef& Material();
    /// Uses `material` as the renderer's material (the same as `SetSharedMaterial`).
    void SetMaterial(MaterialRef material) { SetSharedMaterial(std::move(material)); }
    /// True when the material in use is this renderer's own copy.
    bool HasOwnMaterial() const { return sharedMaterial && sharedMaterial == ownMaterial; }

    /// The world-space box around the local box, following the object's position, rotation and scale.
    Bounds WorldBounds() const;

    /// Centre of the box in the object's own space.
    Vector3 localCenter;
    /// Size of the box in the object's own space (before the object's scale).
    Vector3 localSize = Vector3::One();

protected:
    Renderer() = default;

private:
    MaterialRef sharedMaterial;
    MaterialRef ownMaterial; // the copy this renderer made; run-time only

    BOOST_DESCRIBE_CLASS(Renderer, (Component), (localCenter, localSize), (), (sharedMaterial))
};

} // namespace Engine
