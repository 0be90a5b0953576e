#pragma once

#include "engine/core/Math.hpp"

#include <SDL.h>
#include <span>

namespace Desktop {

/// Fills a polygon that every point of can see its first point (a convex polygon, or a fan around a
/// centre such as a pie slice). Fewer than three points, or a transparent colour, draw nothing.
void FillFan(SDL_Renderer* renderer, std::span<const SDL_FPoint> points, SDL_Color color);
/// Fills a disc of `radius` pixels.
void FillDisc(SDL_Renderer* renderer, SDL_FPoint center, float radius, SDL_Color color);
/// Draws the closed outline of a polygon.
void OutlinePolygon(SDL_Renderer* renderer, std::span<const SDL_FPoint> points, SDL_Color color);

} // namespace Desktop
