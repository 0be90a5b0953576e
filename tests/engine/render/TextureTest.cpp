#include "PixelPrinting.hpp"
#include "engine/core/Errors.hpp"
#include "engine/render/PixelBuffer.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/render/Texture2D.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

/// A pixel that tells where it came from.
Color32 Marked(int x, int y) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200, 255};
}

RenderTextureRef MarkedTarget(int width, int height) {
    auto target = std::make_shared<RenderTexture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            target->Pixels().SetPixel(x, y, Marked(x, y));
    return target;
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override { RenderTarget::SetActive(nullptr); }
    void TearDown() override { RenderTarget::SetActive(nullptr); }
};

TEST_F(TextureTest, ReadPixelsCopiesARectangleOfTheActiveTargetToTheGivenCornerAndNothingElse) {
    RenderTarget::SetActive(MarkedTarget(4, 3));
    Texture2D texture(5, 5, MipChain::No);
    const Color32 untouched{9, 9, 9, 9};
    texture.SetPixels32(std::vector<Color32>(25, untouched));

    texture.ReadPixels({1, 1, 2, 2}, 3, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inCopy = x >= 3 && y < 2;
            const Color32 expected = inCopy ? Marked(x - 3 + 1, y + 1) : untouched;
            EXPECT_EQ(texture.GetPixel(x, y), expected) << "at " << x << ", " << y;
        }
}

TEST_F(TextureTest, ReadPixelsOutsideTheTargetOrTheTextureThrowsAndChangesNothing) {
    RenderTarget::SetActive(MarkedTarget(4, 3));
    struct Case {
        PixelRect source;
        int x, y;
    };
    const Case cases[] = {
        {{-1, 0, 2, 2}, 0, 0},                  // left of the target
        {{0, 0, 5, 1}, 0, 0},                   // wider than the target
        {{3, 2, 1, 2}, 0, 0},                   // above the target
        {{0, 0, 0, 1}, 0, 0},                   // no pixels
        {{0, 0, 2, 2}, 3, 0},                   // over the texture's right edge
        {{0, 0, 2, 2}, 0, -1},                  // below the texture
        {{0, 0, 1, 1}, 0, 4},                   // above the texture
        {{2147483647, 0, 1, 1}, 0, 0},          // a corner that would overflow a sum
        {{0, 0, 1, 1}, 2147483647, 2147483647}, // the same for the target corner
    };
    for (const Case& c : cases) {
        Texture2D texture(4, 4, MipChain::No);
        EXPECT_THROW(texture.ReadPixels(c.source, c.x, c.y), std::out_of_range)
            << ::testing::PrintToString(c.source) << " at " << c.x << ", " << c.y;
        EXPECT_EQ(texture.GetPixels32(), std::vector<Color32>(16)) << ::testing::PrintToString(c.source);
    }
}

TEST_F(TextureTest, ReadPixelsWithoutAnActiveRenderTextureIsRefused) {
    Texture2D texture(2, 2);
    EXPECT_THROW(texture.ReadPixels({0, 0, 1, 1}, 0, 0), InvalidOperationError);
}

TEST_F(TextureTest, ApplyUploadsWhatWasEditedAndOnlyThen) {
    Texture2D texture(2, 1, MipChain::No);
    EXPECT_EQ(texture.Uploaded().Pixels(), std::vector<Color32>(2));
    texture.SetPixel(1, 0, {1, 2, 3, 4});
    EXPECT_EQ(texture.Uploaded().GetPixel(1, 0), Color32{}) << "not uploaded before Apply";
    texture.Apply();
    EXPECT_EQ(texture.Uploaded().Pixels(), texture.GetPixels32());
    texture.SetPixel(0, 0, {5, 5, 5, 5});
    EXPECT_EQ(texture.Uploaded().GetPixel(0, 0), Color32{});
}

TEST_F(TextureTest, TheMipChainHalvesTheSidesDownToOnePixel) {
    struct Case {
        int width, height;
        MipChain chain;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {1, 1, MipChain::Yes, {{1, 1}}},
        {4, 4, MipChain::Yes, {{4, 4}, {2, 2}, {1, 1}}},
        {5, 3, MipChain::Yes, {{5, 3}, {2, 1}, {1, 1}}},
        {8, 2, MipChain::Yes, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {8, 8, MipChain::No, {{8, 8}}},
    };
    for (const Case& c : cases) {
        Texture2D texture(c.width, c.height, c.chain);
        EXPECT_EQ(texture.HasMipChain(), c.chain == MipChain::Yes);
        ASSERT_EQ(texture.MipmapCount(), static_cast<int>(c.levels.size())) << c.width << "x" << c.height;
        for (int level = 0; level < texture.MipmapCount(); ++level) {
            const PixelBuffer& uploaded = texture.Uploaded(level);
            EXPECT_EQ(std::make_pair(uploaded.Width(), uploaded.Height()),
                      c.levels[static_cast<size_t>(level)])
                << c.width << "x" << c.height << " level " << level;
        }
        EXPECT_THROW(texture.Uploaded(texture.MipmapCount()), std::out_of_range);
        EXPECT_THROW(texture.Uploaded(-1), std::out_of_range);
    }
}

TEST_F(TextureTest, ApplyRebuildsEachSmallerLevelAsTheRoundedMeanOfTheTwoByTwoAboveIt) {
    Texture2D texture(4, 2);
    // Left square: red 0, 0, 1, 1 (mean 0.5 rounds up); right square: red 10, 20, 30, 41 (25.25 → 25).
    const uint8_t reds[2][4] = {{0, 1, 10, 20}, {0, 1, 30, 41}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            texture.SetPixel(x, y, {reds[y][x], 100, 0, 255});
    texture.Apply();
    const PixelBuffer& half = texture.Uploaded(1);
    EXPECT_EQ(half.GetPixel(0, 0), (Color32{1, 100, 0, 255}));
    EXPECT_EQ(half.GetPixel(1, 0), (Color32{25, 100, 0, 255}));
    EXPECT_EQ(texture.Uploaded(2).GetPixel(0, 0), (Color32{13, 100, 0, 255})) << "(1 + 25) / 2";
}

TEST_F(TextureTest, SidesOutsideTheDeviceLimitsAreRefused) {
    const std::pair<int, int> bad[] = {{0, 1}, {1, 0}, {-3, 4}, {PixelBuffer::MaxSide + 1, 1}};
    for (auto [w, h] : bad) {
        EXPECT_THROW(Texture2D(w, h), std::invalid_argument) << w << "x" << h;
        EXPECT_THROW(RenderTexture(w, h), std::invalid_argument) << w << "x" << h;
    }
    EXPECT_EQ(Texture2D(PixelBuffer::MaxSide, 1).Width(), PixelBuffer::MaxSide);
}

TEST_F(TextureTest, PixelsOutsideOrAWrongNumberOfThemAreRefused) {
    Texture2D texture(3, 2);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        EXPECT_THROW(texture.GetPixel(x, y), std::out_of_range) << x << ", " << y;
        EXPECT_THROW(texture.SetPixel(x, y, {}), std::out_of_range) << x << ", " << y;
    }
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(5)), std::invalid_argument);
    EXPECT_EQ(texture.GetPixels32().size(), 6u);
}

TEST_F(TextureTest, ACopyWithinOneBufferReadsThePixelsAsTheyWereBefore) {
    PixelBuffer row(4, 1);
    row.SetPixels({{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
    row.CopyFrom(row, {0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(row.Pixels(), (std::vector<Color32>{{1, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}));
}

} // namespace
