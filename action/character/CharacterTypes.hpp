#pragma once

namespace TopDown {

/// Registers the character components and their enumerations ("TopDown.Character",
/// "TopDown.CharacterAbility", "TopDown.CharacterMovement", ...), and the health types they build on.
void RegisterCharacterTypes();

} // namespace TopDown
