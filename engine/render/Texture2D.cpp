#include "engine/render/Texture2D.hpp"

#include "engine/core/Errors.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/render/RenderTexture.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
/// One level down: every pixel the rounded mean of the (up to) 2×2 pixels above it.
PixelBuffer HalveBox(const PixelBuffer& above) {
    PixelBuffer below(std::max(1, above.Width() / 2), std::max(1, above.Height() / 2));
    for (int y = 0; y < below.Height(); ++y)
        for (int x = 0; x < below.Width(); ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= above.Width() || sy >= above.Height())
                        continue; // a side of 1 has no second pixel
                    const Color32 c = above.GetPixel(sx, sy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                    ++count;
                }
            auto mean = [&](unsigned s) {
                return static_cast<uint8_t>((s + count / 2) / count);
            };
            below.SetPixel(x, y, {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])});
        }
    return below;
}
} // namespace

Texture2D::Texture2D(int width, int height, MipChain chain) : mipChain(chain), pixels(width, height) {
    uploaded.emplace_back(width, height);
    if (chain == MipChain::Yes)
        for (int w = width, h = height; w > 1 || h > 1;) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            uploaded.emplace_back(w, h);
        }
}

void Texture2D::ReadPixels(PixelRect source, int x, int y) {
    const RenderTextureRef& target = RenderTarget::Active();
    if (!target)
        throw InvalidOperationError("ReadPixels needs an active render texture to read from");
    pixels.CopyFrom(target->Pixels(), source, x, y);
}

void Texture2D::Apply() {
    uploaded[0] = pixels;
    for (std::size_t level = 1; level < uploaded.size(); ++level)
        uploaded[level] = HalveBox(uploaded[level - 1]);
}

const PixelBuffer& Texture2D::Uploaded(int level) const {
    if (level < 0 || level >= MipmapCount())
        throw std::out_of_range("The texture has no mip level " + std::to_string(level));
    return uploaded[static_cast<std::size_t>(level)];
}

} // namespace Engine
