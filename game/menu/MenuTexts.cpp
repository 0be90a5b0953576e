#include "game/menu/MenuTexts.hpp"

#include <fmt/format.h>

namespace Tessivar::MainMenu {

std::string LevelText(std::int32_t level) {
    // Widened first: the last level of a 32-bit count still reads one higher, not negative.
    return fmt::format("Lv.{}", static_cast<std::int64_t>(level) + 1);
}

std::string CountText(std::int32_t count) {
    return fmt::format("\u00d7{}", count);
}

std::string ProgressText(std::int32_t have, std::int32_t goal) {
    return fmt::format("{}/{}", have, goal);
}

std::string PercentText(float percent) {
    // %G keeps 7 significant digits and drops trailing zeros, so float noise (0.5 x 1.1 = 0.55000001)
    // does not reach the player; it switches to an exponent at the same magnitudes as the general format.
    return fmt::format("{:.7G}%", percent);
}

std::string TimerText(Engine::TimeSpan remaining) {
    // Components, not totals, each truncated towards zero as a clock reads them.
    const std::int64_t minutes = remaining.Ticks() / Engine::TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = remaining.Ticks() / Engine::TimeSpan::TicksPerSecond % 60;
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

} // namespace Tessivar::MainMenu
