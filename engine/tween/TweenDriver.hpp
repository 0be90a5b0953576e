#pragma once

#include "engine/core/Math.hpp"

#include <functional>
#include <utility>

namespace Engine {

/// What a tween moves: reads its start when the tween begins to play, then writes eased values and,
/// at the end, the exact end value. Write one for a property the ready-made tweens do not cover.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// False once the thing it writes is gone; the tween then ends silently.
    virtual bool Alive() const { return true; }
    /// Reads the start value; called once, when the delay is over.
    virtual void Begin() = 0;
    /// Writes the value at eased progress `eased` (0 = start, 1 = end).
    virtual void Apply(float eased) = 0;
    /// Writes the end value exactly.
    virtual void Finish() = 0;
};

/// Linear interpolation between two values of a tweenable type, without clamping.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t)};
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t), Interpolate(a.z, b.z, t)};
}

/// Moves a value through a getter and a setter, from its value when the tween begins to `end`.
template <class T> class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                std::function<bool()> aliveCheck = {})
        : get(std::move(getter)), set(std::move(setter)), alive(std::move(aliveCheck)), end(endValue) {}

    bool Alive() const override { return !alive || alive(); }
    void Begin() override { start = get(); }
    void Apply(float eased) override { set(Interpolate(start, end, eased)); }
    void Finish() override { set(end); }
    void SetEnd(T value) { end = value; }

private:
    std::function<T()> get;
    std::function<void(T)> set;
    std::function<bool()> alive;
    T start{};
    T end;
};

} // namespace Engine
