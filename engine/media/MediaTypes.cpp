#include "engine/media/MediaTypes.hpp"

#include "engine/media/Animator.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/reflect/Describe.hpp"

namespace Engine {

void RegisterMediaTypes() {
    Reflect::RegisterClass<AnimatorState>("Engine.AnimatorState");
    Reflect::RegisterClass<AnimatorTransition>("Engine.AnimatorTransition");
    Reflect::RegisterClass<Animator>("Engine.Animator");
    Reflect::RegisterEnum<AudioGroup>("Engine.AudioGroup");
    Reflect::RegisterClass<AudioSource>("Engine.AudioSource");
    Reflect::RegisterClass<ParticleSystem>("Engine.ParticleSystem");
}

} // namespace Engine
