#include "engine/render/RenderTarget.hpp"

namespace Engine {

namespace {
RenderTextureRef& ActiveSlot() {
    static RenderTextureRef active;
    return active;
}
} // namespace

const RenderTextureRef& RenderTarget::Active() {
    return ActiveSlot();
}

void RenderTarget::SetActive(RenderTextureRef target) {
    ActiveSlot() = std::move(target);
}

ScopedRenderTarget::ScopedRenderTarget(RenderTextureRef target) : previous(RenderTarget::Active()) {
    RenderTarget::SetActive(std::move(target));
}

ScopedRenderTarget::~ScopedRenderTarget() {
    RenderTarget::SetActive(std::move(previous));
}

} // namespace Engine
