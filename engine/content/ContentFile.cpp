#include "engine/content/ContentFile.hpp"

#include "engine/content/ObjectCopier.hpp"
#include "engine/content/TemplateStore.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Codec.hpp"
#include "engine/reflect/Registry.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace Engine {

using nlohmann::json;
using Reflect::LoadError;
using Reflect::PathScope;

ContentFile::ContentFile(World& owner, std::string label)
    : LoadContext(std::move(label), owner.ContentRoot()), world(owner) {
}

json ContentFile::Parse(const std::filesystem::path& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LoadError(label, "", "the file cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        throw LoadError(label, "", std::string("not valid JSON: ") + e.what());
    }
}

namespace {
void RequireKeys(Reflect::LoadContext& context, const json& node, const std::set<std::string>& allowed) {
    for (const auto& [key, value] : node.items())
        if (!allowed.contains(key)) {
            PathScope scope(context, key);
            context.Fail("unknown key '" + key + "'");
        }
}

/// Names the object being built, and what is being loaded in it, for the length of a scope.
class SubjectScope {
public:
    SubjectScope(Reflect::LoadContext& within, std::string about) : context(within), saved(within.Subject()) {
        context.SetSubject(std::move(about));
    }
    ~SubjectScope() { context.SetSubject(std::move(saved)); }
    SubjectScope(const SubjectScope&) = delete;
    SubjectScope& operator=(const SubjectScope&) = delete;

private:
    Reflect::LoadContext& context;
    std::string saved;
};

/// Enters an authored object: its name (or the template it copies) joins `path`, the names from the
/// file's root object down, and the object is what messages name, for the length of a scope.
class ObjectScope {
public:
    ObjectScope(Reflect::LoadContext& context, std::string& path, const json& node)
        : names(path), saved(path), named(context, "object '" + Enter(path, node) + "'") {}
    ~ObjectScope() { names = std::move(saved); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

private:
    static const std::string& Enter(std::string& path, const json& node) {
        std::string name;
        for (const char* key : {"name", "instance"})
            if (auto it = node.find(key); name.empty() && it != node.end() && it->is_string())
                name = it->get<std::string>();
        path = path.empty() ? name : path + "/" + name;
        return path;
    }

    std::string& names;
    std::string saved;
    SubjectScope named;
};

template <class T> void LoadKey(Reflect::LoadContext& context, const json& node, const char* key, T& out) {
    if (auto it = node.find(key); it != node.end()) {
        PathScope scope(context, key);
        Reflect::Codec<T>::Load(out, *it, context);
    }
}
} // namespace

std::vector<std::unique_ptr<GameObject>> ContentFile::BuildScene(const json& document) {
    if (!document.is_object())
        Fail("expected an object with \"objects\"");
    RequireKeys(*this, document, {"objects"});
    std::vector<std::unique_ptr<GameObject>> roots;
    auto it = document.find("objects");
    if (it == document.end())
        return roots;
    PathScope scope(*this, "objects");
    if (!it->is_array())
        Fail("expected a list of objects");
    for (std::size_t i = 0; i < it->size(); ++i) {
        PathScope item(*this, std::to_string(i));
        roots.push_back(BuildObject((*it)[i]));
    }
    return roots;
}

std::unique_ptr<GameObject> ContentFile::BuildTemplate(const json& document) {
    return BuildObject(document);
}

void ContentFile::DeclareId(const json& node, Object& object) {
    auto it = node.find("id");
    if (it == node.end())
        return;
    PathScope scope(*this, "id");
    if (!it->is_string())
        Fail("expected a string id");
    if (!ids.emplace(it->get<std::string>(), &object).second)
        Fail("the id '" + it->get<std::string>() + "' is used twice");
}

void ContentFile::ApplyPlacement(GameObject& object, const json& node) {
    LoadKey(*this, node, "name", object.name);
    bool active = object.ActiveSelf();
    LoadKey(*this, node, "active", active);
    object.SetActive(active);
    Vector3 position = object.transform.LocalPosition();
    LoadKey(*this, node, "position", position);
    object.transform.SetLocalPosition(position);
    Quaternion rotation = object.transform.LocalRotation();
    LoadKey(*this, node, "rotation", rotation);
    object.transform.SetLocalRotation(rotation);
    Vector3 scale = object.transform.LocalScale();
    LoadKey(*this, node, "scale", scale);
    object.transform.SetLocalScale(scale);
}

std::unique_ptr<GameObject> ContentFile::BuildObject(const json& node) {
    if (!node.is_object())
        Fail("expected an object");
    const ObjectScope entered(*this, objectPath, node);
    if (node.contains("instance"))
        return BuildInstance(node);
    RequireKeys(
        *this, node,
        {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    std::unique_ptr<GameObject> object = world.NewObject("");
    DeclareId(node, *object);
    ApplyPlacement(*object, node);
    LoadKey(*this, node, "tag", object->tag);
    LoadKey(*this, node, "layer", object->layer);
    if (auto it = node.find("components"); it != node.end()) {
        PathScope scope(*this, "components");
        if (!it->is_array())
            Fail("expected a list of components");
        for (std::size_t i = 0; i < it->size(); ++i) {
            PathScope item(*this, std::to_string(i));
            BuildComponent(*object, (*it)[i]);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        PathScope scope(*this, "children");
        if (!it->is_array())
            Fail("expected a list of objects");
        for (std::size_t i = 0; i < it->size(); ++i) {
            PathScope item(*this, std::to_string(i));
            std::unique_ptr<GameObject> child = BuildObject((*it)[i]);
            child->parent = object.get();
            object->children.push_back(std::move(child));
        }
    }
    return object;
}

std::unique_ptr<GameObject> ContentFile::BuildInstance(const json& node) {
    RequireKeys(*this, node, {"instance", "name", "id", "active", "position", "rotation", "scale"});
    GameObject* original = nullptr;
    {
        PathScope scope(*this, "instance");
        if (!node["instance"].is_string())
            Fail("expected a template name");
        const std::string name = node["instance"].get<std::string>();
        try {
            original = world.Templates().Get(name);
        } catch (const LoadError& e) {
            Fail("the template '" + name + "' does not load: " + e.what());
        }
        if (!original)
            Fail("no template named '" + name + "'");
    }
    std::unique_ptr<GameObject> copy = ObjectCopier::Copy(world, *original);
    DeclareId(node, *copy);
    ApplyPlacement(*copy, node);
    return copy;
}

void ContentFile::BuildComponent(GameObject& object, const json& node) {
    if (!node.is_object())
        Fail("expected a component object");
    auto typeIt = node.find("type");
    if (typeIt == node.end() || !typeIt->is_string())
        Fail("a component needs a \"type\"");
    const std::string typeName = typeIt->get<std::string>();
    const SubjectScope named(*this, typeName + " on '" + objectPath + "'");
    const Reflect::TypeInfo* type = Reflect::Registry::Instance().Find(typeName);
    if (!type || !type->createComponent) {
        PathScope scope(*this, "type");
        Fail("unknown component type '" + typeName + "'");
    }
    std::unique_ptr<Component> component = type->createComponent();
    Component& ref = *component;
    DeclareId(node, ref);
    for (const auto& [key, value] : node.items()) {
        if (key == "type" || key == "id")
            continue;
        PathScope scope(*this, key);
        if (key == "enabled") {
            bool enabled = true;
            Reflect::Codec<bool>::Load(enabled, value, *this);
            ref.SetEnabled(enabled);
            continue;
        }
        const Reflect::FieldInfo* field = type->FindField(key);
        if (!field)
            Fail("unknown field '" + key + "' of " + typeName);
        field->load(field->declaringType->fromComponent(&ref), value, *this);
    }
    Reflect::EnforceRules(*type, node, *this);
    ref.authored = {File(), Path()};
    object.AddComponent(std::move(component));
}

void ContentFile::DeferReference(Reflect::ReferenceName reference, std::string expected,
                                 std::function<bool(Object*)> assign) {
    pending.push_back({std::move(reference), std::move(expected), std::move(assign), Path(), Subject()});
}

void ContentFile::ResolveReferences() {
    for (auto& ref : pending) {
        Object* target = nullptr;
        if (ref.reference.kind == Reflect::ReferenceName::Kind::Local) {
            auto it = ids.find(ref.reference.name);
            if (it == ids.end())
                throw LoadError(File(), ref.path,
                                "no object or component with the id '" + ref.reference.name + "'",
                                ref.subject);
            target = it->second;
        } else {
            try {
                target = world.Templates().Get(ref.reference.name);
            } catch (const LoadError& e) {
                throw LoadError(File(), ref.path,
                                "the template '" + ref.reference.name + "' does not load: " + e.what(),
                                ref.subject);
            }
            if (!target)
                throw LoadError(File(), ref.path, "no template named '" + ref.reference.name + "'",
                                ref.subject);
        }
        if (!ref.assign(target))
            throw LoadError(File(), ref.path, "'" + ref.reference.name + "' is not a " + ref.expected,
                            ref.subject);
    }
    pending.clear();
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadSceneFile(World& world, const std::string& name) {
    const std::string label = "scenes/" + name + ".json";
    const std::filesystem::path path = world.ContentRoot() / label;
    if (!std::filesystem::exists(path))
        throw LoadError(label, "", "no scene named '" + name + "'");
    ContentFile file(world, label);
    std::vector<std::unique_ptr<GameObject>> roots = file.BuildScene(ContentFile::Parse(path, label));
    file.ResolveReferences();
    return roots;
}

} // namespace Engine
