#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"

#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

namespace PhysicsTests {

/// Writes each trigger report its object gets as "<object>/<label>:<Phase>:<other object>@<frame>" and
/// optionally runs an action on it.
class TriggerProbe : public Engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    std::function<void(Engine::TriggerPhase, Engine::Collider&)> action;

protected:
    void OnTriggerEnter(Engine::Collider& other) override { Note(Engine::TriggerPhase::Enter, other); }
    void OnTriggerStay(Engine::Collider& other) override { Note(Engine::TriggerPhase::Stay, other); }
    void OnTriggerExit(Engine::Collider& other) override { Note(Engine::TriggerPhase::Exit, other); }

private:
    void Note(Engine::TriggerPhase phase, Engine::Collider& other) {
        static constexpr const char* Names[] = {"Enter", "Stay", "Exit"};
        if (journal)
            journal->push_back(fmt::format("{}/{}:{}:{}@{}", Owner().name, label,
                                           Names[static_cast<int>(phase)], other.Owner().name,
                                           GetWorld().Time().frameCount));
        if (action)
            action(phase, other);
    }
};

/// Whether a test collider is solid or a trigger.
enum class Role { Solid, Trigger };

// The helpers configure colliders on an inactive object and then activate it, as content arrives: the
// physics reads a collider's shape when it is enabled and at each step.

/// A root object at `position` with a sphere collider.
inline Engine::SphereCollider& AddSphere(Engine::World& world, const std::string& name,
                                         Engine::Vector3 position, float radius, Role role = Role::Solid,
                                         int layer = 0) {
    Engine::GameObject& object = world.CreateObject(name);
    object.SetActive(false);
    object.layer = layer;
    object.transform.SetPosition(position);
    auto& sphere = object.AddComponent<Engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = role == Role::Trigger;
    object.SetActive(true);
    return sphere;
}

/// A root object at `position`, turned by `yaw` degrees, with a box collider.
inline Engine::BoxCollider& AddBox(Engine::World& world, const std::string& name, Engine::Vector3 position,
                                   Engine::Vector3 size, float yaw = 0, Role role = Role::Solid,
                                   int layer = 0) {
    Engine::GameObject& object = world.CreateObject(name);
    object.SetActive(false);
    object.layer = layer;
    object.transform.SetPosition(position);
    object.transform.SetEulerAngles({0, yaw, 0});
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.size = size;
    box.isTrigger = role == Role::Trigger;
    object.SetActive(true);
    return box;
}

/// The names of the colliders' objects, in order.
inline std::vector<std::string> Names(const std::vector<Engine::Ref<Engine::Collider>>& colliders) {
    std::vector<std::string> out;
    for (const auto& c : colliders)
        out.push_back(c ? c->Owner().name : "<gone>");
    return out;
}

constexpr float FrameStep = 1.0f / 60.0f;

} // namespace PhysicsTests
