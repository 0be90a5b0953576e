#pragma once

namespace Engine {

/// Registers the media components ("Engine.Animator", "Engine.AudioSource", "Engine.ParticleSystem") and
/// the animator's authored rows ("Engine.AnimatorState", "Engine.AnimatorTransition") for content and
/// copies.
void RegisterMediaTypes();

} // namespace Engine
