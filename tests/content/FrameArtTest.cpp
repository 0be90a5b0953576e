#include "ContentWorld.hpp"
#include "app/frame/ArtBook.hpp"
#include "app/frame/DescribeFrame.hpp"
#include "app/frame/ElementPalette.hpp"
#include "app/frame/LoadArt.hpp"
#include "app/frame/WorldPainter.hpp"
#include "engine/media/Animator.hpp"
#include "engine/render/MaterialLibrary.hpp"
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

/// The menu and the first dungeon as the window describes them, with all the content's art: what the
/// authoring names never shows, and every sprite that has a drawing is drawn, not left as a swatch.
TEST(FrameArtTest, NoSpriteNameReachesTheFrameAndTheDrawnSpritesAreDrawn) {
    Frame::PaintOptions options;
    Frame::LoadArt(options, Content, Frame::PaletteVariant::Standard);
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
                EXPECT_FALSE(options.drawings.contains(image->sprite) ||
                             options.panels.contains(image->sprite))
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

/// The first dungeon as a player sees it shows neither colliders nor trigger zones nor spawn points; the
/// debug overlay shows all three. The dungeon's walls, door, finish and characters wear drawn art.
TEST(FrameArtTest, NothingOfTheAuthoringShowsOutsideTheDebugOverlay) {
    Frame::PaintOptions options;
    Frame::LoadArt(options, Content, Frame::PaletteVariant::Standard);
    ContentWorld game;
    game.Load("Dungeon1");
    game.Frames(120);
    Engine::World& world = game.World();
    const Engine::Color spawnMark =
        world.Service<Engine::MaterialLibrary>().Find("SpawnMark")->GetColor(Engine::Material::BaseColor);
    auto count = [&](Frame::DebugShapes debug, Engine::Color fill) {
        options.debugShapes = debug;
        const Frame::FrameDescription frame =
            Frame::DescribeFrame(world, world.Service<Engine::Screen>().Size(), options);
        return std::count_if(frame.items.begin(), frame.items.end(), [&](const Frame::Item& item) {
            const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
            const auto* disc = std::get_if<Frame::Disc>(&item.shape);
            return item.layer == Frame::Layer::World &&
                   ((polygon && polygon->fill == fill) || (disc && disc->fill == fill));
        });
    };
    for (const auto& [what, fill] :
         {std::pair{"a collider", Frame::WorldColors::Solid},
          std::pair{"a trigger zone", Frame::WorldColors::Trigger}, std::pair{"a spawn point", spawnMark}}) {
        EXPECT_EQ(count(Frame::DebugShapes::Hidden, fill), 0) << what << " shows outside the overlay";
        EXPECT_GT(count(Frame::DebugShapes::Shown, fill), 0) << what << " is missing from the overlay";
    }
    // Every look the dungeon's materials have art for is drawn as that art, never as a plain box.
    const Frame::ArtBook book = Frame::ArtBook::Read(Content);
    for (const char* material : {"Wall", "Pillar", "Door", "Finish"}) {
        const Engine::Color plain =
            world.Service<Engine::MaterialLibrary>().Find(material)->GetColor(Engine::Material::BaseColor);
        ASSERT_TRUE(book.world.contains(material)) << material;
        options.debugShapes = Frame::DebugShapes::Hidden;
        const Frame::FrameDescription frame =
            Frame::DescribeFrame(world, world.Service<Engine::Screen>().Size(), options);
        // A plain box is its material's colour with an outline; drawn art has none.
        EXPECT_EQ(std::count_if(frame.items.begin(), frame.items.end(),
                                [&](const Frame::Item& item) {
                                    const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
                                    return polygon && polygon->fill == plain && polygon->outline;
                                }),
                  0)
            << material << " is drawn as a plain box";
    }
}

/// Every drawing of the art book belongs to something the content has: a sprite of some image, a
/// material (and for "material/state" a state of some animator); a misspelt name would be art no one sees.
TEST(FrameArtTest, EveryDrawingOfTheArtBookIsWornBySomething) {
    const Frame::ArtBook book = Frame::ArtBook::Read(Content);
    std::set<std::string> sprites, states;
    for (const char* scene : {"Main", "Dungeon1"}) {
        ContentWorld game;
        game.Load(scene);
        game.World().ForEachObject(Engine::Include::Inactive, [&](Engine::GameObject& object) {
            for (const Engine::Image* image : object.GetComponents<Engine::Image>())
                sprites.insert(std::string(image->Sprite()));
            for (const Engine::Animator* animator : object.GetComponents<Engine::Animator>())
                for (const Engine::AnimatorState& state : animator->states)
                    states.insert(state.name);
            return true;
        });
    }
    for (const auto* drawings : {&book.sprites, &book.panels})
        for (const auto& [sprite, drawing] : *drawings)
            EXPECT_TRUE(sprites.contains(sprite)) << "no image shows the sprite " << sprite;
    ContentWorld game;
    game.Load("Main");
    auto& materials = game.World().Service<Engine::MaterialLibrary>();
    for (const auto& [key, art] : book.world) {
        const std::string material = key.substr(0, key.find('/'));
        EXPECT_TRUE(materials.Find(material)) << key << ": no material " << material;
        if (key.find('/') != std::string::npos) {
            EXPECT_TRUE(states.contains(key.substr(key.find('/') + 1)))
                << key << ": no animator has that state";
        }
    }
    for (const std::string& material : book.debugOnly)
        EXPECT_TRUE(materials.Find(material)) << "debugOnly: no material " << material;
}

} // namespace

} // namespace ContentTests
