#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>

/// Spins a decoration about the vertical axis at a fixed speed, keeping fixed tilts about the other two.
class Rotate_self : public Engine::Component {
public:
    /// Degrees per second about the vertical axis.
    float speed = 0;
    /// Fixed angle about the x axis, in degrees.
    float x = 0;
    /// Fixed angle about the z axis, in degrees.
    float z = 0;
    /// The current angle about the vertical axis, in degrees; starts at 0.
    float num = 0;

protected:
    /// Advances the angle by the frame time and sets the world rotation from (x, num, z).
    void OnUpdate() override;

private:
    BOOST_DESCRIBE_CLASS(Rotate_self, (Engine::Component), (speed, x, z, num), (), ())
};
