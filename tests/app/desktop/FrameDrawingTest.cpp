/*
 * Draws hand-written frame descriptions with the desktop painter alone, with no world or scene
 * behind them, and samples the resulting surface. A test lists its items, and DrawAlone turns the
 * list into pixels. Coordinates are pixels of a 100 x 100 picture with y running down.
 */
#include "DesktopFixture.hpp"
#include "app/desktop/FramePainter.hpp"

using namespace DesktopTests;

namespace {

/// A described frame drawn by the desktop's painter alone, on a software renderer of 100 × 100 pixels.
Desktop::SurfacePtr DrawAlone(const Frame::FrameDescription& frame) {
    // The surface is declared before the renderer that draws into it, so the renderer is destroyed
    // first and the surface can be handed to the caller.
    Desktop::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, Desktop::CaptureFormat)};
    Desktop::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!surface || !renderer)
        throw std::runtime_error(SDL_GetError());
    Desktop::FramePainter(renderer.get(), {}).Draw(frame);
    // SDL may queue drawing commands; without the flush the surface could be read before they have
    // run.
    SDL_RenderFlush(renderer.get());
    return surface;
}

Frame::Polygon Square(float left, float top, float side, Engine::Color fill) {
    return {{{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}}, fill, {}};
}

// The clip cuts the green square to x 40 to 100 and y 40 to 50. At (70, 70) the background shows,
// since the disc's centre is 14.1 pixels away and its radius is 10. The disc at (80, 80) lies
// below the clip, so it appears only if the clip ends with its own item.
TEST(FrameDrawing, ItemsAreDrawnInOrderInsideTheirClip) {
    Frame::FrameDescription frame{100, 100, {0, 0, 1, 1}, {}};
    frame.items.push_back({Frame::Layer::World, std::nullopt, Square(0, 0, 60, {1, 0, 0, 1})});
    // Covers the red square's lower right, but only inside the clip's upper half.
    frame.items.push_back({Frame::Layer::Ui, Frame::Box{0, 0, 100, 50}, Square(40, 40, 60, {0, 1, 0, 1})});
    frame.items.push_back({Frame::Layer::Ui, std::nullopt, Frame::Disc{{80, 80}, 10, {1, 1, 0, 1}}});
    const Desktop::SurfacePtr picture = DrawAlone(frame);
    EXPECT_TRUE(Near(PixelAt(*picture, 10, 10), Red)) << PixelAt(*picture, 10, 10);
    EXPECT_TRUE(Near(PixelAt(*picture, 45, 45), Green)) << "a later item covers an earlier one";
    EXPECT_TRUE(Near(PixelAt(*picture, 45, 55), Red)) << "nothing shows below the clip";
    EXPECT_TRUE(Near(PixelAt(*picture, 70, 70), Blue)) << "the background, where the clip cut the square";
    EXPECT_TRUE(Near(PixelAt(*picture, 80, 80), Yellow)) << "an item without a clip is drawn whole";
}

TEST(FrameDrawing, AnImageWithoutAPictureShowsItsSwatchWhereItIsShown) {
    Frame::FrameDescription frame{100, 100, {0, 0, 0, 1}, {}};
    Frame::Image image;
    image.sprite = "Icons/Nowhere";
    // The corners run from the bottom left through the bottom right and top right to the top left,
    // with y down. They span the whole picture, while the shown outline covers its left half only.
    image.corners[0] = {0, 100};
    image.corners[1] = {100, 100};
    image.corners[2] = {100, 0};
    image.corners[3] = {0, 0};
    image.shown = {{0, 0}, {50, 0}, {50, 100}, {0, 100}}; // a bar filled halfway from the left
    image.tint = {1, 1, 1, 1};
    image.swatch = {0, 1, 1, 1};
    frame.items.push_back({Frame::Layer::Ui, std::nullopt, image});
    const Desktop::SurfacePtr picture = DrawAlone(frame);
    EXPECT_TRUE(Near(PixelAt(*picture, 25, 50), Cyan)) << PixelAt(*picture, 25, 50);
    EXPECT_TRUE(Near(PixelAt(*picture, 75, 50), Black)) << PixelAt(*picture, 75, 50);
}

} // namespace
