#pragma once

namespace TopDown {

/// Registers "TopDown.Health", "TopDown.DamageOnTouch" and their enumerations.
void RegisterHealthTypes();

} // namespace TopDown
