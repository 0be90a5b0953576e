#pragma once

#include "engine/reflect/Contexts.hpp"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class World;

/// One content file of objects (a scene or a template) being loaded. The objects are built detached,
/// then references are resolved; a failure at either step throws `Reflect::LoadError` naming the file
/// and the JSON path, and the built objects are dropped, so nothing half-loaded reaches a scene.
///
/// Format: an object is {"name", "id"?, "tag"?, "layer"?, "active"?, "position"?, "rotation"? (Euler
/// degrees), "scale"?, "components"?: [{"type": registered name, "id"?, "enabled"?, <fields>...}],
/// "children"?: [objects]}, or {"instance": template name, "id"?, "name"?, "active"?, "position"?,
/// "rotation"?, "scale"?} for a copy of a template. A scene file is {"objects": [objects]}; a template
/// file is one object.
class ContentFile final : public Reflect::LoadContext {
public:
    ContentFile(World& owner, std::string label);

    /// Reads and parses `path`; `label` (the path under the content root) names it in messages.
    static nlohmann::json Parse(const std::filesystem::path& path, const std::string& label);

    /// Builds the objects of a scene file (`{"objects": [...]}`).
    std::vector<std::unique_ptr<GameObject>> BuildScene(const nlohmann::json& document);
    /// Builds the one object of a template file.
    std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& document);
    /// Resolves the references recorded while building.
    void ResolveReferences();

    void DeferReference(Reflect::ReferenceName reference, std::string expected,
                        std::function<bool(Object*)> assign) override;

private:
    struct Pending {
        Reflect::ReferenceName reference;
        std::string expected;
        std::function<bool(Object*)> assign;
        std::string path;
        std::string subject;
    };
    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& node);
    std::unique_ptr<GameObject> BuildInstance(const nlohmann::json& node);
    void ApplyPlacement(GameObject& object, const nlohmann::json& node);
    void BuildComponent(GameObject& object, const nlohmann::json& node);
    void DeclareId(const nlohmann::json& node, Object& object);

    World& world;
    /// The names of the objects being built, from the file's root object down, joined by '/'.
    std::string objectPath;
    std::unordered_map<std::string, Object*> ids;
    std::vector<Pending> pending;
};

/// Loads whole scene files for `World::LoadScene`.
class SceneLoader {
public:
    /// The root objects of `scenes/<name>.json`, detached and with their references resolved.
    static std::vector<std::unique_ptr<GameObject>> LoadSceneFile(World& world, const std::string& name);
};

} // namespace Engine
