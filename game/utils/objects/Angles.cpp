#include "game/utils/objects/Angles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tessivar::Utils {

namespace {
struct Vector3d {
    double x, y, z;
};
Vector3d Widen(Engine::Vector3 v) {
    return {v.x, v.y, v.z};
}
double Dot(Vector3d a, Vector3d b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3d Cross(Vector3d a, Vector3d b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

float Angle360Between(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis) {
    // In doubles: squared lengths of large float vectors overflow floats, and near-parallel vectors
    // lose their small angle.
    const Vector3d a = Widen(from), b = Widen(to), n = Widen(axis);
    const double root = std::sqrt(Dot(a, a) * Dot(b, b));
    const double magnitude =
        root < 1e-15 ? 0.0 : std::acos(std::clamp(Dot(a, b) / root, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    const double sign = Dot(Cross(a, b), n) >= 0 ? 1.0 : -1.0;
    double angle = magnitude * sign;
    if (angle < 0)
        angle += 360;
    const float result = static_cast<float>(angle);
    // A hair below 360 rounds to 360 as a float; that is the same direction as 0.
    return result >= 360.0f ? 0.0f : result;
}

float Angle360Between(Engine::Vector2 a, Engine::Vector2 b) {
    return Angle360Between(Engine::Vector3{a.x, a.y, 0}, Engine::Vector3{b.x, b.y, 0},
                           Engine::Vector3{0, 0, -1});
}

} // namespace Tessivar::Utils
