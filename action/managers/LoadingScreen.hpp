#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// Marks the loading-screen scene and says how long it stays up ("TopDown.LoadingScreen"). The loading
/// scene manager reads it when the loading scene has been entered; a loading scene without one stays
/// up for `LoadingSceneManager::DefaultMinimumDuration`.
class LoadingScreen : public Engine::Component {
public:
    /// Seconds of real time the loading screen stays up before the target scene is loaded.
    float minimumDuration = 1.0f;

    BOOST_DESCRIBE_CLASS(LoadingScreen, (Engine::Component), (minimumDuration), (), ())
};

} // namespace TopDown
