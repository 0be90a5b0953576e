#include "IncludeLayers.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace LayeringTests {
namespace {

std::string Describe(const std::vector<UpwardInclude>& includes) {
    std::string text;
    for (const auto& include : includes)
        text += include.file.string() + ":" + std::to_string(include.line) + " includes " + include.included +
                "\n";
    return text;
}

TEST(LayeringTest, NoFileOfTheTreeIncludesALayerAboveItsOwn) {
    const auto upward = FindUpwardIncludes(ELEMENTS_SOURCE_DIR);
    EXPECT_TRUE(upward.empty()) << Describe(upward);
}

class LayeringOfAFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    std::filesystem::path root;
};

TEST_F(LayeringOfAFile, AnIncludeOfAHigherLayerIsFoundWithItsFileAndLine) {
    Write("engine/core/Thing.hpp",
          "#pragma once\n#include \"engine/core/Log.hpp\"\n#include \"game/data/ConfigData.hpp\"\n");
    Write("action/ai/Brain.cpp", "#include <sdk/analytics/Analytics.hpp>\n");
    Write("sdk/analytics/Analytics.cpp", "#include \"app/main.hpp\"\n");

    const auto upward = FindUpwardIncludes(root);

    ASSERT_EQ(upward.size(), 3u) << Describe(upward);
    EXPECT_EQ(Describe(upward), "action/ai/Brain.cpp:1 includes sdk/analytics/Analytics.hpp\n"
                                "engine/core/Thing.hpp:3 includes game/data/ConfigData.hpp\n"
                                "sdk/analytics/Analytics.cpp:1 includes app/main.hpp\n");
}

TEST_F(LayeringOfAFile, IncludesOfTheSameOrALowerLayerAndOfLibrariesPass) {
    Write("sdk/attribution/Attribution.cpp", "#include \"engine/core/Log.hpp\"\n");
    Write("action/ai/Brain.cpp", "#include \"engine/core/Log.hpp\"\n#include <fmt/format.h>\n");
    Write("game/data/Save.cpp",
          "#include \"sdk/analytics/Analytics.hpp\"\n#include \"action/ai/Brain.hpp\"\n");
    Write("app/main.cpp", "#include \"game/data/Save.hpp\"\n#include <boost/describe.hpp>\n");

    EXPECT_TRUE(FindUpwardIncludes(root).empty()) << Describe(FindUpwardIncludes(root));
}

} // namespace
} // namespace LayeringTests
