#include "engine/render/Sprite.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(SpriteTest, ItsBoxIsTheRectangleInUnitsPlacedAroundThePivot) {
    auto texture = std::make_shared<Texture2D>(300, 200);
    struct Case {
        PixelRect rect;
        Vector2 pivot;
        float pixelsPerUnit;
        Vector3 center, size;
        Vector2 pivotPixels;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, {0.5f, 0.5f}, 100, {0, 0, 0}, {2, 1, 0}, {100, 50}},
        {{0, 0, 200, 100}, {0, 0}, 100, {1, 0.5f, 0}, {2, 1, 0}, {0, 0}},
        {{0, 0, 200, 100}, {1, 1}, 100, {-1, -0.5f, 0}, {2, 1, 0}, {200, 100}},
        {{100, 100, 100, 50}, {0.25f, 0}, 50, {0.5f, 0.5f, 0}, {2, 1, 0}, {25, 0}},
        {{0, 0, 300, 200}, {0.5f, 2}, 10, {0, -30, 0}, {30, 20, 0}, {150, 400}}, // a pivot outside is allowed
    };
    for (const Case& c : cases) {
        const Sprite sprite(texture, c.rect, c.pivot, c.pixelsPerUnit);
        EXPECT_EQ(sprite.Texture(), texture);
        EXPECT_EQ(sprite.Rect(), c.rect);
        EXPECT_EQ(sprite.Pivot(), c.pivot);
        EXPECT_EQ(sprite.PixelsPerUnit(), c.pixelsPerUnit);
        EXPECT_EQ(sprite.PivotPixels(), c.pivotPixels);
        EXPECT_EQ(sprite.LocalBounds(), (Bounds{c.center, c.size}))
            << "pivot " << c.pivot.x << ", " << c.pivot.y << " ppu " << c.pixelsPerUnit;
    }
    EXPECT_EQ(Sprite(texture, {0, 0, 1, 1}, {}).PixelsPerUnit(), 100);
}

TEST(SpriteTest, ASpriteThatCouldNotBeDrawnIsRefused) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    struct Case {
        std::string what;
        TextureRef texture;
        PixelRect rect;
        Vector2 pivot;
        float pixelsPerUnit;
    };
    const Case cases[] = {
        {"no texture", nullptr, {0, 0, 1, 1}, {}, 100},
        {"empty rectangle", texture, {0, 0, 0, 32}, {}, 100},
        {"negative corner", texture, {-1, 0, 8, 8}, {}, 100},
        {"past the right edge", texture, {60, 0, 8, 8}, {}, 100},
        {"past the top edge", texture, {0, 30, 8, 8}, {}, 100},
        {"NaN pivot", texture, {0, 0, 8, 8}, {NaN, 0}, 100},
        {"infinite pivot", texture, {0, 0, 8, 8}, {0, Inf}, 100},
        {"zero pixels per unit", texture, {0, 0, 8, 8}, {}, 0},
        {"negative pixels per unit", texture, {0, 0, 8, 8}, {}, -100},
        {"infinite pixels per unit", texture, {0, 0, 8, 8}, {}, Inf},
        {"NaN pixels per unit", texture, {0, 0, 8, 8}, {}, NaN},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Sprite(c.texture, c.rect, c.pivot, c.pixelsPerUnit), std::invalid_argument) << c.what;
}

} // namespace
