#include "app/frame/ArtBook.hpp"

#include "engine/reflect/Contexts.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

/// A content root of its own holding `text` as the art book (nothing when `text` is null).
class ArtBookTest : public ::testing::Test {
protected:
    ~ArtBookTest() override { std::filesystem::remove_all(root); }
    void Write(const char* text) {
        std::filesystem::create_directories(root);
        std::ofstream(root / Frame::ArtBook::FileName) << text;
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("art-book-test-" + std::to_string(getpid()));
};

TEST_F(ArtBookTest, ReadsSpritesWorldArtWithItsFitAndDebugMaterials) {
    Write(R"({"sprites": {"coin": [{"circle": [0, 0, 1], "color": [1, 0.8, 0]}]},
              "panels": {"card": [{"polygon": [[-1, -1], [1, -1], [1, 1], [-1, 1]], "color": [0.2, 0.2, 0.3]}]},
              "world": {"Door/open": {"fit": "stretch",
                                      "shapes": [{"polygon": [[-1, -1], [1, -1], [0, 1]], "color": [1, 0, 0, 0.5]}]},
                        "Wall": {"fit": "tile", "shapes": [{"circle": [0, 0, 1], "from": 0, "to": 90, "color": [0, 0, 1]}]},
                        "Torch": {"shapes": [{"circle": [0, 0, 1], "color": [1, 1, 1]}]}},
              "debugOnly": ["SpawnMark"]})");
    const Frame::ArtBook book = Frame::ArtBook::Read(root);
    ASSERT_TRUE(book.sprites.contains("coin"));
    EXPECT_EQ(book.sprites.at("coin")[0].color.g, 0.8f);
    ASSERT_TRUE(book.panels.contains("card"));
    EXPECT_FALSE(book.sprites.contains("card"));
    EXPECT_EQ(book.world.at("Door/open").fit, Frame::ArtFit::Stretch);
    EXPECT_EQ(book.world.at("Door/open").drawing[0].color.a, 0.5f);
    EXPECT_EQ(book.world.at("Wall").fit, Frame::ArtFit::Tile);
    EXPECT_EQ(book.world.at("Torch").fit, Frame::ArtFit::Square) << "square unless told";
    EXPECT_EQ(book.world.at("Wall").drawing[0].outline[0].x, 0) << "a sector starts at its centre";
    EXPECT_EQ(book.debugOnly, (std::set<std::string, std::less<>>{"SpawnMark"}));
}

TEST_F(ArtBookTest, ABrokenBookNamesTheFileAndWhereInItItBreaks) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"sprites": {"coin": []}})", "/sprites/coin"},
        {R"({"sprites": {"coin": [{"circle": [0, 0, 1]}]}})", "/sprites/coin/0/color"},
        {R"({"sprites": {"coin": [{"circle": [0, 0, 1], "color": [2, 0, 0]}]}})", "/sprites/coin/0/color"},
        {R"({"sprites": {"coin": [{"square": 1, "color": [1, 0, 0]}]}})", "/sprites/coin/0"},
        {R"({"world": {"Wall": {"fit": "tiled", "shapes": []}}})", "/world/Wall/fit"},
        {R"({"world": {"Wall": {"shapes": [{"polygon": [[0, 0], [1, 1]], "color": [1, 0, 0]}]}}})",
         "/world/Wall/shapes/0/polygon"},
        {R"({"debugOnly": [1]})", "/debugOnly"},
        {R"({"panels": {"card": [{"circle": [0, 0]}]}})", "/panels/card/0/circle"},
        {R"([1, 2])", "/"},
    };
    for (const auto& c : cases) {
        Write(c.text);
        try {
            Frame::ArtBook::Read(root);
            ADD_FAILURE() << c.text << " was read";
        } catch (const Engine::Reflect::LoadError& e) {
            EXPECT_EQ(e.file, "art.json") << c.text;
            EXPECT_EQ(e.path.empty() ? "/" : e.path, std::string(c.path)) << c.text << ": " << e.what();
        }
    }
    std::filesystem::remove(root / Frame::ArtBook::FileName);
    EXPECT_THROW(Frame::ArtBook::Read(root), Engine::Reflect::LoadError) << "a missing book";
}

} // namespace
