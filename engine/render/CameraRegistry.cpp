#include "engine/render/CameraRegistry.hpp"

#include "engine/render/Camera.hpp"

#include <algorithm>

namespace Engine {

void CameraRegistry::Add(Camera& camera) {
    Remove(camera);
    cameras.emplace_back(camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase_if(cameras, [&](const Ref<Camera>& ref) { return !ref || ref.Get() == &camera; });
}

std::vector<Camera*> CameraRegistry::Cameras() const {
    std::vector<Camera*> out;
    for (const auto& ref : cameras)
        if (Camera* camera = ref.Get())
            out.push_back(camera);
    return out;
}

} // namespace Engine
