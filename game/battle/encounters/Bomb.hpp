#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>

namespace Tessivar::Battle {

/// Marks a bomb object in the dungeon templates; it has no fields and no behaviour of its own.
class Bomb : public Engine::Component {
private:
    BOOST_DESCRIBE_CLASS(Bomb, (Engine::Component), (), (), ())
};

} // namespace Tessivar::Battle
