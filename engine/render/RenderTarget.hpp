#pragma once

#include "engine/render/RenderTexture.hpp"

namespace Engine {

/// The render target that drawing and pixel reads use: a render texture, or none (the screen). There is
/// one for the process, as a graphics device has one; main thread only.
class RenderTarget {
public:
    /// The active render texture, or null for the screen.
    static const RenderTextureRef& Active();
    /// Makes `target` the active one (null: the screen).
    static void SetActive(RenderTextureRef target);
};

/// Makes a render target active for its lifetime, then the one that was active before, also when an error
/// leaves the scope.
class ScopedRenderTarget {
public:
    explicit ScopedRenderTarget(RenderTextureRef target);
    ~ScopedRenderTarget();
    ScopedRenderTarget(const ScopedRenderTarget&) = delete;
    ScopedRenderTarget& operator=(const ScopedRenderTarget&) = delete;

private:
    RenderTextureRef previous;
};

} // namespace Engine
