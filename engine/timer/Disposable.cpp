#include "engine/timer/Disposable.hpp"

#include "engine/timer/CompositeSubscription.hpp"

namespace Engine {

void Disposable::Dispose() {
    if (target)
        target->Dispose();
}

bool Disposable::IsDisposed() const {
    return !target || target->IsDisposed();
}

Disposable& Disposable::AddTo(CompositeSubscription& composite) {
    composite.Add(*this);
    return *this;
}

} // namespace Engine
