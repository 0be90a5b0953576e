#include "app/commands/ContentCheck.hpp"

#include "action/managers/LoadingSceneManager.hpp"
#include "app/commands/LayoutCheck.hpp"
#include "app/session/GameTypes.hpp"
#include "engine/content/ContentFile.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/system/Folders.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/BotRoute.hpp"
#include "game/battle/encounters/Finish.hpp"
#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/UIPause.hpp"
#include "game/battle/ui/UIStart.hpp"
#include "game/battle/ui/UITryAgain.hpp"
#include "game/battle/ui/UIVictory.hpp"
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

constexpr const char* ConfigFile = Tessivar::Configs::ConfigAssetFile;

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
bool IsA(std::string_view typeName, std::type_index required) {
    for (const Engine::Reflect::TypeInfo* type = Engine::Reflect::Registry::Instance().Find(typeName); type;
         type = type->Base())
        if (type->cppType == required)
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

bool Carries(const std::vector<std::string>& types, std::type_index required) {
    return std::any_of(types.begin(), types.end(),
                       [&](const std::string& type) { return IsA(type, required); });
}

/// Where a template's missing parts are gathered: one line per template and part, naming its first user.
using TemplateProblems = std::map<std::pair<std::string, std::string>, std::string>;

/// Checks what one field value at `place` of `document` names (a template or an object of the file)
/// against the `Carries` rule that `user` declares.
void CheckNamed(ContentFiles& files, const Document& document, const std::string& user,
                const Engine::Reflect::ContentRule& rule, const json& value, const std::string& place,
                TemplateProblems& templateProblems, std::vector<std::string>& problems) {
    if (!value.is_object() || value.size() != 1)
        return;
    if (auto name = value.find("template"); name != value.end() && name->is_string()) {
        const Document* original = files.Template(name->get<std::string>());
        if (!original)
            return; // the loader reports a missing or broken template
        const std::vector<std::string> carried = ComponentTypes(files, original->root);
        for (std::type_index required : rule.components)
            if (!Carries(carried, required)) {
                const std::string requiredName = Engine::Reflect::RegisteredName(required);
                templateProblems.emplace(
                    std::pair{original->label, requiredName},
                    fmt::format("{}: /components: lacks {}, which {} needs of {} (named at {}: {})",
                                original->label, requiredName, user, rule.what, document.label, place));
            }
    } else if (auto id = value.find("ref"); id != value.end() && id->is_string()) {
        auto target = document.objects.find(id->get<std::string>());
        if (target == document.objects.end())
            return; // the loader reports a broken reference
        const std::vector<std::string> carried = ComponentTypes(files, *target->second);
        for (std::type_index required : rule.components)
            if (!Carries(carried, required))
                problems.push_back(fmt::format("{}: {}: '{}' lacks {}, which {} needs of {}", document.label,
                                               place, id->get<std::string>(),
                                               Engine::Reflect::RegisteredName(required), user, rule.what));
    }
}

/// The registered type of a component node, or empty.
std::string TypeOf(const json& component) {
    if (!component.is_object())
        return {};
    auto type = component.find("type");
    return type != component.end() && type->is_string() ? type->get<std::string>() : std::string();
}

/// Checks the `Carries` rules of every component in one document. A template that lacks something is one
/// line at the template, naming the first place that needs it; an object of the same file, one line at
/// the place that names it.
void CheckCarried(ContentFiles& files, const Document& document, TemplateProblems& templateProblems,
                  std::vector<std::string>& problems) {
    using Engine::Reflect::ContentRule;
    ForEachObjectNode(document, [&](const json& node, const std::string& path) {
        auto components = node.find("components");
        if (components == node.end() || !components->is_array())
            return;
        const std::vector<std::string> own = ComponentTypes(files, node);
        for (std::size_t c = 0; c < components->size(); ++c) {
            const json& component = (*components)[c];
            for (const Engine::Reflect::TypeInfo* type =
                     Engine::Reflect::Registry::Instance().Find(TypeOf(component));
                 type; type = type->Base())
                for (const ContentRule& rule : type->rules) {
                    if (rule.kind != ContentRule::Kind::Carries ||
                        (rule.onlyBeside != typeid(void) && !Carries(own, rule.onlyBeside)))
                        continue;
                    Engine::Reflect::ForEachAt(component, rule.field,
                                               fmt::format("{}/components/{}", path, c),
                                               [&](const json& value, const std::string& place) {
                                                   CheckNamed(files, document, type->name, rule, value, place,
                                                              templateProblems, problems);
                                               });
                }
        }
    });
}

// --- the scenes as loaded ---------------------------------------------------------------------------------

/// Every component of the active scene, inactive objects too, in tree order.
std::vector<const Engine::Component*> SceneComponents(Engine::World& world) {
    std::vector<const Engine::Component*> found;
    std::function<void(Engine::GameObject&)> visit = [&](Engine::GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            found.push_back(&object.ComponentAt(i));
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    Engine::Scene& scene = world.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        visit(scene.Root(i));
    return found;
}

/// What the components of the loaded scene `label` find wrong with their set-up, one line each at the
/// place that is at fault. Checked right after loading, before the first frame.
std::vector<std::string> SetupProblems(Engine::World& world, const std::string& label) {
    std::vector<std::string> lines;
    for (const Engine::Component* component : SceneComponents(world))
        for (const Engine::SetupProblem& problem : component->CheckSetup()) {
            if (!problem.file.empty()) {
                lines.push_back(fmt::format("{}: {}: {}", problem.file,
                                            problem.path.empty() ? "/" : problem.path, problem.message));
                continue;
            }
            const Engine::AuthoredPlace& place = component->Authored();
            const std::string file = place.file.empty() ? label : place.file;
            std::string path = place.file.empty() ? "/objects" : place.path;
            if (!problem.path.empty())
                path += "/" + problem.path;
            lines.push_back(fmt::format("{}: {}: {}", file, path.empty() ? "/" : path, problem.message));
        }
    return lines;
}

/// A scene of the dungeon table is played: it needs the pieces that the rest of a dungeon hangs on, which
/// then check their own set-up.
std::vector<std::string> DungeonRoots(Engine::World& world, const std::string& label) {
    std::vector<std::string> lines;
    auto require = [&](bool present, std::type_index type, const char* role) {
        if (!present)
            lines.push_back(
                fmt::format("{}: /objects: no {} ({})", label, role, Engine::Reflect::RegisteredName(type)));
    };
    using Engine::Include;
    require(world.FindObjectOfType<Tessivar::Battle::LevelManager>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::LevelManager), "game level manager");
    require(world.FindObjectOfType<Tessivar::Battle::UI::UIStart>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::UI::UIStart), "start screen");
    require(world.FindObjectOfType<Tessivar::Battle::Finish>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::Finish), "finish, the only way to the victory");
    require(world.FindObjectOfType<Tessivar::Battle::UI::UIVictory>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::UI::UIVictory), "victory screen");
    require(world.FindObjectOfType<Tessivar::Battle::UI::UITryAgain>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::UI::UITryAgain), "second-chance screen");
    require(world.FindObjectOfType<Tessivar::Battle::UI::UIPause>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::UI::UIPause), "pause screen");
    require(world.FindObjectOfType<Tessivar::Battle::BotRoute>(Include::Inactive) != nullptr,
            typeid(Tessivar::Battle::BotRoute), "bot route, which the bot and the tests walk");
    return lines;
}

// --- loading and running -----------------------------------------------------------------------------------

/// The scenes that the game's code opens by name.
void CheckNamedScenes(const std::filesystem::path& root, std::vector<std::string>& problems) {
    const struct {
        const char* name;
        const char* role;
    } scenes[] = {{Tessivar::Battle::UI::MenuScene, "the menu, which the game opens first and returns to"},
                  {TopDown::LoadingSceneManager::DefaultLoadingScene, "the loading screen between scenes"}};
    for (const auto& scene : scenes)
        if (!std::filesystem::exists(root / "scenes" / (std::string(scene.name) + ".json")))
            problems.push_back(fmt::format("scenes/{}.json: /: no scene named '{}', {}", scene.name,
                                           scene.name, scene.role));
}

void CheckFiles(const std::filesystem::path& root, const std::set<std::string>& dungeonScenes,
                std::vector<std::string>& problems) {
    // Loading runs the scenes' components: keep whatever they write away from the player's data.
    Engine::ScopedDataFolder scratch;
    Engine::World world;
    world.SetContentRoot(root);
    std::vector<std::string> loadErrors;
    for (const auto& name : JsonStems(root / "templates")) {
        try {
            if (!world.Templates().Get(name))
                problems.push_back("templates/" + name + ".json: /: the template does not load");
        } catch (const Engine::Reflect::LoadError& e) {
            loadErrors.push_back(e.what());
        }
    }
    for (const auto& name : JsonStems(root / "scenes")) {
        const std::string label = "scenes/" + name + ".json";
        Engine::CaptureLog log;
        try {
            world.LoadScene(name);
        } catch (const Engine::Reflect::LoadError& e) {
            loadErrors.push_back(e.what());
            continue;
        }
        std::vector<std::string> setup = SetupProblems(world, label);
        if (dungeonScenes.contains(name))
            for (auto& line : DungeonRoots(world, label))
                setup.push_back(std::move(line));
        // What a scene does when it runs without its parts would only repeat these lines.
        if (!setup.empty()) {
            for (auto& line : setup)
                problems.push_back(std::move(line));
            continue;
        }
        world.Tick(1.0f / 60);
        for (const auto& error : log.Messages(Engine::LogLevel::Error))
            problems.push_back(label + ": running: " + error);
        for (auto& line : LayoutProblems(world, label))
            problems.push_back(std::move(line));
    }
    // A file that fails only because a template it names fails ends with that template's own line.
    for (const auto& line : loadErrors)
        if (std::none_of(loadErrors.begin(), loadErrors.end(), [&](const std::string& cause) {
                return cause.size() < line.size() && line.ends_with(": " + cause);
            }))
            problems.push_back(line);
}

void CheckAuthoring(const std::filesystem::path& root, std::vector<std::string>& problems) {
    ContentFiles files(root);
    TemplateProblems templateProblems;
    for (const char* folder : {"templates", "scenes"})
        for (const auto& name : JsonStems(root / folder))
            if (const Document* document = files.Open(std::string(folder) + "/" + name + ".json"))
                CheckCarried(files, *document, templateProblems, problems);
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
    CheckNamedScenes(root, problems);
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
