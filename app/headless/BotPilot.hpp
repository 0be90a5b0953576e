#pragma once

#include "action/character/MovementPilot.hpp"
#include "engine/core/Math.hpp"

#include <memory>

namespace Headless {

/// The hero's pilot while the bot plays: reads the movement the bot wished for after the last frame.
class BotPilot final : public TopDown::MovementPilot {
public:
    explicit BotPilot(std::shared_ptr<const Engine::Vector2> movement) : wish(std::move(movement)) {}

    TopDown::PilotInput Read(const TopDown::Character& /*character*/) override {
        return {*wish, TopDown::Gait::Walk};
    }

private:
    std::shared_ptr<const Engine::Vector2> wish;
};

} // namespace Headless
