/*
 * Checks and converts the JSON pieces that drawings are built from. Each function tests the form
 * of its input before it takes values out, and reports what it expected through the context.
 * Outline turns both kinds of shape into a plain list of points, so callers need not tell circles
 * from polygons, and uses NumberOr for a sector's optional angles.
 */
#include "app/frame/DrawingReader.hpp"

#include "engine/content/PlainDataFile.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Frame::DrawingReader {

Engine::Color Color(const nlohmann::json& node, Engine::PlainDataFile& context, bool alpha) {
    const bool sized = node.is_array() && (node.size() == 3 || (alpha && node.size() == 4));
    // The type test comes first because get would throw the JSON library's own error on something
    // that is no number. A null node, as callers pass for a missing key, is no array and fails
    // here too.
    if (!sized || !std::all_of(node.begin(), node.end(), [](const auto& v) {
            return v.is_number() && v.template get<float>() >= 0 && v.template get<float>() <= 1;
        }))
        context.Fail(alpha ? "expected [red, green, blue] or [red, green, blue, alpha], each from 0 to 1"
                           : "expected [red, green, blue], each from 0 to 1");
    return {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(),
            node.size() == 4 ? node[3].get<float>() : 1.0f};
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

std::vector<Engine::Vector2> Outline(const nlohmann::json& shape, Engine::PlainDataFile& context) {
    std::vector<Engine::Vector2> outline;
    if (!shape.is_object())
        context.Fail("a shape is a \"polygon\" or a \"circle\"");
    // A polygon wins when a shape has both keys.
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
    // A sector may cross the right-hand side with an angle past 360: from 315 to 405 spans 90
    // degrees.
    const float to = NumberOr(shape, "to", 360, context) * Engine::DegToRad;
    constexpr int Segments = 32;
    // The small tolerance absorbs float rounding, so a full turn is not taken for a sector and
    // given a centre point.
    if (to - from < 2 * Engine::Pi - 1e-3f)
        outline.push_back(center); // a sector is a fan around its centre
    // Both ends are included, giving 33 points: a quarter from 0 to 90 advances 2.8125 degrees a
    // step, while a full circle ends where it began.
    for (int i = 0; i <= Segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / Segments;
        outline.push_back(center + Engine::Vector2{radius * std::cos(a), radius * std::sin(a)});
    }
    return outline;
}

} // namespace Frame::DrawingReader
