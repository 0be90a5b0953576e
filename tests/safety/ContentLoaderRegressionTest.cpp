// Scene files that fuzzing found to break the content loader, kept so that they stay fixed.
#include "engine/core/World.hpp"
#include "engine/reflect/Contexts.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContentLoaderRegressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "scenes");
        world.SetContentRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }

    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(root / "scenes" / (name + ".json"), std::ios::binary) << text;
    }

    const fs::path root =
        fs::temp_directory_path() / ("elements-safety-content-" + std::to_string(::getpid()));
    Engine::World world;
};

struct BrokenScene {
    const char* name;
    const char* text;
};

// Fuzzing found a number too large for a double: the JSON parser reports it as an out-of-range error rather
// than a parse error, and it left the loader as that, not as a load error naming the file.
const BrokenScene BrokenScenes[] = {
    {"Overflow", "1e9999"},
    {"OverflowInside", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"},
    {"Truncated", R"({"objects": [{"name": )"},
    {"NotAnObject", "[1, 2, 3]"},
};

TEST_F(ContentLoaderRegressionTest, EveryBrokenSceneFailsWithALoadErrorNamingItsFileAndKeepsTheOldScene) {
    WriteScene("Good", R"({"objects": [{"name": "Keeper"}]})");
    world.LoadScene("Good");
    for (const BrokenScene& scene : BrokenScenes) {
        SCOPED_TRACE(scene.name);
        WriteScene(scene.name, scene.text);
        try {
            world.LoadScene(scene.name);
            ADD_FAILURE() << "the broken scene loaded";
        } catch (const Engine::Reflect::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("scenes/") + scene.name + ".json"),
                      std::string::npos)
                << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the loader let an error other than a load error out: " << e.what();
        }
        EXPECT_EQ(world.ActiveScene().Name(), "Good");
        EXPECT_NE(world.ActiveScene().FindRoot("Keeper"), nullptr);
    }
}

} // namespace
