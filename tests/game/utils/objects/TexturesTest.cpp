#include "game/utils/objects/Textures.hpp"

#include "ColorPrinting.hpp"
#include "engine/render/RenderTarget.hpp"
#include "game/utils/collections/CollectionErrors.hpp"

#include <gtest/gtest.h>

using namespace Engine;
namespace Utils = Tessivar::Utils;

namespace {

class TexturesTest : public ::testing::Test {
protected:
    void SetUp() override { RenderTarget::SetActive(nullptr); }
    void TearDown() override { RenderTarget::SetActive(nullptr); }
};

RenderTextureRef Drawn(int width, int height) {
    auto target = std::make_shared<RenderTexture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            target->Pixels().SetPixel(x, y,
                                      {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 7, 255});
    return target;
}

TEST_F(TexturesTest, MakeTextureCopiesEveryPixelUploadsThemAndGivesBackTheTargetActiveBefore) {
    const RenderTextureRef other = std::make_shared<RenderTexture>(1, 1);
    for (const RenderTextureRef& before : {RenderTextureRef{}, other}) {
        SCOPED_TRACE(before ? "another target active before" : "the screen active before");
        RenderTarget::SetActive(before);
        const RenderTextureRef rt = Drawn(3, 2);

        const TextureRef texture = Utils::MakeTexture(rt);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->Height(), 2);
        EXPECT_EQ(texture->GetPixels32(), rt->Pixels().Pixels());
        EXPECT_EQ(texture->Uploaded().Pixels(), rt->Pixels().Pixels()) << "applied";
        EXPECT_TRUE(texture->HasMipChain());
        EXPECT_EQ(texture->MipmapCount(), 2);
        EXPECT_EQ(RenderTarget::Active(), before);

        rt->Pixels().SetPixel(0, 0, {1, 1, 1, 1});
        EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 7, 255})) << "a copy, not a view";
    }
}

TEST_F(TexturesTest, MakeTextureWithoutARenderTextureIsRefusedAndLeavesTheActiveTarget) {
    const RenderTextureRef active = std::make_shared<RenderTexture>(1, 1);
    RenderTarget::SetActive(active);
    EXPECT_THROW(Utils::MakeTexture(nullptr), Utils::ArgumentMissingError);
    EXPECT_EQ(RenderTarget::Active(), active);
}

TEST_F(TexturesTest, MakeSpriteShowsTheWholeTextureAroundThePivotAtAHundredPixelsPerUnit) {
    const auto texture = std::make_shared<Texture2D>(64, 32);
    struct Case {
        Vector2 pivot;
        Vector3 center;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0, 0}}, {{0, 0}, {0.32f, 0.16f, 0}}, {{1, 0.25f}, {-0.32f, 0.08f, 0}}};
    for (const Case& c : cases) {
        const SpriteRef sprite = Utils::MakeSprite(texture, c.pivot);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Texture(), texture);
        EXPECT_EQ(sprite->Rect(), (PixelRect{0, 0, 64, 32}));
        EXPECT_EQ(sprite->Pivot(), c.pivot);
        EXPECT_EQ(sprite->PixelsPerUnit(), 100);
        const Bounds box = sprite->LocalBounds();
        EXPECT_NEAR(box.size.x, 0.64f, 1e-6f);
        EXPECT_NEAR(box.size.y, 0.32f, 1e-6f);
        EXPECT_NEAR(box.center.x, c.center.x, 1e-6f);
        EXPECT_NEAR(box.center.y, c.center.y, 1e-6f);
    }
    EXPECT_THROW(Utils::MakeSprite(nullptr, {0.5f, 0.5f}), Utils::ArgumentMissingError);
}

TEST_F(TexturesTest, ATextureMadeFromATargetMakesASpriteOfTheTargetsSize) {
    const SpriteRef sprite = Utils::MakeSprite(Utils::MakeTexture(Drawn(200, 50)), {0.5f, 0});
    EXPECT_EQ(sprite->Rect(), (PixelRect{0, 0, 200, 50}));
    EXPECT_EQ(sprite->Texture()->Uploaded().GetPixel(199, 49),
              (Color32{static_cast<uint8_t>(1990 % 256), 234, 7, 255}));
}

} // namespace
