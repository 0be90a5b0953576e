#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace Tessivar::Utils {

/// Scales `obj`'s object in x and y so that the renderer's world box measures `size`, as long as the
/// object's rotation and parents do not mix the axes; z is untouched. Throws `ArgumentOutOfRangeError`,
/// changing nothing, when the box has no finite width or height (no scale could fit it) or `size` is not
/// finite.
void Resize(Engine::Renderer& obj, Engine::Vector2 size);

} // namespace Tessivar::Utils
