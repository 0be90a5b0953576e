#include "app/commands/ContentCheck.hpp"

#include "app/session/GameTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/AssetCodec.hpp"
#include "engine/system/Folders.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/data/ConfigAsset.hpp"

#include <fmt/format.h>
#include <ostream>
#include <set>

namespace App {

namespace {

using Tessivar::Configs::ConfigData;
using Tessivar::Configs::EElementObtainingType;
using Tessivar::Configs::EElementType;

constexpr const char* ConfigAsset = "config/game";
constexpr const char* ConfigFile = "config/game.json";

std::string Name(EElementType type) {
    return Tessivar::Analytics::ElementName(type);
}

std::shared_ptr<const ConfigData> LoadConfig(const std::filesystem::path& root,
                                             std::vector<std::string>& problems) {
    Engine::Reflect::Detail::AssetContext referrer("content", root);
    std::shared_ptr<const ConfigData> config;
    try {
        Engine::Reflect::Codec<std::shared_ptr<const ConfigData>>::Load(config, {{"asset", ConfigAsset}},
                                                                        referrer);
    } catch (const Engine::Reflect::LoadError& e) {
        problems.push_back(e.what());
    }
    return config;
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

void CheckFiles(const std::filesystem::path& root, std::vector<std::string>& problems) {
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
        Engine::CaptureLog log;
        try {
            world.LoadScene(name);
            world.Tick(1.0f / 60);
        } catch (const Engine::Reflect::LoadError& e) {
            problems.push_back(e.what());
        }
        for (const auto& error : log.Messages(Engine::LogLevel::Error))
            problems.push_back("scenes/" + name + ".json: running: " + error);
    }
}

} // namespace

std::vector<std::string> CheckContent(const std::filesystem::path& root) {
    RegisterGameTypes();
    std::vector<std::string> problems;
    if (auto config = LoadConfig(root, problems))
        CheckTables(*config, root, problems);
    CheckFiles(root, problems);
    return problems;
}

int ContentCheck(const std::filesystem::path& root, std::ostream& out, std::ostream& err) {
    const auto problems = CheckContent(root);
    for (const auto& line : problems)
        err << line << "\n";
    if (!problems.empty())
        return 1;
    out << "content check: no problems in " << root.string() << "\n";
    return 0;
}

} // namespace App
