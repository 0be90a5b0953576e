#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

#include <vector>

namespace Engine {

class Camera;

/// The world's enabled cameras in the order they were enabled, so that finding the main camera (every
/// frame, by every health bar) does not walk the scenes.
class CameraRegistry final : public WorldService {
public:
    explicit CameraRegistry(World&) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    /// The enabled cameras that still exist, in enable order.
    std::vector<Camera*> Cameras() const;

private:
    std::vector<Ref<Camera>> cameras;
};

} // namespace Engine
