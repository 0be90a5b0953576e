#pragma once

namespace Tessivar {

/// Registers the battle's components ("Tessivar.Battle.LevelManager", "Tessivar.Battle.ElementalHealth",
/// "Tessivar.PlayerAutoAttack", ...) with the engine, framework and data types they build on.
void RegisterBattleTypes();

} // namespace Tessivar
