#include "game/battle/ui/ScreenStep.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"

#include <exception>

namespace Tessivar::Battle::UI {

bool RunStep(const Engine::Component& screen, std::string_view step, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::Lifecycle::DescribeFailure(step, &screen, e));
    }
    return false;
}

} // namespace Tessivar::Battle::UI
