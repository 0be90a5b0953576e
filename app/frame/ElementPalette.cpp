#include "app/frame/ElementPalette.hpp"

#include "app/frame/ColorMath.hpp"
#include "engine/content/ContentFile.hpp"
#include "engine/content/PlainDataFile.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Frame {

namespace {

Engine::Color ReadColor(const nlohmann::json& node, Engine::PlainDataFile& context) {
    if (!node.is_array() || node.size() != 3 || !std::all_of(node.begin(), node.end(), [](const auto& v) {
            return v.is_number() && v.template get<float>() >= 0 && v.template get<float>() <= 1;
        }))
        context.Fail("expected [red, green, blue], each from 0 to 1");
    return {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(), 1};
}

float NumberOr(const nlohmann::json& node, const char* key, float fallback, Engine::PlainDataFile& context) {
    const auto it = node.find(key);
    if (it == node.end())
        return fallback;
    Engine::Reflect::PathScope scope(context, key);
    if (!it->is_number())
        context.Fail("expected a number");
    return it->get<float>();
}

std::vector<Engine::Vector2> ReadOutline(const nlohmann::json& shape, Engine::PlainDataFile& context) {
    std::vector<Engine::Vector2> outline;
    if (const auto polygon = shape.find("polygon"); polygon != shape.end()) {
        Engine::Reflect::PathScope scope(context, "polygon");
        if (!polygon->is_array() || polygon->size() < 3)
            context.Fail("a polygon needs three points or more");
        for (const auto& point : *polygon) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
                context.Fail("expected points as [x, y]");
            outline.push_back({point[0].get<float>(), point[1].get<float>()});
        }
        return outline;
    }
    const auto circle = shape.find("circle");
    if (circle == shape.end())
        context.Fail("a shape is a \"polygon\" or a \"circle\"");
    Engine::Reflect::PathScope scope(context, "circle");
    if (!circle->is_array() || circle->size() != 3 ||
        !std::all_of(circle->begin(), circle->end(), [](const auto& v) { return v.is_number(); }))
        context.Fail("expected [x, y, radius]");
    const Engine::Vector2 center{(*circle)[0].get<float>(), (*circle)[1].get<float>()};
    const float radius = (*circle)[2].get<float>();
    const float from = NumberOr(shape, "from", 0, context) * Engine::DegToRad;
    const float to = NumberOr(shape, "to", 360, context) * Engine::DegToRad;
    constexpr int Segments = 32;
    if (to - from < 2 * Engine::Pi - 1e-3f)
        outline.push_back(center); // a sector is a fan around its centre
    for (int i = 0; i <= Segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / Segments;
        outline.push_back(center + Engine::Vector2{radius * std::cos(a), radius * std::sin(a)});
    }
    return outline;
}

} // namespace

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
    palette.enemyShade = NumberOr(document, "enemyShade", palette.enemyShade, context);
    Engine::Reflect::PathScope scope(context, "elements");
    for (const auto& [name, node] : document["elements"].items()) {
        Engine::Reflect::PathScope item(context, name);
        Entry entry;
        entry.element = name;
        {
            Engine::Reflect::PathScope color(context, "color");
            entry.color = ReadColor(node.value("color", nlohmann::json()), context);
        }
        {
            Engine::Reflect::PathScope color(context, "highContrast");
            entry.highContrast = ReadColor(node.value("highContrast", nlohmann::json()), context);
        }
        Engine::Reflect::PathScope icon(context, "icon");
        const nlohmann::json shapes = node.value("icon", nlohmann::json());
        if (!shapes.is_array() || shapes.empty())
            context.Fail("an element needs an icon of one shape or more");
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            Engine::Reflect::PathScope shape(context, std::to_string(i));
            entry.icon.emplace_back(ReadOutline(shapes[i], context),
                                    std::clamp(NumberOr(shapes[i], "tone", 0, context), -1.0f, 1.0f));
        }
        palette.entries.push_back(std::move(entry));
    }
    return palette;
}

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

std::string ElementPalette::SpriteOf(std::string_view element) {
    std::string sprite = "element_";
    for (char c : element)
        sprite += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sprite;
}

} // namespace Frame
