#pragma once

#include "app/desktop/SdlHandles.hpp"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Desktop {

/// One drawn text: a white texture (tinted when drawn) and its size in pixels.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

/// The font and the texts drawn with it, kept while they are used so that an unchanged label is not
/// rasterised every frame. Owns its share of SDL_ttf.
class TextCache {
public:
    static constexpr int MinPixelSize = 6;
    static constexpr int MaxPixelSize = 200;

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` at a font size of `pixelSize` (held in [MinPixelSize, MaxPixelSize]); newlines start new
    /// lines. An empty image for empty text, or when the font cannot be opened (warned about once).
    TextImage Get(std::string_view text, int pixelSize);
    /// Ends a frame: texts not asked for since the previous call are dropped.
    void EndFrame();
    /// How many texts are kept now.
    std::size_t Size() const { return images.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    /// The font set to `pixelSize`, opened on first use; null when it cannot be.
    TTF_Font* FontOfSize(int pixelSize);

    SDL_Renderer* renderer;
    std::filesystem::path fontPath;
    bool ttfReady = false;
    bool fontBroken = false;
    FontPtr font;
    int fontSize = 0;
    std::unordered_map<std::string, Entry> images;
    uint64_t frame = 0;
};

} // namespace Desktop
