#include "engine/core/World.hpp"

#include "engine/content/ContentFile.hpp"
#include "engine/content/ObjectCopier.hpp"
#include "engine/content/TemplateStore.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace Engine {

namespace {
World* currentWorld = nullptr;
constexpr const char* PersistentSceneName = "DontDestroyOnLoad";
constexpr const char* CloneSuffix = "(Clone)";
} // namespace

World::World()
    : persistent(std::make_unique<Scene>(*this, PersistentSceneName)),
      active(std::make_unique<Scene>(*this, FirstSceneName)),
      templates(std::make_unique<TemplateStore>(*this)), previousCurrent(currentWorld) {
    currentWorld = this;
}

World::~World() {
    {
        CallDepthGuard depth(*this);
        for (Scene* scene : {active.get(), persistent.get()})
            while (!scene->roots.empty())
                DestroyNow(*scene->roots.back());
    }
    templates.reset();
    // Newest first: a later service may use an earlier one while it goes.
    while (!services.empty())
        services.pop_back();
    currentWorld = previousCurrent;
}

World& World::Current() {
    if (!currentWorld)
        throw InvalidOperationError("No engine world is running");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

std::unique_ptr<GameObject> World::NewObject(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
}

void World::SetSceneOfTree(GameObject& object, Scene* scene) {
    object.scene = scene;
    for (auto& child : object.children)
        SetSceneOfTree(*child, scene);
}

void World::InvalidateTree(GameObject& object) {
    for (auto& component : object.components)
        component->Invalidate();
    for (auto& child : object.children)
        InvalidateTree(*child);
    object.Invalidate();
}

void World::Attach(std::unique_ptr<GameObject> object, Scene& scene, GameObject* parent) {
    GameObject& ref = *object;
    ref.parent = parent;
    ref.transform.Touch();
    if (parent)
        parent->children.push_back(std::move(object));
    else
        scene.roots.push_back(std::move(object));
    // A child takes its parent's place, which is no scene for a template.
    SetSceneOfTree(ref, parent ? parent->scene : &scene);
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = object.parent ? object.parent->children : object.scene->roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent = nullptr;
    object.transform.Touch();
    return owned;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = NewObject(std::move(name));
    GameObject& ref = *object;
    Attach(std::move(object), *active, parent);
    return ref;
}

GameObject& World::Instantiate(const GameObject& original, const InstantiateDef& def) {
    std::unique_ptr<GameObject> copy = ObjectCopier::Copy(*this, original);
    GameObject& ref = *copy;
    ref.name = original.name + CloneSuffix;
    Attach(std::move(copy), *active, def.parent);
    if (def.position)
        ref.transform.SetPosition(*def.position);
    if (def.rotation)
        ref.transform.SetRotation(*def.rotation);
    if (ref.scene && ref.ActiveInHierarchy())
        Lifecycle::Activate(ref);
    return ref;
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending)
        return;
    object.destroyPending = true;
    destroyQueue.push_back(object.Id());
}

void World::Destroy(Component& component) {
    if (component.destroyed)
        return;
    destroyQueue.push_back(component.Id());
}

void World::DestroyNow(GameObject& object) {
    if (!Object::Find(object.Id()))
        return;
    CallDepthGuard depth(*this);
    Ref<GameObject> self(object);
    if (object.scene)
        Lifecycle::TearDown(object);
    if (!self)
        return; // a destroyed step destroyed it already
    std::unique_ptr<GameObject> owned =
        object.scene || object.parent ? Detach(object) : templates->Release(object);
    InvalidateTree(object);
    Bury(std::move(owned));
}

void World::DestroyNow(Component& component) {
    if (!Object::Find(component.Id()))
        return;
    CallDepthGuard depth(*this);
    Lifecycle::TearDownComponent(component);
    std::unique_ptr<Component> owned = component.Owner().ReleaseComponent(component);
    if (!owned)
        return;
    component.Invalidate();
    Bury(std::move(owned));
}

void World::Bury(std::unique_ptr<GameObject> object) {
    if (object)
        graveyardObjects.push_back(std::move(object));
}

void World::Bury(std::unique_ptr<Component> component) {
    if (component)
        graveyardComponents.push_back(std::move(component));
}

void World::FlushGraveyard() {
    // Freeing runs destructors only; no game code, so nothing new lands here meanwhile.
    graveyardComponents.clear();
    graveyardObjects.clear();
}

void World::MarkSurviveLoads(GameObject& object) {
    if (object.scene == persistent.get())
        return;
    if (!object.scene || object.parent) {
        Log::Warning("Only root objects of a scene can survive scene loads: '" + object.name + "'");
        return;
    }
    Attach(Detach(object), *persistent, nullptr);
}

std::vector<Scene*> World::LoadedScenes() {
    return {active.get(), persistent.get()};
}

void World::RegisterScene(const std::string& name, SceneSource source) {
    std::erase_if(sceneSources, [&](const auto& entry) { return entry.first == name; });
    sceneSources.emplace_back(name, std::move(source));
}

void World::SetContentRoot(std::filesystem::path root) {
    contentRoot = std::move(root);
}

void World::LoadScene(const std::string& name) {
    if (inFrame) {
        pendingSceneLoad = name;
        return;
    }
    ApplySceneLoad(name);
}

void World::ApplySceneLoad(const std::string& name) {
    auto source = std::find_if(sceneSources.begin(), sceneSources.end(),
                               [&](const auto& e) { return e.first == name; });
    // Build first: a scene that fails to load leaves the old one in place.
    std::vector<std::unique_ptr<GameObject>> roots;
    if (source == sceneSources.end())
        roots = SceneLoader::LoadSceneFile(*this, name);

    CallDepthGuard depth(*this);
    while (!active->roots.empty())
        DestroyNow(*active->roots.back());
    active = std::make_unique<Scene>(*this, name);
    if (source != sceneSources.end()) {
        source->second(*this, *active);
    } else {
        std::vector<GameObject*> added;
        for (auto& root : roots) {
            added.push_back(root.get());
            Attach(std::move(root), *active, nullptr);
        }
        for (GameObject* root : added)
            if (Ref<GameObject> alive(root); alive && root->ActiveInHierarchy())
                Lifecycle::Activate(*root);
    }
    SceneLoaded.Invoke(*active);
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachObject(Include::ActiveOnly, [&](GameObject& o) {
        if (o.tag == tag)
            out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* World::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject(Include::ActiveOnly, [&](GameObject& o) {
        if (o.tag == tag)
            found = &o;
        return found == nullptr;
    });
    return found;
}

namespace {
bool Visit(GameObject& object, Include include, const std::function<bool(GameObject&)>& visit) {
    if (include == Include::ActiveOnly && !object.ActiveSelf())
        return true;
    if (!visit(object))
        return false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (!Visit(object.Child(i), include, visit))
            return false;
    return true;
}
} // namespace

void World::ForEachObject(Include include, const std::function<bool(GameObject&)>& visit) {
    for (Scene* scene : LoadedScenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (!Visit(scene->Root(i), include, visit))
                return;
}

void World::AddSystem(FramePhase phase, FrameSystem& system) {
    systems.emplace_back(phase, &system);
}

void World::RemoveSystem(FrameSystem& system) {
    for (auto& entry : systems)
        if (entry.second == &system)
            entry.second = nullptr; // erased after the frame, in case a system removes itself while stepping
    if (!inFrame)
        std::erase_if(systems, [](const auto& e) { return e.second == nullptr; });
}

void World::RegisterComponent(Component& component) {
    liveComponents.emplace_back(&component);
    steppers.emplace_back(&component);
}

void World::ProcessDestroyQueue() {
    // A destroyed step may queue more; they go in this frame too.
    while (!destroyQueue.empty()) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (ObjectId id : queue) {
            Object* target = Object::Find(id);
            if (auto* object = dynamic_cast<GameObject*>(target))
                DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyNow(*component);
        }
    }
}

void World::Tick(float delta) {
    if (inFrame)
        throw InvalidOperationError("Tick called from inside a frame");
    inFrame = true;
    {
        CallDepthGuard depth(*this);
        time.frameCount++;
        time.unscaledDeltaTime = delta;
        time.deltaTime = delta * time.timeScale;
        time.unscaledTime += delta;
        time.time += time.deltaTime;

        auto stepSystems = [&](FramePhase phase) {
            for (std::size_t i = 0; i < systems.size(); ++i) {
                if (systems[i].first != phase || !systems[i].second)
                    continue;
                try {
                    systems[i].second->Step(time);
                } catch (const std::exception& e) {
                    Log::Error(std::string("A frame service failed: ") + e.what());
                }
            }
        };

        stepSystems(FramePhase::BeforeUpdate);

        auto starting = std::move(pendingStart);
        pendingStart.clear();
        for (auto& ref : starting)
            if (Component* c = ref.Get(); c && !c->started && c->enabledActive)
                Lifecycle::CallStart(*c);

        // Components made during the frame are not started, so only the ones listed now take a step;
        // indexed, because making one appends to the list.
        const std::size_t stepping = steppers.size();
        for (std::size_t i = 0; i < stepping; ++i)
            if (Component* c = steppers[i].Get();
                c && c->started && c->enabledActive && !(c->lacks & Component::LacksUpdate))
                Lifecycle::CallUpdate(*c);

        sequences.Step();
        stepSystems(FramePhase::AfterUpdate);

        for (std::size_t i = 0; i < stepping; ++i)
            if (Component* c = steppers[i].Get();
                c && c->started && c->enabledActive && !(c->lacks & Component::LacksLateUpdate))
                Lifecycle::CallLateUpdate(*c);

        stepSystems(FramePhase::Late);
        ProcessDestroyQueue();
        std::erase_if(systems, [](const auto& e) { return e.second == nullptr; });
        std::erase_if(steppers, [](const Ref<Component>& ref) {
            const Component* c = ref.Get();
            return !c || (c->lacks & Component::LacksUpdate && c->lacks & Component::LacksLateUpdate);
        });
        // Swept when it has doubled, so that the sweep costs a constant per component made.
        if (liveComponents.size() >= 2 * liveComponentsSwept) {
            std::erase_if(liveComponents, [](const Ref<Component>& ref) { return !ref; });
            liveComponentsSwept = liveComponents.size();
        }
    }
    inFrame = false;
    if (auto name = std::exchange(pendingSceneLoad, std::nullopt)) {
        try {
            ApplySceneLoad(*name);
        } catch (const std::exception& e) {
            Log::Error("Loading the scene '" + *name + "' failed: " + e.what());
            SceneLoadFailed.Invoke(*name);
        }
    }
}

void World::NotifyAppPause(bool paused) {
    CallDepthGuard depth(*this);
    const auto snapshot = liveComponents;
    for (const auto& ref : snapshot)
        if (Component* c = ref.Get(); c && c->enabledActive)
            Lifecycle::CallAppPause(*c, paused);
}

} // namespace Engine
