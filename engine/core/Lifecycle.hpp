#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

class Component;
class GameObject;
class World;

/// Counts engine calls into game code on the stack. Objects destroyed at once while such a call runs
/// are invalidated at once but freed only when the outermost call returns, as the code still running
/// may belong to them.
class CallDepthGuard {
public:
    explicit CallDepthGuard(World& world);
    ~CallDepthGuard();
    CallDepthGuard(const CallDepthGuard&) = delete;
    CallDepthGuard& operator=(const CallDepthGuard&) = delete;

private:
    World& world;
};

/// The walks that run component steps when objects are activated, deactivated and destroyed.
class Lifecycle {
public:
    /// Runs creation and enabled steps on a subtree that has just become active in its scene.
    static void Activate(GameObject& root);
    /// Runs disabled steps and ends sequences on a subtree that has just become inactive.
    static void Deactivate(GameObject& root);
    /// Creation and enabled steps of one component added to an object that is active in a scene.
    static void ActivateComponent(Component& component);
    /// Disabled and destroyed steps of a subtree about to be freed.
    static void TearDown(GameObject& root);
    static void TearDownComponent(Component& component);

    static void CallEnable(Component& component);
    static void CallDisable(Component& component);
    static void CallStart(Component& component);
    static void CallUpdate(Component& component);
    static void CallLateUpdate(Component& component);
    static void CallAppPause(Component& component, bool paused);

    /// "<what> of <type> on '<object>' in scene '<scene>' failed: <reason>", the one text of every caught
    /// error.
    static std::string DescribeFailure(std::string_view what, const Component* component,
                                       std::string_view reason);
    /// The same for a caught error; a reference never set is named by the component's field that holds it.
    static std::string DescribeFailure(std::string_view what, const Component* component,
                                       const std::exception& error);

    /// The registered type name of a component, else its C++ name.
    static std::string TypeName(const Component& component);

private:
    template <class F> static void SafeCall(Component& component, std::string_view step, F&& call);
};

} // namespace Engine
