#include "engine/content/ObjectCopier.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Contexts.hpp"
#include "engine/reflect/Registry.hpp"

#include <unordered_map>

namespace Engine {

namespace {
class CopyMap final : public Reflect::CopyContext {
public:
    Object* Remap(Object* original) override {
        auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> copies;
};

struct ComponentPair {
    const Component* source;
    Component* copy;
    const Reflect::TypeInfo* type;
};
} // namespace

class ObjectCopier::Impl {
public:
    static std::unique_ptr<GameObject> CloneTree(World& world, const GameObject& source, CopyMap& map,
                                                 std::vector<ComponentPair>& pairs) {
        std::unique_ptr<GameObject> copy = world.NewObject(source.name);
        copy->tag = source.tag;
        copy->layer = source.layer;
        copy->activeSelf = source.activeSelf;
        copy->transform.SetLocalPosition(source.transform.LocalPosition());
        copy->transform.SetLocalRotation(source.transform.LocalRotation());
        copy->transform.SetLocalScale(source.transform.LocalScale());
        map.copies[&source] = copy.get();
        for (const auto& component : source.components) {
            const Component& original = *component;
            const Reflect::TypeInfo* type = Reflect::Registry::Instance().Find(typeid(original));
            if (!type || !type->createComponent)
                throw InvalidOperationError("Cannot copy '" + source.name + "': its component " +
                                            Lifecycle::TypeName(*component) + " is not a registered type");
            std::unique_ptr<Component> made = type->createComponent();
            made->owner = copy.get();
            made->enabled = component->enabled;
            made->authored = component->authored;
            map.copies[component.get()] = made.get();
            pairs.push_back({component.get(), made.get(), type});
            copy->AppendComponent(std::move(made));
        }
        for (const auto& child : source.children) {
            std::unique_ptr<GameObject> childCopy = CloneTree(world, *child, map, pairs);
            childCopy->parent = copy.get();
            copy->children.push_back(std::move(childCopy));
        }
        return copy;
    }
};

std::unique_ptr<GameObject> ObjectCopier::Copy(World& world, const GameObject& original) {
    CopyMap map;
    std::vector<ComponentPair> pairs;
    std::unique_ptr<GameObject> copy = Impl::CloneTree(world, original, map, pairs);
    for (const auto& pair : pairs) {
        for (const Reflect::TypeInfo* type = pair.type; type; type = type->Base()) {
            if (!type->fromComponent)
                continue;
            // Reading the source through the same caster as the copy; it is not written.
            const void* source = type->fromComponent(const_cast<Component*>(pair.source));
            void* target = type->fromComponent(pair.copy);
            for (const auto& field : type->fields)
                field.copy(source, target, map);
        }
    }
    return copy;
}

} // namespace Engine
