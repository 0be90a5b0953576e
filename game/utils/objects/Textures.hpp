#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"

namespace Tessivar::Utils {

/// A new 2D texture (32-bit RGBA with mip maps) holding `rt`'s pixels, uploaded. `rt` is the active render
/// target while its pixels are read; the target active before is active again afterwards. Throws
/// `ArgumentMissingError` without a render texture.
Engine::TextureRef MakeTexture(const Engine::RenderTextureRef& rt);
/// A new sprite showing the whole of `tex`, with `pivot` relative to it (0 to 1 on each axis) and the
/// default 100 pixels per unit. Throws `ArgumentMissingError` without a texture.
Engine::SpriteRef MakeSprite(const Engine::TextureRef& tex, Engine::Vector2 pivot);

} // namespace Tessivar::Utils
