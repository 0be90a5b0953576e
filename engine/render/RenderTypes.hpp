#pragma once

namespace Engine {

/// Registers the render components ("Engine.MeshRenderer", "Engine.SkinnedMeshRenderer",
/// "Engine.Camera", their base "Engine.Renderer") and "Engine.CameraProjection" for content and copies.
void RegisterRenderTypes();

} // namespace Engine
