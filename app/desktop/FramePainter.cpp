#include "app/desktop/FramePainter.hpp"

#include "app/desktop/SdlColor.hpp"
#include "app/desktop/Shapes.hpp"
#include "app/frame/DescribeFrame.hpp"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace Desktop {

namespace {

std::vector<SDL_FPoint> ToSdl(const std::vector<Frame::Point>& points) {
    std::vector<SDL_FPoint> sdl;
    sdl.reserve(points.size());
    for (const Frame::Point& p : points)
        sdl.push_back({p.x, p.y});
    return sdl;
}

/// Sets the renderer's clip to `clip` (whole pixels that the box covers at least in part), or none.
void Clip(SDL_Renderer* renderer, const std::optional<Frame::Box>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->width));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
    const SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer, &rect);
}

} // namespace

FramePainter::FramePainter(SDL_Renderer* target, Frame::PaintOptions paintOptions)
    : renderer(target), options(std::move(paintOptions)), texts(target, options.fontPath) {
}

void FramePainter::Paint(Engine::World& world) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Draw(Frame::DescribeFrame(world, {static_cast<float>(width), static_cast<float>(height)}, options));
}

void FramePainter::ToggleDebugShapes() {
    options.debugShapes = options.debugShapes == Frame::DebugShapes::Shown ? Frame::DebugShapes::Hidden
                                                                           : Frame::DebugShapes::Shown;
}

void FramePainter::Draw(const Frame::FrameDescription& frame) {
    const SDL_Color background = ToSdl(frame.background);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Frame::Item& item : frame.items) {
        Clip(renderer, item.clip);
        if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape)) {
            const std::vector<SDL_FPoint> points = ToSdl(polygon->points);
            FillFan(renderer, points, ToSdl(polygon->fill));
            if (polygon->outline)
                OutlinePolygon(renderer, points, ToSdl(*polygon->outline));
        } else if (const auto* disc = std::get_if<Frame::Disc>(&item.shape)) {
            FillDisc(renderer, {disc->center.x, disc->center.y}, disc->radius, ToSdl(disc->fill));
        } else if (const auto* image = std::get_if<Frame::Image>(&item.shape)) {
            FillFan(renderer, ToSdl(image->shown), ToSdl(image->swatch));
        } else if (const auto* text = std::get_if<Frame::Text>(&item.shape)) {
            DrawText(*text);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    texts.EndFrame();
}

void FramePainter::DrawText(const Frame::Text& text) {
    const int pixelSize = static_cast<int>(std::lround(text.pixelSize));
    if (text.text.empty() || pixelSize < TextCache::MinPixelSize || !(text.color.a > 0))
        return;
    const TextImage image = texts.Get(text.text, pixelSize);
    if (!image.texture || image.width <= 0 || image.height <= 0)
        return;
    const Frame::Box& box = text.box;
    const float scale = std::min(
        {1.0f, box.width / static_cast<float>(image.width), box.height / static_cast<float>(image.height)});
    const float w = static_cast<float>(image.width) * scale;
    const float h = static_cast<float>(image.height) * scale;
    const SDL_FRect target{box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
    const SDL_Color ink = ToSdl(text.color);
    SDL_SetTextureColorMod(image.texture, ink.r, ink.g, ink.b);
    SDL_SetTextureAlphaMod(image.texture, ink.a);
    SDL_RenderCopyF(renderer, image.texture, nullptr, &target);
}

} // namespace Desktop
