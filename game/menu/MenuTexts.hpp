#pragma once

#include "engine/system/TimeSpan.hpp"

#include <cstdint>
#include <string>

namespace Tessivar::MainMenu {

/// The level label of a 0-based level: "Lv.1" for level 0.
std::string LevelText(std::int32_t level);
/// How many cards of an element the player holds: "×3".
std::string CountText(std::int32_t count);
/// Progress towards a goal: "3/5".
std::string ProgressText(std::int32_t have, std::int32_t goal);
/// A percentage in the general number format with at most 7 significant digits: 150 gives "150%",
/// 55.000004 gives "55%".
std::string PercentText(float percent);
/// A countdown as the minutes and seconds components of `remaining`, two digits each: "04:30" (an hour
/// and more shows only its minutes part, as a clock's face does).
std::string TimerText(Engine::TimeSpan remaining);

} // namespace Tessivar::MainMenu
