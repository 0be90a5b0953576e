#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Engine {

/// Two layers, possibly the same one.
struct LayerPair {
    int first = 0;
    int second = 0;
};
BOOST_DESCRIBE_STRUCT(LayerPair, (), (first, second))

/// A scene's physics set-up, authored on one of its objects: while enabled, the colliders of each listed
/// pair of layers neither pair in trigger reports nor block each other's moves (see
/// `PhysicsWorld::SetLayerCollision`). When it goes with its scene, those pairs collide again, so the next
/// scene starts from the world's defaults.
class LayerCollisionRules final : public Component {
public:
    /// The pairs of layers that pass through each other; a layer outside 0 to 31 is warned about and skipped.
    std::vector<LayerPair> ignoredPairs;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<LayerPair> applied; // what `OnEnable` set, to be undone as it was

    BOOST_DESCRIBE_CLASS(LayerCollisionRules, (Component), (ignoredPairs), (), ())
};

} // namespace Engine
