#include "app/desktop/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Desktop {

void FillFan(SDL_Renderer* renderer, std::span<const SDL_FPoint> points, SDL_Color color) {
    if (points.size() < 3 || color.a == 0)
        return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const SDL_FPoint& p : points)
        vertices.push_back({p, color, {0, 0}});
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void FillDisc(SDL_Renderer* renderer, SDL_FPoint center, float radius, SDL_Color color) {
    if (!(radius > 0))
        return;
    // Enough segments that the edge looks round at this size, and never a silly number.
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 16, 128);
    std::vector<SDL_FPoint> points;
    points.reserve(static_cast<std::size_t>(segments) + 2);
    points.push_back(center);
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2 * Engine::Pi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    FillFan(renderer, points, color);
}

void OutlinePolygon(SDL_Renderer* renderer, std::span<const SDL_FPoint> points, SDL_Color color) {
    if (points.size() < 2 || color.a == 0)
        return;
    std::vector<SDL_FPoint> closed(points.begin(), points.end());
    closed.push_back(points.front());
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer, closed.data(), static_cast<int>(closed.size()));
}

} // namespace Desktop
