#include "app/commands/ContentCheck.hpp"

#include "action/managers/FollowCameraZoom.hpp"
#include "action/managers/GUIManager.hpp"
#include "app/commands/LayoutCheck.hpp"
#include "app/session/GameTypes.hpp"
#include "engine/content/ContentFile.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/system/Folders.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/battle/encounters/BotRoute.hpp"
#include "game/data/ConfigAsset.hpp"

#include <fmt/format.h>
#include <map>
#include <optional>
#include <ostream>
#include <set>

namespace App {

namespace {

using nlohmann::json;
using Tessivar::Configs::ConfigData;
using Tessivar::Configs::EElementObtainingType;
using Tessivar::Configs::EElementType;

constexpr const char* ConfigFile = "config/game.json";

std::string Name(EElementType type) {
    return Tessivar::Analytics::ElementName(type);
}

std::shared_ptr<const ConfigData> LoadConfig(const std::filesystem::path& root,
                                             std::vector<std::string>& problems) {
    try {
        return Tessivar::Configs::LoadConfigAsset(root);
    } catch (const Engine::Reflect::LoadError& e) {
        problems.push_back(e.what());
        return nullptr;
    }
}

void CheckTables(const ConfigData& config, const std::filesystem::path& root,
                 std::vector<std::string>& problems) {
    auto problem = [&](const std::string& place, const std::string& message) {
        problems.push_back(fmt::format("{}: {}: {}", ConfigFile, place, message));
    };
    const auto& elements = config.Elements().Elements();
    const auto& dungeons = config.Dungeons().Dungeons();
    if (elements.empty())
        problem("/elements/elements", "the element table is empty");
    if (dungeons.empty())
        problem("/dungeons/dungeons", "the dungeon table is empty");

    std::set<EElementType> listed;
    for (const auto& row : elements)
        listed.insert(row.Type());
    auto requireElement = [&](EElementType type, const std::string& place) {
        if (!listed.contains(type))
            problem(place, "names " + Name(type) + ", which has no row in the element table");
    };

    std::set<EElementType> reachable;
    for (const auto& row : elements)
        if (row.StartedCount() > 0)
            reachable.insert(row.Type());
    for (std::size_t d = 0; d < dungeons.size(); ++d) {
        const auto& dungeon = dungeons[d];
        const std::string place = fmt::format("/dungeons/dungeons/{}", d);
        if (dungeon.Scene().empty() ||
            !std::filesystem::exists(root / "scenes" / (dungeon.Scene() + ".json")))
            problem(place + "/scene", "no scene named '" + dungeon.Scene() + "'");
        if (dungeon.EnemyType() != EElementType::None)
            requireElement(dungeon.EnemyType(), place + "/enemyType");
        if (dungeon.ElementRewards().empty())
            problem(place + "/elementRewards", "a dungeon pays at least one element reward");
        for (std::size_t r = 0; r < dungeon.ElementRewards().size(); ++r) {
            requireElement(dungeon.ElementRewards()[r].type,
                           fmt::format("{}/elementRewards/{}/type", place, r));
            reachable.insert(dungeon.ElementRewards()[r].type);
        }
    }
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (std::size_t r = 0; r < elements[e].Receipts().size(); ++r)
            for (std::size_t i = 0; i < elements[e].Receipts()[r].Ingridients().size(); ++i)
                requireElement(elements[e].Receipts()[r].Ingridients()[i].Type(),
                               fmt::format("/elements/elements/{}/receipts/{}/ingridients/{}/type", e, r, i));

    // What the laboratory can make from what the player can own, until nothing new comes.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& row : elements)
            for (const auto& recipe : row.Receipts()) {
                bool possible = !recipe.Ingridients().empty();
                for (const auto& ingredient : recipe.Ingridients())
                    possible = possible && reachable.contains(ingredient.Type());
                if (possible && reachable.insert(row.Type()).second)
                    grew = true;
            }
    }
    for (std::size_t e = 0; e < elements.size(); ++e)
        if (elements[e].ObtainingType() == EElementObtainingType::Craft &&
            !reachable.contains(elements[e].Type()))
            problem(fmt::format("/elements/elements/{}", e),
                    Name(elements[e].Type()) + " cannot be made from the starting cards and the rewards");
}

std::vector<std::string> JsonStems(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- the content files as authored -------------------------------------------------------------------------
//
// The template and spawner checks read the JSON itself rather than the loaded objects, so that each line can
// name the exact place in the file. A file that does not parse is left to the loading checks, which report
// it.

/// Whether a component of registered type `typeName` is a `required` (the type itself or derived from it).
bool IsA(std::string_view typeName, std::string_view required) {
    for (const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Instance().Find(typeName); type;
         type = type->Base())
        if (type->name == required)
            return true;
    return false;
}

/// One parsed content file, with the objects that its ids name.
struct Document {
    std::string label; ///< the path under the content root, as messages name it
    json root;
    /// By id: the object node that the id names, or whose component it names.
    std::map<std::string, const json*> objects;
};

/// The content files by name, parsed on first use.
class ContentFiles {
public:
    explicit ContentFiles(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {}

    /// `templates/<name>.json`, or null when it is missing or does not parse.
    const Document* Template(const std::string& name) { return Open("templates/" + name + ".json"); }
    const Document* Open(const std::string& label) {
        if (auto it = documents.find(label); it != documents.end())
            return it->second ? &*it->second : nullptr;
        std::optional<Document>& slot = documents[label];
        try {
            slot = Document{label, Engine::ContentFile::Parse(root / label, label), {}};
        } catch (const Engine::Reflect::LoadError&) {
            return nullptr;
        }
        if (label.starts_with("templates/"))
            Index(*slot, slot->root);
        else if (auto it = slot->root.find("objects"); it != slot->root.end() && it->is_array())
            for (const json& node : *it)
                Index(*slot, node);
        return &*slot;
    }

private:
    static void Index(Document& document, const json& node) {
        if (!node.is_object())
            return;
        auto declare = [&](const json& holder) {
            if (auto id = holder.find("id"); id != holder.end() && id->is_string())
                document.objects.emplace(id->get<std::string>(), &node);
        };
        declare(node);
        if (auto components = node.find("components"); components != node.end() && components->is_array())
            for (const json& component : *components)
                if (component.is_object())
                    declare(component);
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (const json& child : *children)
                Index(document, child);
    }

    std::filesystem::path root;
    std::map<std::string, std::optional<Document>> documents;
};

/// Calls `visit(node, path)` for every authored object of a document (not the insides of instances).
void ForEachObjectNode(const Document& document,
                       const std::function<void(const json&, const std::string&)>& visit) {
    std::function<void(const json&, const std::string&)> walk = [&](const json& node,
                                                                    const std::string& path) {
        if (!node.is_object() || node.contains("instance"))
            return;
        visit(node, path);
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (std::size_t i = 0; i < children->size(); ++i)
                walk((*children)[i], fmt::format("{}/children/{}", path, i));
    };
    if (document.label.starts_with("templates/")) {
        walk(document.root, "");
    } else if (auto objects = document.root.find("objects");
               objects != document.root.end() && objects->is_array()) {
        for (std::size_t i = 0; i < objects->size(); ++i)
            walk((*objects)[i], fmt::format("/objects/{}", i));
    }
}

/// The registered component types that an object node carries; for a copy of a template, the template's.
std::vector<std::string> ComponentTypes(ContentFiles& files, const json& node, int depth = 0) {
    std::vector<std::string> types;
    if (auto instance = node.find("instance"); instance != node.end()) {
        const Document* original =
            instance->is_string() ? files.Template(instance->get<std::string>()) : nullptr;
        // A template that copies itself is the loader's to report; stop rather than recurse for ever.
        if (original && depth < 16)
            return ComponentTypes(files, original->root, depth + 1);
        return types;
    }
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const json& component : *components)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                types.push_back(component["type"].get<std::string>());
    return types;
}

bool Carries(const std::vector<std::string>& types, std::string_view required) {
    return std::any_of(types.begin(), types.end(),
                       [&](const std::string& type) { return IsA(type, required); });
}

/// The values at `pattern` inside `node` ("objects/*/objectTemplate"; `*` is every entry of a list), with
/// their paths.
void Collect(const json& node, std::string_view pattern, const std::string& path,
             std::vector<std::pair<const json*, std::string>>& out) {
    if (pattern.empty()) {
        out.emplace_back(&node, path);
        return;
    }
    const std::size_t slash = pattern.find('/');
    const std::string_view segment = pattern.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : pattern.substr(slash + 1);
    if (segment == "*") {
        if (node.is_array())
            for (std::size_t i = 0; i < node.size(); ++i)
                Collect(node[i], rest, fmt::format("{}/{}", path, i), out);
    } else if (node.is_object()) {
        if (auto it = node.find(segment); it != node.end())
            Collect(*it, rest, fmt::format("{}/{}", path, segment), out);
    }
}

/// What a component that names an object (a template, or an object of its own file) needs that object to
/// carry.
struct Need {
    const char* user;                    ///< the component type whose field names the object
    const char* field;                   ///< where in that component (see `Collect`)
    std::vector<const char*> components; ///< what the named object must carry
    const char* what;                    ///< what the named object is to the user, for the message
    /// The need holds only when the user's object also carries this type.
    const char* onlyBeside = nullptr;
};

const std::vector<Need>& Needs() {
    static const std::vector<Need> needs = {
        {"Tessivar.Battle.Spawner",
         "objects/*/objectTemplate",
         {"Tessivar.Battle.CharacterElementalType", "Tessivar.Battle.ElementalMaterialSwitcher",
          "Tessivar.Battle.ElementalHealth"},
         "the enemies it spawns"},
        {"Tessivar.Battle.LevelManager",
         "playableCharacters/*",
         {"Tessivar.Battle.CharacterElementalType", "Tessivar.Battle.ElementalHealth",
          "Tessivar.Battle.ElementalMaterialSwitcher"},
         "the hero it sets up"},
        {"Tessivar.Battle.ElementalHealth",
         "healthBarPrerfab",
         {"Engine.RectTransform", "Engine.CanvasGroup"},
         "its health bar, which shows and hides through its canvas group"},
        {"Tessivar.Battle.UIHealthBarProgress",
         "fillBar",
         {"Engine.Image"},
         "its fill, whose image shows the health"},
        {"Tessivar.Battle.ElementalWeaponSwitcher",
         "weapons/*/weapons/*/weapon",
         {"TopDown.WeaponAim"},
         "the weapons it equips"},
        {"Tessivar.Battle.ElementalWeaponSwitcher",
         "weapons/*/weapons/*/weapon",
         {"TopDown.WeaponAutoAim3D"},
         "the weapons of an auto attack, which fires only at what their auto-aim locks on",
         "Tessivar.PlayerAutoAttack"},
        {"TopDown.ProjectileWeapon",
         "projectileTemplate",
         {"TopDown.Projectile", "TopDown.DamageOnTouch", "Tessivar.Battle.CharacterElementalType"},
         "its shots, which hit with the element of whoever fired them"},
    };
    return needs;
}

/// Where a template's missing parts are gathered: one line per template and part, naming its first user.
using TemplateProblems = std::map<std::pair<std::string, std::string>, std::string>;

/// Checks what one field value at `place` of `document` names (a template or an object of the file)
/// against `need`.
void CheckNamed(ContentFiles& files, const Document& document, const Need& need, const json& value,
                const std::string& place, TemplateProblems& templateProblems,
                std::vector<std::string>& problems) {
    if (!value.is_object() || value.size() != 1)
        return;
    if (auto name = value.find("template"); name != value.end() && name->is_string()) {
        const Document* original = files.Template(name->get<std::string>());
        if (!original)
            return; // the loader reports a missing or broken template
        const std::vector<std::string> carried = ComponentTypes(files, original->root);
        for (const char* required : need.components)
            if (!Carries(carried, required))
                templateProblems.emplace(
                    std::pair{original->label, std::string(required)},
                    fmt::format("{}: /components: lacks {}, which {} needs of {} (named at {}: {})",
                                original->label, required, need.user, need.what, document.label, place));
    } else if (auto id = value.find("ref"); id != value.end() && id->is_string()) {
        auto target = document.objects.find(id->get<std::string>());
        if (target == document.objects.end())
            return; // the loader reports a broken reference
        const std::vector<std::string> carried = ComponentTypes(files, *target->second);
        for (const char* required : need.components)
            if (!Carries(carried, required))
                problems.push_back(fmt::format("{}: {}: '{}' lacks {}, which {} needs of {}", document.label,
                                               place, id->get<std::string>(), required, need.user,
                                               need.what));
    }
}

/// The registered type of a component node, or empty.
std::string TypeOf(const json& component) {
    if (!component.is_object())
        return {};
    auto type = component.find("type");
    return type != component.end() && type->is_string() ? type->get<std::string>() : std::string();
}

/// Checks every `Need` in one document. A template that lacks something is one line at the template, naming
/// the first place that needs it; an object of the same file, one line at the place that names it.
void CheckNeeds(ContentFiles& files, const Document& document, TemplateProblems& templateProblems,
                std::vector<std::string>& problems) {
    ForEachObjectNode(document, [&](const json& node, const std::string& path) {
        auto components = node.find("components");
        if (components == node.end() || !components->is_array())
            return;
        const std::vector<std::string> own = ComponentTypes(files, node);
        for (std::size_t c = 0; c < components->size(); ++c) {
            const std::string type = TypeOf((*components)[c]);
            for (const Need& need : Needs()) {
                if (!IsA(type, need.user) || (need.onlyBeside && !Carries(own, need.onlyBeside)))
                    continue;
                std::vector<std::pair<const json*, std::string>> named;
                Collect((*components)[c], need.field, fmt::format("{}/components/{}", path, c), named);
                for (const auto& [value, place] : named)
                    CheckNamed(files, document, need, *value, place, templateProblems, problems);
            }
        }
    });
}

/// A spawner entry with a negative delay waits for the death of the enemy spawned before it: some earlier
/// entry of the same spawner must spawn one.
void CheckSpawnerDelays(const Document& document, std::vector<std::string>& problems) {
    ForEachObjectNode(document, [&](const json& node, const std::string& path) {
        auto components = node.find("components");
        if (components == node.end() || !components->is_array())
            return;
        for (std::size_t c = 0; c < components->size(); ++c) {
            const json& component = (*components)[c];
            if (!IsA(TypeOf(component), "Tessivar.Battle.Spawner"))
                continue;
            auto entries = component.find("objects");
            if (entries == component.end() || !entries->is_array())
                continue;
            bool spawnedBefore = false;
            for (std::size_t i = 0; i < entries->size(); ++i) {
                const json& entry = (*entries)[i];
                if (!entry.is_object())
                    continue;
                auto delay = entry.find("delay");
                if (delay != entry.end() && delay->is_number() && delay->get<double>() < 0 && !spawnedBefore)
                    problems.push_back(fmt::format(
                        "{}: {}/components/{}/objects/{}/delay: a negative delay waits for the death of the "
                        "enemy spawned before it, but no entry before it spawns one",
                        document.label, path, c, i));
                auto spawned = entry.find("objectTemplate");
                spawnedBefore = spawnedBefore || (spawned != entry.end() && !spawned->is_null());
            }
        }
    });
}

// --- the dungeon scenes as loaded --------------------------------------------------------------------------

/// The components of the active scene (inactive objects too) that are of registered type `typeName`.
std::vector<Engine::Component*> FindInScene(Engine::World& world, std::string_view typeName) {
    std::vector<Engine::Component*> found;
    const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Instance().Find(typeName);
    if (!type || !type->fromComponent)
        return found;
    std::function<void(Engine::GameObject&)> visit = [&](Engine::GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            if (type->fromComponent(&object.ComponentAt(i)))
                found.push_back(&object.ComponentAt(i));
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    Engine::Scene& scene = world.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        visit(scene.Root(i));
    return found;
}

bool ObjectCarries(const Engine::GameObject& object, std::string_view typeName) {
    const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Instance().Find(typeName);
    for (std::size_t i = 0; type && type->fromComponent && i < object.ComponentCount(); ++i)
        if (type->fromComponent(&object.ComponentAt(i)))
            return true;
    return false;
}

/// What a dungeon scene needs besides its rooms: the "HealthBar" container, the camera zoom, the level
/// manager, the screens where the framework and the game look for them, and the bot's route. Checked right
/// after loading, before anything has run; one line per missing part.
std::vector<std::string> DungeonProblems(Engine::World& world) {
    std::vector<std::string> missing;
    Engine::Scene& scene = world.ActiveScene();
    bool healthBars = false;
    std::function<void(Engine::GameObject&)> visit = [&](Engine::GameObject& object) {
        healthBars = healthBars || (object.tag == "HealthBar" && object.ActiveInHierarchy() &&
                                    Engine::Canvas::NearestOf(object) != nullptr);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        visit(scene.Root(i));
    if (!healthBars)
        missing.push_back(
            "no active object tagged \"HealthBar\" inside a canvas, under which the characters' "
            "health bars are made");
    if (!world.FindObjectOfType<TopDown::FollowCameraZoom>())
        missing.push_back(
            "no active follow-camera zoom (TopDown.FollowCameraZoom), which the start screen and the "
            "level manager zoom");
    if (FindInScene(world, "Tessivar.Battle.LevelManager").empty())
        missing.push_back("no game level manager (Tessivar.Battle.LevelManager)");

    auto active = [](Engine::Component* c) {
        return c->Owner().ActiveInHierarchy();
    };
    const auto starts = FindInScene(world, "Tessivar.Battle.UI.UIStart");
    if (std::none_of(starts.begin(), starts.end(), active))
        missing.push_back("no active start screen (Tessivar.Battle.UI.UIStart)");
    if (FindInScene(world, "Tessivar.Battle.UI.UILose").empty())
        missing.push_back(
            "no defeat screen (Tessivar.Battle.UI.UILose) for the second chance to hand over to");

    const auto managers = FindInScene(world, "TopDown.GUIManager");
    if (managers.empty()) {
        missing.push_back(
            "no GUI manager (TopDown.GUIManager) to show the victory, second-chance and pause screens");
    } else {
        const auto& gui = static_cast<const TopDown::GUIManager&>(*managers.front());
        const struct {
            const char* role;
            const char* type;
        } screens[] = {{TopDown::GUIManager::WinScreen, "Tessivar.Battle.UI.UIVictory"},
                       {TopDown::GUIManager::DeathScreen, "Tessivar.Battle.UI.UITryAgain"},
                       {TopDown::GUIManager::PauseScreen, "Tessivar.Battle.UI.UIPause"}};
        for (const auto& s : screens) {
            const Engine::GameObject* screen = gui.Screen(s.role);
            if (!screen || !ObjectCarries(*screen, s.type))
                missing.push_back(fmt::format("the GUI manager's {} screen is not a {}", s.role, s.type));
            else if (screen->ActiveSelf())
                missing.push_back(fmt::format("the GUI manager's {} screen ({}) is active at the start; the "
                                              "GUI manager shows it",
                                              s.role, screen->name));
        }
    }

    const auto routes = FindInScene(world, "Tessivar.Battle.BotRoute");
    if (routes.size() != 1) {
        missing.push_back(
            fmt::format("{} bot routes (Tessivar.Battle.BotRoute); a dungeon has one", routes.size()));
    } else {
        const auto& route = static_cast<const Tessivar::Battle::BotRoute&>(*routes.front());
        if (route.waypoints.empty())
            missing.push_back("the bot route has no waypoints");
        for (int hold : route.holdPoints)
            if (hold < 0 || hold >= static_cast<int>(route.waypoints.size()))
                missing.push_back(fmt::format("the bot route's hold point {} is not one of its {} waypoints",
                                              hold, route.waypoints.size()));
    }
    return missing;
}

// --- loading and running -----------------------------------------------------------------------------------

void CheckFiles(const std::filesystem::path& root, const std::set<std::string>& dungeonScenes,
                std::vector<std::string>& problems) {
    // Loading runs the scenes' components: keep whatever they write away from the player's data.
    Engine::ScopedDataFolder scratch;
    Engine::World world;
    world.SetContentRoot(root);
    for (const auto& name : JsonStems(root / "templates")) {
        try {
            if (!world.Templates().Get(name))
                problems.push_back("templates/" + name + ".json: /: the template does not load");
        } catch (const Engine::Reflect::LoadError& e) {
            problems.push_back(e.what());
        }
    }
    for (const auto& name : JsonStems(root / "scenes")) {
        const std::string label = "scenes/" + name + ".json";
        Engine::CaptureLog log;
        try {
            world.LoadScene(name);
        } catch (const Engine::Reflect::LoadError& e) {
            problems.push_back(e.what());
            continue;
        }
        if (dungeonScenes.contains(name)) {
            const auto missing = DungeonProblems(world);
            for (const auto& line : missing)
                problems.push_back(label + ": /objects: " + line);
            // What a dungeon without its parts does when it runs would only repeat the lines above.
            if (!missing.empty())
                continue;
        }
        world.Tick(1.0f / 60);
        for (const auto& error : log.Messages(Engine::LogLevel::Error))
            problems.push_back(label + ": running: " + error);
        for (auto& line : LayoutProblems(world, label))
            problems.push_back(std::move(line));
    }
}

void CheckAuthoring(const std::filesystem::path& root, std::vector<std::string>& problems) {
    ContentFiles files(root);
    TemplateProblems templateProblems;
    for (const char* folder : {"templates", "scenes"})
        for (const auto& name : JsonStems(root / folder))
            if (const Document* document = files.Open(std::string(folder) + "/" + name + ".json")) {
                CheckNeeds(files, *document, templateProblems, problems);
                CheckSpawnerDelays(*document, problems);
            }
    for (const auto& [key, line] : templateProblems)
        problems.push_back(line);
}

} // namespace

std::vector<std::string> CheckContent(const std::filesystem::path& root) {
    RegisterGameTypes();
    std::vector<std::string> problems;
    std::set<std::string> dungeonScenes;
    if (auto config = LoadConfig(root, problems)) {
        CheckTables(*config, root, problems);
        for (const auto& dungeon : config->Dungeons().Dungeons())
            dungeonScenes.insert(dungeon.Scene());
    }
    CheckAuthoring(root, problems);
    CheckFiles(root, dungeonScenes, problems);
    // A broken file that many scenes load (the configuration above all) is one problem, not one per scene.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& line : problems)
        if (seen.insert(line).second)
            unique.push_back(std::move(line));
    return unique;
}

int ContentCheck(const std::filesystem::path& root, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems;
    try {
        problems = CheckContent(root);
    } catch (const std::exception& e) {
        // A folder or file the system refuses (permissions, a loop of links): the check cannot go on.
        err << "content check: " << e.what() << "\n";
        return 1;
    }
    for (const auto& line : problems)
        err << line << "\n";
    if (!problems.empty())
        return 1;
    out << "content check: no problems in " << root.string() << "\n";
    return 0;
}

} // namespace App
