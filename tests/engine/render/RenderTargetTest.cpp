#include "engine/render/RenderTarget.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Engine;

namespace {

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override { RenderTarget::SetActive(nullptr); }
    void TearDown() override { RenderTarget::SetActive(nullptr); }
    RenderTextureRef outer = std::make_shared<RenderTexture>(2, 2);
    RenderTextureRef inner = std::make_shared<RenderTexture>(1, 1);
};

TEST_F(RenderTargetTest, AScopedTargetGivesBackTheOneBeforeEvenWhenNested) {
    EXPECT_EQ(RenderTarget::Active(), nullptr) << "the screen";
    {
        ScopedRenderTarget first(outer);
        EXPECT_EQ(RenderTarget::Active(), outer);
        {
            ScopedRenderTarget second(inner);
            EXPECT_EQ(RenderTarget::Active(), inner);
        }
        EXPECT_EQ(RenderTarget::Active(), outer);
    }
    EXPECT_EQ(RenderTarget::Active(), nullptr);
}

TEST_F(RenderTargetTest, AScopedTargetGivesBackTheOneBeforeWhenAnErrorLeavesTheScope) {
    RenderTarget::SetActive(outer);
    EXPECT_THROW(
        {
            ScopedRenderTarget scoped(inner);
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(RenderTarget::Active(), outer);
}

} // namespace
