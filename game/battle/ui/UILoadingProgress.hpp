#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

#include <boost/describe.hpp>

namespace Tessivar::Battle::UI {

/// The progress bar of the loading-screen scene: a fixed animation from 0 to 100 percent in 200 steps of
/// 0.03 s (about 6 s); it does not measure the real loading.
class UILoadingProgress : public Engine::Component {
public:
    /// Seconds of game time between two steps, and the percent each step adds.
    static constexpr float StepSeconds = 0.03f;
    static constexpr float StepPercent = 0.5f;

protected:
    /// Starts the animation.
    void OnStart() override;

private:
    Engine::Sequence Progress();

    // Authored.
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::TextLabel> percentTxt;

    BOOST_DESCRIBE_CLASS(UILoadingProgress, (Engine::Component), (), (), (fill, percentTxt))
};

} // namespace Tessivar::Battle::UI
