#include "engine/physics/LayerCollisionRules.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <fmt/format.h>

namespace Engine {

void LayerCollisionRules::OnEnable() {
    auto& physics = GetWorld().Service<PhysicsWorld>();
    applied.clear();
    for (const LayerPair& pair : ignoredPairs) {
        if (!IsLayer(pair.first) || !IsLayer(pair.second)) {
            Log::Warning(
                fmt::format("The layer collision rules on '{}' name the layers {} and {}, outside 0 to "
                            "{}; that pair is skipped",
                            Owner().name, pair.first, pair.second, LayerCount - 1));
            continue;
        }
        physics.SetLayerCollision(pair.first, pair.second, LayerCollision::Ignore);
        applied.push_back(pair);
    }
}

void LayerCollisionRules::OnDisable() {
    if (auto* physics = GetWorld().FindService<PhysicsWorld>())
        for (const LayerPair& pair : applied)
            physics->SetLayerCollision(pair.first, pair.second, LayerCollision::Collide);
    applied.clear();
}

} // namespace Engine
