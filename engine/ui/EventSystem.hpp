#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Guard.hpp"

#include <boost/describe.hpp>

namespace Engine {

class World;

/// The switch of pointer input to the UI. Input reaches UI elements only while the first event system
/// of the loaded scenes (active scene first) is active and enabled; with none, nothing is reached.
/// Switching it off ends a drag or hover in progress and drops the press without a click.
class EventSystem : public Component {
public:
    /// The first event system on an active object of the loaded scenes, or null.
    static EventSystem* Current(World& world);

    /// Switches input off until the returned guard is released. Guards nest: input comes back when the
    /// last one goes (or with the system, if it goes first).
    Guard SuspendInput();

private:
    int suspensions = 0;

    BOOST_DESCRIBE_CLASS(EventSystem, (Component), (), (), ())
};

} // namespace Engine
