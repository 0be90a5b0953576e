/*
 * Returns nothing for a missing material or colour, so that callers choose the fallback, as
 * `UiPainter` does with white.
 */
#include "app/frame/RendererColor.hpp"

#include "engine/render/Renderer.hpp"

namespace Frame {

std::optional<Engine::Color> BaseColorOf(const Engine::Renderer& renderer) {
    const Engine::MaterialRef& material = renderer.SharedMaterial();
    if (!material || !material->HasColor(Engine::Material::BaseColor))
        return std::nullopt;
    return material->GetColor(Engine::Material::BaseColor);
}

} // namespace Frame
