#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>

namespace Bench {

/// The hero's trigger finger ("Bench.AutoFire"): holds the first weapon slot's trigger while the weapon's
/// auto-aim has a target, as the game's automatic attack does, so that the hero fights without input.
class AutoFire : public Engine::Component {
protected:
    void OnUpdate() override;

    BOOST_DESCRIBE_CLASS(AutoFire, (Engine::Component), (), (), ())
};

} // namespace Bench
