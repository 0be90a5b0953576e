#pragma once

#include "engine/render/Renderer.hpp"

namespace Engine {

/// Renders a static mesh with one material ("Engine.MeshRenderer").
class MeshRenderer : public Renderer {
    BOOST_DESCRIBE_CLASS(MeshRenderer, (Renderer), (), (), ())
};

} // namespace Engine
