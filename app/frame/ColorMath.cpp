/*
 * Holds small colour operations without state, meant for channels from 0 to 1. None of them
 * clamps, so factors and amounts outside that range can push channels out of it. ColorOfName
 * hashes a name and turns the hash into a colour through FromHsv.
 */
#include "app/frame/ColorMath.hpp"

#include <cmath>
#include <cstdint>

namespace Frame {

namespace {
// Hue is counted in turns. Its sixth of the circle picks the channel order and f is the way
// through that sixth: hue 0.5, saturation 0.6 and value 0.75 give sector 3 with f 0, so p is 0.3,
// q is 0.75 and the colour (0.3, 0.75, 0.75).
Engine::Color FromHsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector % 6) {
    case 0:
        return {value, t, p, 1};
    case 1:
        return {q, value, p, 1};
    case 2:
        return {p, value, t, 1};
    case 3:
        return {p, q, value, 1};
    case 4:
        return {t, p, value, 1};
    default:
        return {value, p, q, 1};
    }
}
} // namespace

Engine::Color Multiply(Engine::Color a, Engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Engine::Color Faded(Engine::Color color, float factor) {
    return {color.r, color.g, color.b, color.a * factor};
}

Engine::Color Lighter(Engine::Color color, float amount) {
    return {Engine::Lerp(color.r, 1, amount), Engine::Lerp(color.g, 1, amount),
            Engine::Lerp(color.b, 1, amount), color.a};
}

Engine::Color Darker(Engine::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Engine::Color Greyed(Engine::Color color) {
    const float grey = Luminance(color);
    return {Engine::Lerp(color.r, grey, 0.5f), Engine::Lerp(color.g, grey, 0.5f),
            Engine::Lerp(color.b, grey, 0.5f), color.a * 0.5f};
}

float Luminance(Engine::Color color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

Engine::Color ColorOfName(std::string_view name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps the hash the same whether the platform's char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const float hue = static_cast<float>(hash % 360u) / 360.0f;
    // One bit of the hash's upper half picks between two brightnesses, 0.75 and 0.95.
    const float value = 0.75f + 0.2f * static_cast<float>((hash >> 16) % 2u);
    return FromHsv(hue, 0.6f, value);
}

} // namespace Frame
