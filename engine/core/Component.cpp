#include "engine/core/Component.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/World.hpp"

namespace Engine {

void Component::SetEnabled(bool value) {
    if (value == enabled)
        return;
    enabled = value;
    if (!created || destroyed || !owner->GetScene() || !owner->ActiveInHierarchy())
        return;
    CallDepthGuard depth(GetWorld());
    if (value)
        Lifecycle::CallEnable(*this);
    else
        Lifecycle::CallDisable(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (destroyed || !owner->GetScene() || !owner->ActiveInHierarchy())
        throw InvalidOperationError("Cannot start a sequence on " + Lifecycle::TypeName(*this) + " of '" +
                                    owner->name + "': the object is not active");
    return GetWorld().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    GetWorld().Sequences().Stop(handle);
}

} // namespace Engine
