#pragma once

#include "engine/content/TemplateStore.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SequenceScheduler.hpp"
#include "engine/core/Time.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;

/// Where and how a copy of a template is placed.
struct InstantiateDef {
    GameObject* parent = nullptr;
    std::optional<Vector3> position;    ///< world position; the template's own when absent
    std::optional<Quaternion> rotation; ///< world rotation; the template's own when absent
};

/// A per-world service (tweens, timers, physics, UI input, ...), made on first use by `World::Service`.
class WorldService {
public:
    virtual ~WorldService() = default;
};

/// Builds a scene's objects for `LoadScene`: from content files, or from code in tests.
using SceneSource = std::function<void(World& world, Scene& scene)>;

/// The running game: the loaded scenes, the template store, the frame loop, time, and the queues of
/// deferred work. One main thread; one world at a time is current (the one most recently made).
class World {
public:
    /// The name of the empty scene a world starts with, which no load made.
    static constexpr const char* FirstSceneName = "Untitled";

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; throws `InvalidOperationError` when none exists.
    static World& Current();
    static World* TryCurrent();

    // --- objects ---------------------------------------------------------------------------------------
    /// A new, active, empty object as a root of the active scene or a child of `parent` (which may be
    /// a template or part of one).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// A copy of `original` (a template or a scene object) with its components and authored fields; named
    /// like the original plus "(Clone)"; references inside the copied tree point at the copies.
    GameObject& Instantiate(const GameObject& original, const InstantiateDef& def = {});
    /// The copy of a component's object; returns the copy's component at the original's place on it.
    template <class T> T& Instantiate(const T& original, const InstantiateDef& def = {}) {
        const GameObject& owner = original.Owner();
        std::size_t index = 0;
        while (&owner.ComponentAt(index) != &original)
            ++index;
        GameObject& copy = Instantiate(owner, def);
        return static_cast<T&>(copy.ComponentAt(index));
    }
    /// Destroys at the end of the frame (a scene object with its children, or one component).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys now: handles read empty when this returns.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    /// Keeps a root object (moved to the persistent scene) across scene loads.
    void MarkSurviveLoads(GameObject& object);

    // --- scenes ----------------------------------------------------------------------------------------
    Scene& ActiveScene() { return *active; }
    /// The persistent scene holds the objects that survive loads.
    Scene& PersistentScene() { return *persistent; }
    std::vector<Scene*> LoadedScenes();
    /// Replaces the active scene, keeping the persistent one. Inside a frame it happens at the end of the
    /// frame; outside one, at once. Throws (outside a frame) or logs (inside) a load error, and the old
    /// scene then stays.
    void LoadScene(const std::string& name);
    /// Registers a scene built from code; content files are looked up when none is registered.
    void RegisterScene(const std::string& name, SceneSource source);
    /// Raised after a scene was loaded and its objects activated.
    Event<Scene&> SceneLoaded;
    /// Raised when a load applied at the end of a frame failed, with the scene's name, once its error is
    /// logged (a load outside a frame throws instead).
    Event<const std::string&> SceneLoadFailed;
    /// The folder of content files (scenes/, templates/, ...).
    void SetContentRoot(std::filesystem::path root);
    const std::filesystem::path& ContentRoot() const { return contentRoot; }
    TemplateStore& Templates() { return *templates; }

    // --- finds -----------------------------------------------------------------------------------------
    /// The first component of type T in the loaded scenes (active scene first), or null.
    template <class T> T* FindObjectOfType(Include include = Include::ActiveOnly) {
        T* found = nullptr;
        ForEachObject(include, [&](GameObject& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(Include include = Include::ActiveOnly) {
        std::vector<T*> out;
        ForEachObject(include, [&](GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
    GameObject* FindWithTag(std::string_view tag);
    /// Visits objects depth first, scene by scene; the visitor returns false to stop.
    void ForEachObject(Include include, const std::function<bool(GameObject&)>& visit);

    // --- frame loop and time ---------------------------------------------------------------------------
    /// One frame: advance time by `delta` seconds (scaled by the time scale), start what is pending, run
    /// the every-frame steps, sequences and services, then carry out deferred destroys and scene loads.
    void Tick(float delta);
    const TimeState& Time() const { return time; }
    void SetTimeScale(float scale) { time.timeScale = scale; }
    bool InFrame() const { return inFrame; }
    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    SequenceScheduler& Sequences() { return sequences; }
    /// The world's service of type T (constructible from `World&`), made on first use and destroyed
    /// after the world's objects.
    template <class T> T& Service() {
        static_assert(std::is_base_of_v<WorldService, T>);
        for (auto& [type, service] : services)
            if (type == &Detail::LookupKey<T>)
                return static_cast<T&>(*service);
        services.emplace_back(&Detail::LookupKey<T>, std::make_unique<T>(*this));
        return static_cast<T&>(*services.back().second);
    }
    /// The service if it was made already, else null.
    template <class T> T* FindService() {
        for (auto& [type, service] : services)
            if (type == &Detail::LookupKey<T>)
                return static_cast<T*>(service.get());
        return nullptr;
    }

    /// The app went to the background (true) or came back (false); every active component hears it.
    void NotifyAppPause(bool paused);

private:
    friend class GameObject;
    friend class Component;
    friend class Lifecycle;
    friend class CallDepthGuard;
    friend class ObjectCopier;
    friend class ContentFile;
    friend class TemplateStore;
    friend class SceneLoader;

    std::unique_ptr<GameObject> NewObject(std::string name);
    void Attach(std::unique_ptr<GameObject> object, Scene& scene, GameObject* parent);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    static void SetSceneOfTree(GameObject& object, Scene* scene);
    static void InvalidateTree(GameObject& object);
    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);
    void FlushGraveyard();
    void RegisterComponent(Component& component);
    void ApplySceneLoad(const std::string& name);
    void ProcessDestroyQueue();

    TimeState time;
    SequenceScheduler sequences{time};
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::unique_ptr<TemplateStore> templates;
    std::filesystem::path contentRoot;
    std::vector<std::pair<std::string, SceneSource>> sceneSources;
    // Every component made, in order (some gone); its length at the last sweep of the gone ones.
    std::vector<Ref<Component>> liveComponents;
    std::size_t liveComponentsSwept = 0;
    // The components that may still take every-frame or late steps, in order.
    std::vector<Ref<Component>> steppers;
    std::vector<Ref<Component>> pendingStart;
    std::vector<std::pair<FramePhase, FrameSystem*>> systems;
    // By type key (`Detail::LookupKey`): asked for by every query, where comparing type names would show.
    std::vector<std::pair<const void*, std::unique_ptr<WorldService>>> services;
    std::vector<ObjectId> destroyQueue;
    std::optional<std::string> pendingSceneLoad;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects;
    std::vector<std::unique_ptr<Component>> graveyardComponents;
    int callDepth = 0;
    bool inFrame = false;
    World* previousCurrent = nullptr;
};

} // namespace Engine
