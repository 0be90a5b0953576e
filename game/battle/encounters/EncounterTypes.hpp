#pragma once

namespace Tessivar {

/// Registers the encounter components ("Tessivar.Battle.Spawner", "Tessivar.Battle.Door",
/// "Tessivar.Battle.Finish", "Tessivar.Battle.HealthBox", "Tessivar.Battle.Bomb", "Rotate_self",
/// "Tessivar.Battle.AIActionDeathWithDamage") with the battle types they build on, and marks the dungeon
/// table's scene field as a scene name.
void RegisterEncounterTypes();

} // namespace Tessivar
