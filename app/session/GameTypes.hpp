#pragma once

namespace App {

/// Registers every type that content may name: the engine's, the framework's and the game's.
void RegisterGameTypes();

} // namespace App
