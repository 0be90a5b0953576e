#include "ContentWorld.hpp"
#include "app/frame/DescribeFrame.hpp"
#include "app/frame/ElementPalette.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Screen.hpp"

#include <gtest/gtest.h>
#include <set>
#include <variant>

namespace ContentTests {

namespace {

const std::filesystem::path Content = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

/// The menu and the first dungeon as the window describes them, with the palette's icons: what the
/// authoring names never shows, and the element icons are drawn, not left as swatches.
TEST(FrameArtTest, NoSpriteNameReachesTheFrameAndTheElementIconsAreDrawn) {
    Frame::PaintOptions options;
    options.drawings = Frame::ElementPalette::Read(Content).Icons(Frame::PaletteVariant::Standard);
    for (const char* scene : {"Main", "Dungeon1"}) {
        ContentWorld game;
        game.Load(scene);
        game.Frames(120);
        Engine::World& world = game.World();
        std::set<std::string> sprites;
        world.ForEachObject(Engine::Include::Inactive, [&](Engine::GameObject& object) {
            for (const Engine::Image* image : object.GetComponents<Engine::Image>())
                if (!image->Sprite().empty())
                    sprites.insert(std::string(image->Sprite()));
            return true;
        });
        ASSERT_FALSE(sprites.empty()) << scene;
        const Engine::Vector2 size = world.Service<Engine::Screen>().Size();
        const Frame::FrameDescription frame = Frame::DescribeFrame(world, size, options);
        int drawnIcons = 0;
        for (const Frame::Item& item : frame.items) {
            if (const auto* text = std::get_if<Frame::Text>(&item.shape)) {
                for (const std::string& sprite : sprites) {
                    EXPECT_EQ(text->text.find(sprite), std::string::npos)
                        << scene << ": the sprite name " << sprite << " is written in \"" << text->text << "\"";
                }
            }
            if (const auto* image = std::get_if<Frame::Image>(&item.shape)) {
                EXPECT_FALSE(options.drawings.contains(image->sprite))
                    << scene << ": " << image->sprite << " is left as a swatch";
            }
            drawnIcons += std::holds_alternative<Frame::Polygon>(item.shape) && item.layer == Frame::Layer::Ui;
        }
        EXPECT_GT(drawnIcons, 0) << scene;
    }
}

} // namespace

} // namespace ContentTests
