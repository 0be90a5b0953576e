#include "game/utils/objects/Textures.hpp"

#include "engine/render/RenderTarget.hpp"
#include "game/utils/collections/CollectionErrors.hpp"

namespace Tessivar::Utils {

Engine::TextureRef MakeTexture(const Engine::RenderTextureRef& rt) {
    if (!rt)
        throw ArgumentMissingError("rt");
    const Engine::ScopedRenderTarget active(rt);
    auto texture = std::make_shared<Engine::Texture2D>(rt->Width(), rt->Height(), Engine::MipChain::Yes);
    texture->ReadPixels({0, 0, rt->Width(), rt->Height()}, 0, 0);
    texture->Apply();
    return texture;
}

Engine::SpriteRef MakeSprite(const Engine::TextureRef& tex, Engine::Vector2 pivot) {
    if (!tex)
        throw ArgumentMissingError("tex");
    return std::make_shared<Engine::Sprite>(tex, Engine::PixelRect{0, 0, tex->Width(), tex->Height()}, pivot,
                                            Engine::Sprite::DefaultPixelsPerUnit);
}

} // namespace Tessivar::Utils
