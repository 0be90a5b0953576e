/*
 * Reads the elements' colours and icons and derives the drawings that show them. Read stores each
 * icon as outlines with tones, without colours; IconOf applies the colour of a variant, and the
 * icon maps and BodyArt build on it, while ShotArt uses the colour alone. The drawings are made
 * anew on each call and share nothing with the palette, so a changed variant needs the maps to be
 * fetched again.
 */
#include "app/frame/ElementPalette.hpp"

#include "app/frame/ColorMath.hpp"
#include "app/frame/DrawingReader.hpp"
#include "engine/content/ContentFile.hpp"
#include "engine/content/PlainDataFile.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Frame {

ElementPalette ElementPalette::Read(const std::filesystem::path& contentRoot) {
    const std::string label(FileName);
    Engine::PlainDataFile context(label, contentRoot);
    const std::filesystem::path path = contentRoot / FileName;
    if (!std::filesystem::exists(path))
        context.Fail("the element palette is missing");
    const nlohmann::json document = Engine::ContentFile::Parse(path, label);
    ElementPalette palette;
    if (!document.is_object() || !document.contains("elements") || !document["elements"].is_object())
        context.Fail("expected {\"elements\": {name: element, ...}}");
    // Read before the elements scope opens, so an error is reported at the top level. Without the
    // key the member's default of 0.6 stays.
    palette.enemyShade = DrawingReader::NumberOr(document, "enemyShade", palette.enemyShade, context);
    Engine::Reflect::PathScope scope(context, "elements");
    // The JSON library keeps object keys sorted and unique, so the entries come in name order, not
    // in file order, and no element appears twice.
    for (const auto& [name, node] : document["elements"].items()) {
        Engine::Reflect::PathScope item(context, name);
        Entry entry;
        entry.element = name;
        {
            // The inner block ends this scope before the next key is read; otherwise highContrast
            // would be reported below color.
            Engine::Reflect::PathScope color(context, "color");
            entry.color = DrawingReader::Color(node.value("color", nlohmann::json()), context);
        }
        {
            Engine::Reflect::PathScope color(context, "highContrast");
            entry.highContrast = DrawingReader::Color(node.value("highContrast", nlohmann::json()), context);
        }
        Engine::Reflect::PathScope icon(context, "icon");
        const nlohmann::json shapes = node.value("icon", nlohmann::json());
        if (!shapes.is_array() || shapes.empty())
            context.Fail("an element needs an icon of one shape or more");
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            Engine::Reflect::PathScope shape(context, std::to_string(i));
            // A missing tone is 0, the plain colour; others are held to -1 to 1, the range IconOf
            // can apply.
            entry.icon.emplace_back(
                DrawingReader::Outline(shapes[i], context),
                std::clamp(DrawingReader::NumberOr(shapes[i], "tone", 0, context), -1.0f, 1.0f));
        }
        palette.entries.push_back(std::move(entry));
    }
    return palette;
}

// The pointer leads into this palette's own list, so it must not outlive the palette.
const ElementPalette::Entry* ElementPalette::Find(std::string_view element) const {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.element == element; });
    return it == entries.end() ? nullptr : &*it;
}

Engine::Color ElementPalette::ColorOf(const Entry& entry, PaletteVariant variant) const {
    return variant == PaletteVariant::HighContrast ? entry.highContrast : entry.color;
}

Engine::Color ElementPalette::EnemyColorOf(const Entry& entry, PaletteVariant variant) const {
    return Darker(ColorOf(entry, variant), enemyShade);
}

Drawing ElementPalette::IconOf(const Entry& entry, PaletteVariant variant) const {
    const Engine::Color base = ColorOf(entry, variant);
    Drawing drawing;
    // Positive tones go towards white and negative ones towards black: 0.5 lies halfway to white,
    // -0.25 multiplies the colour by 0.75, and -1 gives black.
    for (const auto& [outline, tone] : entry.icon)
        drawing.push_back({outline, tone >= 0 ? Lighter(base, tone) : Darker(base, 1 + tone)});
    return drawing;
}

std::map<std::string, Drawing, std::less<>> ElementPalette::Icons(PaletteVariant variant) const {
    std::map<std::string, Drawing, std::less<>> icons;
    for (const Entry& entry : entries)
        icons[SpriteOf(entry.element)] = IconOf(entry, variant);
    return icons;
}

std::map<std::string, Drawing, std::less<>> ElementPalette::IconsByElement(PaletteVariant variant) const {
    std::map<std::string, Drawing, std::less<>> icons;
    for (const Entry& entry : entries)
        icons[entry.element] = IconOf(entry, variant);
    return icons;
}

namespace {

/// A full disc of the drawing's square.
std::vector<Engine::Vector2> Round(float radius) {
    constexpr int Segments = 32;
    std::vector<Engine::Vector2> outline;
    for (int i = 0; i < Segments; ++i) {
        const float a = 2 * Engine::Pi * static_cast<float>(i) / Segments;
        outline.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return outline;
}

} // namespace

std::map<std::string, WorldArt, std::less<>> ElementPalette::BodyArt(PaletteVariant variant) const {
    constexpr Engine::Color HeroRing{0.96f, 0.96f, 0.9f, 1};
    constexpr Engine::Color EnemyRing{0.86f, 0.14f, 0.14f, 1};
    constexpr Engine::Color Backing{0.1f, 0.1f, 0.13f, 1};
    constexpr float IconScale = 0.62f; // the icon inside the ring, clear of it
    std::map<std::string, WorldArt, std::less<>> art;
    for (const Entry& entry : entries) {
        // A fresh copy, so shrinking its points leaves the palette's icon as it was.
        Drawing icon = IconOf(entry, variant);
        for (DrawingShape& shape : icon)
            for (Engine::Vector2& p : shape.outline)
                p = p * IconScale;
        for (const auto& [prefix, ring] : {std::pair{"", HeroRing}, std::pair{"Enemy", EnemyRing}}) {
            // Later shapes cover earlier ones, so the dark disc leaves only a ring from 0.82 to 1
            // of the first one visible.
            Drawing body{{Round(1), ring}, {Round(0.82f), Backing}};
            // Copied rather than moved, because the same icon serves the hero and then the enemy.
            body.insert(body.end(), icon.begin(), icon.end());
            art[prefix + entry.element] = {std::move(body), ArtFit::Square};
        }
    }
    return art;
}

std::map<std::string, WorldArt, std::less<>> ElementPalette::ShotArt(PaletteVariant variant) const {
    std::map<std::string, WorldArt, std::less<>> art;
    for (const Entry& entry : entries) {
        const Engine::Color color = ColorOf(entry, variant);
        // From the outside in: a faint halo, the plain colour and a bright core, each covering the
        // middle of the one before.
        art["Shot" + entry.element] = {
            {{Round(1), Faded(color, 0.35f)}, {Round(0.68f), color}, {Round(0.32f), Lighter(color, 0.65f)}},
            ArtFit::Square};
    }
    return art;
}

std::string ElementPalette::SpriteOf(std::string_view element) {
    std::string sprite = "element_";
    // tolower is only defined for EOF and values an unsigned char can hold, hence the cast; Fire
    // becomes element_fire.
    for (char c : element)
        sprite += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sprite;
}

} // namespace Frame
