#include "TestSupport.hpp"
#include "engine/system/Folders.hpp"
#include "engine/system/Resources.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ResourcesLookup : public testing::Test {
protected:
    ResourcesLookup() : content(folder.Path() / "content") {
        Write("content/resources/levels.json", "{\"levels\":1}");
        Write("content/resources/ui/strings.txt", "hello");
        Write("content/resources/plain", "no extension");
        Write("content/resources/twice.txt", "from txt");
        Write("content/resources/twice.json", "from json");
        Write("content/resources/archive.tar.gz", "packed");
        Write("content/secret.txt", "outside the resources");
        fs::create_directories(folder.Path() / "content/resources/ui/menu");
    }

    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = folder.Path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Testing::TemporaryFolder folder;
    ScopedContentFolder content;
};

struct ResourceCase {
    const char* name;
    std::optional<std::string> expectedFile; // under content/resources
};

TEST_F(ResourcesLookup, FindsFilesByNameWithoutExtensionAndRefusesUnsafeNames) {
    const ResourceCase cases[] = {
        {"levels", "levels.json"},
        {"ui/strings", "ui/strings.txt"},
        {"plain", "plain"},
        {"twice", "twice.json"}, // of two, the first by file name
        {"archive.tar", "archive.tar.gz"},
        {"archive", std::nullopt}, // only the last extension is dropped
        {"missing", std::nullopt},
        {"ui/menu", std::nullopt}, // a folder is no resource
        {"ui", std::nullopt},
        {"levels.json", std::nullopt}, // names carry no extension
        {"../secret", std::nullopt},
        {"ui/../levels", std::nullopt},
        {"./levels", std::nullopt},
        {"ui//strings", std::nullopt},
        {"/levels", std::nullopt},
        {"levels/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Resources::Find(c.name);
        if (c.expectedFile) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, Folders::ResourcesPath() / *c.expectedFile);
        } else {
            EXPECT_FALSE(found.has_value()) << *found;
        }
    }
}

TEST_F(ResourcesLookup, LoadsTheTextOfAResourceOrNothing) {
    EXPECT_EQ(Resources::LoadText("ui/strings"), "hello");
    EXPECT_EQ(Resources::LoadText("levels"), "{\"levels\":1}");
    EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("../secret"), std::nullopt);
}

TEST(ResourcesWithoutFolder, FindsNothing) {
    Testing::TemporaryFolder empty;
    ScopedContentFolder content(empty.Path() / "no-such-content");
    EXPECT_EQ(Resources::Find("levels"), std::nullopt);
}

} // namespace
} // namespace Engine
