#include "app/frame/JoystickPainter.hpp"

#include "app/controls/TouchJoystick.hpp"

#include <cmath>
#include <numbers>

namespace Frame {

namespace {
constexpr int RimPoints = 48;
constexpr Engine::Color BaseFill{1, 1, 1, 0.12f};
constexpr Engine::Color BaseRim{1, 1, 1, 0.45f};
constexpr Engine::Color KnobFill{1, 1, 1, 0.55f};
/// The knob's radius as a share of the reach: large enough to see round a thumb.
constexpr float KnobShare = 0.42f;
} // namespace

void PaintJoystick(FrameDescription& frame, const Controls::TouchJoystick& joystick) {
    if (!joystick.Shown())
        return;
    // Screen points grow upwards; the frame's pixels grow downwards.
    const auto pixel = [&](Engine::Vector2 screen) {
        return Point{screen.x, frame.height - screen.y};
    };
    const Point base = pixel(joystick.Base());
    const float reach = joystick.Reach();
    Polygon ring{{}, BaseFill, BaseRim};
    for (int i = 0; i < RimPoints; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / RimPoints;
        ring.points.push_back({base.x + reach * std::cos(angle), base.y + reach * std::sin(angle)});
    }
    frame.items.push_back({Layer::Ui, std::nullopt, std::move(ring)});
    frame.items.push_back(
        {Layer::Ui, std::nullopt, Disc{pixel(joystick.Knob()), reach * KnobShare, KnobFill}});
}

} // namespace Frame
