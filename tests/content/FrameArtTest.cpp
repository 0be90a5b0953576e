#include "ContentWorld.hpp"
#include "app/frame/DescribeFrame.hpp"
#include "app/frame/ElementPalette.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Screen.hpp"
#include "game/menu/UIElementItem.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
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
                        << scene << ": the sprite name " << sprite << " is written in \"" << text->text
                        << "\"";
                }
            }
            if (const auto* image = std::get_if<Frame::Image>(&item.shape)) {
                EXPECT_FALSE(options.drawings.contains(image->sprite))
                    << scene << ": " << image->sprite << " is left as a swatch";
            }
            drawnIcons +=
                std::holds_alternative<Frame::Polygon>(item.shape) && item.layer == Frame::Layer::Ui;
        }
        EXPECT_GT(drawnIcons, 0) << scene;
    }
}

/// A card shows its element's icon in the element's colours, and greyed, not white or grey, while the
/// laboratory leaves it no partner.
TEST(FrameArtTest, ACardShowsItsElementsIconAndStaysReadableWhenGreyed) {
    const Frame::ElementPalette palette = Frame::ElementPalette::Read(Content);
    Frame::PaintOptions options;
    options.modelDrawings = palette.IconsByElement(Frame::PaletteVariant::Standard);
    ContentWorld game;
    game.Load("Main");
    game.Frames(30);
    Engine::World& world = game.World();
    auto fills = [&] {
        std::set<std::tuple<int, int, int>> colours;
        for (const Frame::Item& item :
             Frame::DescribeFrame(world, world.Service<Engine::Screen>().Size(), options).items)
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape))
                colours.insert({std::lround(polygon->fill.r * 255), std::lround(polygon->fill.g * 255),
                                std::lround(polygon->fill.b * 255)});
        return colours;
    };
    const Frame::ElementPalette::Entry& fire = *palette.Find("Fire");
    const Engine::Color own = palette.ColorOf(fire, Frame::PaletteVariant::Standard);
    const auto key = [](Engine::Color c) {
        return std::tuple<int, int, int>{std::lround(c.r * 255), std::lround(c.g * 255),
                                         std::lround(c.b * 255)};
    };
    EXPECT_TRUE(fills().contains(key(own))) << "the Fire card draws the Fire icon in Fire's colour";

    Tessivar::MainMenu::UIElementItem* card = nullptr;
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        if (auto* item = object.GetComponent<Tessivar::MainMenu::UIElementItem>();
            item && item->Element() == Tessivar::Configs::EElementType::Fire)
            card = item;
        return card == nullptr;
    });
    ASSERT_NE(card, nullptr);
    card->Available(false);
    const auto greyed = fills();
    const float grey = 120.0f / 255;
    EXPECT_TRUE(greyed.contains(key({own.r * grey, own.g * grey, own.b * grey, 1})))
        << "greyed, the icon keeps its colour, darker";
}

} // namespace

} // namespace ContentTests
