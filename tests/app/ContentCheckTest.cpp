#include "app/commands/ContentCheck.hpp"

#include "tests/support/process/Unprivileged.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// A copy of the shipped content in a temporary folder, to break in one place at a time.
class ContentCheckTest : public ::testing::Test {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("elements-check-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(fs::path(ELEMENTS_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    /// Changes one JSON file of the copy (a path under the content folder).
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json document;
        {
            std::ifstream in(root / file);
            document = json::parse(in);
        }
        change(document);
        std::ofstream(root / file) << document.dump(1);
    }

    /// The object at a path of names ("Hud/PauseScreen") among a scene's root objects.
    static json& Object(json& scene, const std::string& path) {
        json* list = &scene["objects"];
        json* found = nullptr;
        std::stringstream parts(path);
        for (std::string name; std::getline(parts, name, '/');) {
            found = nullptr;
            for (json& node : *list)
                if (node.value("name", "") == name)
                    found = &node;
            if (!found)
                throw std::logic_error("no object " + path);
            static json none = json::array();
            list = found->contains("children") ? &(*found)["children"] : &none;
        }
        return *found;
    }
    /// Removes the components of `type` from an object node.
    static void RemoveComponent(json& node, const std::string& type) {
        auto& components = node["components"];
        const auto before = components.size();
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [&](const json& c) { return c["type"] == type; }),
                         components.end());
        if (components.size() == before)
            throw std::logic_error("no component " + type);
    }
    static json& Component(json& node, const std::string& type) {
        for (auto& component : node["components"])
            if (component["type"] == type)
                return component;
        throw std::logic_error("no component " + type);
    }
    static json& ElementRow(json& config, const std::string& type) {
        for (auto& row : config["elements"]["elements"])
            if (row["type"] == type)
                return row;
        throw std::logic_error("no row " + type);
    }

    fs::path root;
};

TEST_F(ContentCheckTest, TheShippedContentPasses) {
    EXPECT_EQ(App::CheckContent(root), std::vector<std::string>{});
}

TEST_F(ContentCheckTest, EachBreakGivesOneLineNamingTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::function<void(ContentCheckTest&)> breakIt;
        std::string line;
    } cases[] = {
        {"a missing dungeon scene",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) { c["dungeons"]["dungeons"][2]["scene"] = "Nowhere"; });
         },
         "config/game.json: /dungeons/dungeons/2/scene: no scene named 'Nowhere'"},
        {"a reward without an element row",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) {
                 auto& rows = c["elements"]["elements"];
                 rows.erase(std::remove_if(rows.begin(), rows.end(),
                                           [](const auto& r) { return r["type"] == "Rainbow"; }),
                            rows.end());
                 // Only the reward names it: its dungeon's enemies and Mirror's recipe take Glass instead.
                 c["dungeons"]["dungeons"][8]["enemyType"] = "Glass";
                 ElementRow(c, "Mirror")["receipts"][0]["ingridients"][0]["type"] = "Glass";
                 c["dungeons"]["dungeons"][0]["elementRewards"].push_back(
                     {{"type", "Rainbow"}, {"count", 1}});
             });
         },
         "config/game.json: /dungeons/dungeons/0/elementRewards/1/type: names Rainbow, which has no row in "
         "the "
         "element table"},
        {"an empty level table, which every scene's configuration repeats",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) { c["levels"]["levels"] = json::array(); });
         },
         "config/game.json: /levels/levels: the table needs at least one row"},
        {"a crafted element nobody can make",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) {
                 // No recipe takes Magnet, so nothing else goes with it.
                 ElementRow(c, "Magnet")["receipts"][0]["ingridients"][0]["type"] = "Magnet";
             });
         },
         "config/game.json: /elements/elements/9: Magnet cannot be made from the starting cards and the "
         "rewards"},
        {"a spawned enemy without a health, which many spawners name",
         [](ContentCheckTest& t) {
             t.Edit("templates/EnemyBomber.json",
                    [](json& enemy) { RemoveComponent(enemy, "Tessivar.Battle.ElementalHealth"); });
         },
         "templates/EnemyBomber.json: /components: lacks Tessivar.Battle.ElementalHealth, which "
         "Tessivar.Battle.Spawner needs of the enemies it spawns (named at scenes/Dungeon1.json: "
         "/objects/7/children/0/children/0/components/0/objects/4/objectTemplate)"},
        {"a shot without an element",
         [](ContentCheckTest& t) {
             t.Edit("templates/EnemyBolt.json",
                    [](json& shot) { RemoveComponent(shot, "Tessivar.Battle.CharacterElementalType"); });
         },
         "templates/EnemyBolt.json: /components: lacks Tessivar.Battle.CharacterElementalType, which "
         "TopDown.ProjectileWeapon needs of its shots, which hit with the element of whoever fired them "
         "(named "
         "at templates/EnemyBlaster.json: /components/0/projectileTemplate)"},
        {"a weapon of the hero without an auto-aim",
         [](ContentCheckTest& t) {
             t.Edit("templates/FireBolt.json",
                    [](json& weapon) { RemoveComponent(weapon, "TopDown.WeaponAutoAim3D"); });
         },
         "templates/FireBolt.json: /components: lacks TopDown.WeaponAutoAim3D, which "
         "Tessivar.Battle.ElementalWeaponSwitcher needs of the weapons of an auto attack, which fires only "
         "at "
         "what their auto-aim locks on (named at templates/Hero.json: "
         "/components/7/weapons/0/weapons/2/weapon)"},
        {"a spawner whose first entry waits for a death",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon1.json", [](json& scene) {
                 Object(scene, "Encounters/Room1/Wave1")["components"][0]["objects"][0]["delay"] = -1;
             });
         },
         "scenes/Dungeon1.json: /objects/7/children/0/children/0/components/0/objects/0/delay: a negative "
         "delay "
         "waits for the death of the enemy spawned before it, but no entry before it spawns one"},
        {"a dungeon without its health-bar container",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon2.json",
                    [](json& scene) { Object(scene, "Hud/HealthBars").erase("tag"); });
         },
         "scenes/Dungeon2.json: /objects/3/components/0: no active object tagged \"HealthBar\" inside a "
         "canvas, "
         "under which the characters' health bars are made"},
        {"a dungeon whose camera does not zoom",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon3.json", [](json& scene) {
                 RemoveComponent(Object(scene, "MainCamera"), "TopDown.FollowCameraZoom");
             });
         },
         "scenes/Dungeon3.json: /objects/3/components/0: no active follow-camera zoom "
         "(TopDown.FollowCameraZoom), "
         "which the start screen and the level manager zoom"},
        {"a pause screen that is not one",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon4.json", [](json& scene) {
                 RemoveComponent(Object(scene, "Hud/PauseScreen"), "Tessivar.Battle.UI.UIPause");
             });
         },
         "scenes/Dungeon4.json: /objects: no pause screen (Tessivar.Battle.UI.UIPause)"},
        {"a pause screen under another name than the one the framework shows",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon4.json", [](json& scene) {
                 Component(Object(scene, "Hud"), "TopDown.GUIManager")["screens"][0]["name"] = "paused";
             });
         },
         "scenes/Dungeon4.json: /objects/9/components/2/screens: no screen named 'pause', shown while the "
         "game "
         "is paused"},
        {"a victory screen shown from the start",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon5.json",
                    [](json& scene) { Object(scene, "Hud/VictoryScreen")["active"] = true; });
         },
         "scenes/Dungeon5.json: /objects/9/components/2/screens/2/screen: 'VictoryScreen' is active at the "
         "start; "
         "the "
         "GUI manager shows it"},
        {"a dungeon whose start screen is hidden",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon1.json",
                    [](json& scene) { Object(scene, "Hud/StartScreen")["active"] = false; });
         },
         "scenes/Dungeon1.json: /objects/9/children/3/components/2: the start screen is inactive at the "
         "start, so "
         "the battle never begins"},
        {"a dungeon without the bot's route",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon2.json", [](json& scene) {
                 auto& objects = scene["objects"];
                 objects.erase(
                     std::remove_if(objects.begin(), objects.end(),
                                    [](const json& o) { return o.value("name", "") == "BotRoute"; }),
                     objects.end());
             });
         },
         "scenes/Dungeon2.json: /objects: no bot route, which the bot and the tests walk "
         "(Tessivar.Battle.BotRoute)"},
        {"a dungeon without its finish",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon3.json", [](json& scene) {
                 RemoveComponent(Object(scene, "Encounters/Room3/Finish"), "Tessivar.Battle.Finish");
             });
         },
         "scenes/Dungeon3.json: /objects: no finish, the only way to the victory (Tessivar.Battle.Finish)"},
        {"a dungeon whose level makes no hero",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Dungeon4.json", [](json& scene) {
                 Component(Object(scene, "LevelManager"),
                           "Tessivar.Battle.LevelManager")["playableCharacters"] = json::array();
             });
         },
         "scenes/Dungeon4.json: /objects/3/components/0/playableCharacters/0 (Tessivar.Battle.LevelManager "
         "on "
         "'LevelManager'): required, but missing, and so is sceneCharacters/0, which could stand for it"},
        {"the experiment's sound removed from the menu",
         [](ContentCheckTest& t) {
             t.Edit("scenes/Main.json", [](json& scene) {
                 Component(Object(scene, "Menu"), "Tessivar.MainMenu.UIMainMenu").erase("experimentSound");
             });
         },
         "scenes/Main.json: /objects/10/components/0/experimentSound (Tessivar.MainMenu.UIMainMenu on "
         "'Menu'): required, but missing"},
        {"no menu scene", [](ContentCheckTest& t) { fs::remove(t.root / "scenes/Main.json"); },
         "scenes/Main.json: /: no scene named 'Main', the menu, which the game opens first and returns to"},
        {"an enemy that cannot move",
         [](ContentCheckTest& t) {
             t.Edit("templates/EnemyChaser.json",
                    [](json& enemy) { Component(enemy, "TopDown.CharacterMovement")["walkSpeed"] = 0; });
         },
         "templates/EnemyChaser.json: /components/2/walkSpeed (TopDown.CharacterMovement on 'EnemyChaser'): "
         "0 is out of range: it must be above 0"},
        {"a hero without health",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) { c["accountLevels"]["levels"][0]["health"] = 0; });
         },
         "config/game.json: /accountLevels/levels/0/health: 0 is out of range: it must be above 0"},
        {"an enemy without health",
         [](ContentCheckTest& t) {
             t.Edit("templates/EnemyBrute.json", [](json& enemy) {
                 Component(enemy, "Tessivar.Battle.ElementalHealth")["maximumHealth"] = 0;
             });
         },
         "templates/EnemyBrute.json: /components/4/maximumHealth (Tessivar.Battle.ElementalHealth on "
         "'EnemyBrute'): 0 is out of range: it must be above 0"},
        {"a shot that heals, which several weapons fire",
         [](ContentCheckTest& t) {
             t.Edit("templates/EnemyBolt.json",
                    [](json& shot) { Component(shot, "TopDown.DamageOnTouch")["damageCaused"] = -5; });
         },
         "templates/EnemyBolt.json: /components/2/damageCaused (TopDown.DamageOnTouch on 'EnemyBolt'): -5 is "
         "out of range: it must be at least 0"},
        {"a health box that heals nothing",
         [](ContentCheckTest& t) {
             t.Edit("templates/HealthBox.json",
                    [](json& box) { Component(box, "Tessivar.Battle.HealthBox")["health"] = 0; });
         },
         "templates/HealthBox.json: /components/0/health (Tessivar.Battle.HealthBox on 'HealthBox'): 0 is "
         "out of range: it must be above 0"},
        {"a negative damage multiplier",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json",
                    [](json& c) { ElementRow(c, "Fire")["damageToMultiplier"][0]["damage"] = -1; });
         },
         "config/game.json: /elements/elements/0/damageToMultiplier/0/damage: -1 is out of range: it must be "
         "at "
         "least 0"},
        {"a tutorial without a starting Ice card",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) { ElementRow(c, "Ice")["startedCount"] = 0; });
         },
         "config/game.json: /elements/elements/4/startedCount: the player starts with no Ice card, which the "
         "tutorial's experiment uses"},
        {"a tutorial whose experiment makes nothing",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json",
                    [](json& c) { ElementRow(c, "Water")["receipts"][0]["ingridients"][1]["type"] = "Air"; });
         },
         "config/game.json: /elements/elements: no recipe makes Water of Fire and Ice, as the tutorial's "
         "experiment shows"},
        {"a tutorial whose first dungeon pays no Fire",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) {
                 for (auto& reward : c["dungeons"]["dungeons"][0]["elementRewards"])
                     if (reward["type"] == "Fire")
                         reward["type"] = "Ice";
             });
         },
         "config/game.json: /dungeons/dungeons/0/elementRewards: the first dungeon pays no Fire card, which "
         "the "
         "tutorial's second part welcomes"},
        {"a tutorial whose forced upgrade costs more than the player has",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) { c["levels"]["levels"][0]["costUpgrade"] = 100000; });
         },
         "config/game.json: /levels/levels/0/costUpgrade: the tutorial's forced upgrade of Fire costs 100000 "
         "coins, more than the 200 the player has after the first dungeon"},
        {"an upgrade panel that says all others take the general damage when one does not",
         [](ContentCheckTest& t) {
             t.Edit("config/game.json", [](json& c) {
                 ElementRow(c, "Fire")["damageToMultiplier"].push_back({{"type", "Metal"}, {"damage", 2.0}});
             });
         },
         "config/game.json: /elements/elements/0/damageToMultiplier/2: the upgrade panel of Fire says it "
         "deals "
         "100% to all others, but it deals 200% to Metal"},
    };
    for (auto& c : cases) {
        TearDown();
        SetUp();
        c.breakIt(*this);
        EXPECT_EQ(App::CheckContent(root), std::vector<std::string>{c.line}) << c.what;
    }
}

TEST_F(ContentCheckTest, ProblemsInSeveralFilesAreAllReportedAndTheCommandFails) {
    Edit("scenes/Dungeon3.json", [](json& scene) { Object(scene, "Hud/HealthBars")["tag"] = "Untagged"; });
    Edit("templates/EnemyBolt.json", [](json& shot) { RemoveComponent(shot, "TopDown.DamageOnTouch"); });
    std::ostringstream out, err;
    EXPECT_EQ(App::ContentCheck(root, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(
                  "scenes/Dungeon3.json: /objects/3/components/0: no active object tagged \"HealthBar\""),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("templates/EnemyBolt.json: /components: lacks TopDown.DamageOnTouch"),
              std::string::npos)
        << err.str();
}

TEST_F(ContentCheckTest, AFolderThatCannotBeReadGivesOneLineAndTheCommandFails) {
    ::chmod((root / "scenes").c_str(), 0700); // the tests' user only; the subject is another
    TestSupport::GiveToUnprivilegedUser(root);
    if (::geteuid() != 0)
        ::chmod((root / "scenes").c_str(), 0);
    const std::string failed = TestSupport::RunUnprivileged([&]() -> std::string {
        std::ostringstream out, err;
        const int code = App::ContentCheck(root, out, err);
        const std::string line = err.str();
        const bool one = std::count(line.begin(), line.end(), '\n') == 1;
        return code == 1 && one && line.find((root / "scenes").string()) != std::string::npos &&
                       line.find("Permission denied") != std::string::npos
                   ? ""
                   : "exit " + std::to_string(code) + ": " + line;
    });
    ::chmod((root / "scenes").c_str(), 0755);
    EXPECT_EQ(failed, "");
}

TEST_F(ContentCheckTest, ACleanCopyPrintsOneLineAndSucceeds) {
    std::ostringstream out, err;
    EXPECT_EQ(App::ContentCheck(root, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), "content check: no problems in " + root.string() + "\n");
}

TEST_F(ContentCheckTest, AButtonOffTheScreenAndLabelsOnTopOfEachOtherAreNamedWithTheShapesWhereTheyHappen) {
    Edit("scenes/Dungeon1.json", [](json& scene) {
        Object(scene, "Hud/PauseButton")["position"] = {1500, 880, 0};
        Object(scene, "Hud/VictoryScreen/Plate/Xp")["position"] =
            Object(scene, "Hud/VictoryScreen/Plate/Coins")["position"];
    });
    const std::vector<std::string> problems = App::CheckContent(root);
    const auto has = [&](const std::string& line) {
        return std::find(problems.begin(), problems.end(), line) != problems.end();
    };
    for (const char* shape : {"540 × 960", "1280 × 720", "2560 × 1080"}) {
        EXPECT_TRUE(
            has(std::string("scenes/Dungeon1.json: Hud/PauseButton: reaches outside the window at ") + shape))
            << shape;
        EXPECT_TRUE(has(std::string("scenes/Dungeon1.json: Hud/VictoryScreen/Plate/Coins: overlaps "
                                    "Hud/VictoryScreen/Plate/Xp at ") +
                        shape))
            << shape;
    }
    for (const std::string& line : problems)
        EXPECT_EQ(line.rfind("scenes/Dungeon1.json: Hud/", 0), 0u) << "only what was moved: " << line;
}

} // namespace
