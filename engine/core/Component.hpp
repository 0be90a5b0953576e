#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/SetupProblem.hpp"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Scene;

/// Base of every behaviour on a scene object. The engine calls the steps in this order (pinned by the
/// lifecycle tests):
///   OnCreate   once, when the object is first active in a scene (an object made or loaded inactive
///              runs it when first activated; a component added to an active object runs it at once);
///   OnEnable   each time it becomes enabled while its object is active;
///   OnStart    once, at the start of the first frame after its first OnEnable, before its first OnUpdate;
///   OnUpdate, OnLateUpdate   every frame while enabled and active;
///   OnDisable  each time it stops being enabled and active;
///   OnDestroy  once, when it or its object is destroyed, if OnCreate ran.
/// An exception thrown by a step is logged with the component's type and object, and the frame goes on.
///
/// What a component starts belongs to it: its subscriptions, timers, value tweens and delayed calls end
/// when it is destroyed, a transform's tween when the object it moves is; its sequences end when it is
/// destroyed or its object is deactivated, releasing the guards they hold (see Event.hpp, Guard.hpp,
/// TimerObservable.hpp and Tweens.hpp).
class Component : public Object {
public:
    GameObject& Owner() const { return *owner; }
    World& GetWorld() const { return owner->GetWorld(); }

    bool Enabled() const { return enabled; }
    /// Disabling stops the every-frame steps but not the running sequences.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy(); }
    bool Created() const { return created; }

    /// Starts a timed sequence owned by this component: it runs at once up to its first wait, then resumes
    /// on the frame loop. It ends when stopped, when the object is deactivated, or when this is destroyed.
    /// Throws `InvalidOperationError` when the object is not active.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);

    /// What is wrong with how this component is set up together with the rest of its scene and the
    /// content it reads, like an editor's configuration warnings: `elements content check` asks every
    /// component of every scene right after loading, before the first frame. Nothing by default.
    virtual std::vector<SetupProblem> CheckSetup() const { return {}; }
    /// Where the content loader read this component from (a copy of a template: the template's entry).
    const AuthoredPlace& Authored() const { return authored; }

protected:
    Component() = default;

    // The steps that run every frame or for every trigger report note, when they are not overridden, that
    // the component has nothing to do in them, so that the engine stops calling them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { lacks |= LacksUpdate; }
    virtual void OnLateUpdate() { lacks |= LacksLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The app went to the background (true) or came back (false).
    virtual void OnAppPause(bool /*paused*/) {}
    /// Physics notifications, delivered after the physics step; `other` may belong to an object that
    /// another handler destroyed meanwhile (its handles then read empty).
    virtual void OnTriggerEnter(Collider& /*other*/) { lacks |= LacksTriggerEnter; }
    virtual void OnTriggerStay(Collider& /*other*/) { lacks |= LacksTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) { lacks |= LacksTriggerExit; }

private:
    /// Steps found not overridden (bits of `lacks`).
    enum : uint8_t {
        LacksUpdate = 1,
        LacksLateUpdate = 2,
        LacksTriggerEnter = 4,
        LacksTriggerStay = 8,
        LacksTriggerExit = 16,
    };

    friend class GameObject;
    friend class Lifecycle;
    friend class World;
    friend class ObjectCopier;
    friend class PhysicsWorld;
    friend class ContentFile;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool destroyed = false;
    bool enabledActive = false; // OnEnable ran and OnDisable has not run since
    uint8_t lacks = 0;
    AuthoredPlace authored;
};

} // namespace Engine
