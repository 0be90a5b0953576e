#include "engine/render/RenderTypes.hpp"

#include "engine/reflect/Describe.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace Engine {

void RegisterRenderTypes() {
    Reflect::RegisterEnum<CameraProjection>("Engine.CameraProjection");
    Reflect::RegisterClass<Renderer>("Engine.Renderer");
    Reflect::RegisterClass<MeshRenderer>("Engine.MeshRenderer");
    Reflect::RegisterClass<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer");
    Reflect::RegisterClass<Camera>("Engine.Camera");
}

} // namespace Engine
