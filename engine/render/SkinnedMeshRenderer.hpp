#pragma once

#include "engine/render/Renderer.hpp"

namespace Engine {

/// Renders an animated (skinned) model with one material ("Engine.SkinnedMeshRenderer").
class SkinnedMeshRenderer : public Renderer {
    BOOST_DESCRIBE_CLASS(SkinnedMeshRenderer, (Renderer), (), (), ())
};

} // namespace Engine
