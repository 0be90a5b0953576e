#include "app/desktop/TextCache.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <string>

namespace Desktop {

TextCache::TextCache(SDL_Renderer* target, std::filesystem::path fontFile)
    : renderer(target), fontPath(std::move(fontFile)) {
    // SDL_ttf counts its users, so every cache may start and stop its share.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        Engine::Log::Warning(std::string("desktop: the font library did not start (") + TTF_GetError() +
                             "); text labels are not drawn");
        fontBroken = true;
    }
}

TextCache::~TextCache() {
    images.clear();
    font.reset();
    if (ttfReady)
        TTF_Quit();
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    if (fontBroken)
        return nullptr;
    if (!font) {
        font.reset(TTF_OpenFont(fontPath.c_str(), pixelSize));
        if (!font) {
            Engine::Log::Warning("desktop: the font " + fontPath.string() + " cannot be opened (" +
                                 TTF_GetError() + "); text labels are not drawn");
            fontBroken = true;
            return nullptr;
        }
        fontSize = pixelSize;
    }
    // One face at whatever size is asked for: a label whose size is tweened needs no font per size.
    if (fontSize != pixelSize && TTF_SetFontSize(font.get(), pixelSize) == 0)
        fontSize = pixelSize;
    return fontSize == pixelSize ? font.get() : nullptr;
}

TextImage TextCache::Get(std::string_view text, int pixelSize) {
    if (text.empty())
        return {};
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    std::string key = std::to_string(pixelSize);
    key += '\n';
    key += text;
    if (auto it = images.find(key); it != images.end()) {
        it->second.lastUsed = frame;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* face = FontOfSize(pixelSize);
    if (!face)
        return {};
    const std::string line(text);
    // A wrap length of 0 breaks lines at newlines only.
    SurfacePtr surface{TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), SDL_Color{255, 255, 255, 255}, 0)};
    if (!surface)
        return {};
    TexturePtr texture{SDL_CreateTextureFromSurface(renderer, surface.get())};
    if (!texture)
        return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Entry entry{std::move(texture), surface->w, surface->h, frame};
    const TextImage image{entry.texture.get(), entry.width, entry.height};
    images.emplace(std::move(key), std::move(entry));
    return image;
}

void TextCache::EndFrame() {
    std::erase_if(images, [&](const auto& item) { return item.second.lastUsed < frame; });
    ++frame;
}

} // namespace Desktop
