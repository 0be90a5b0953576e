#pragma once

#include <string>

namespace Tessivar::Battle::UI {

/// A float cut toward zero to a whole number, in decimal: the seconds left of the second chance (4.97
/// gives "4", -0.01 gives "0").
std::string WholeText(float value);
/// A float in the general number format with at most 7 significant digits: 5 gives "5", 4.5 gives "4.5".
std::string NumberText(float value);
/// The loading label: the percent cut toward zero, then "%" ("{0}%": 0.5 gives "0%", 100 gives "100%").
std::string PercentText(float percent);

} // namespace Tessivar::Battle::UI
