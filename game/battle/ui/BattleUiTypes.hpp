#pragma once

namespace Tessivar {

/// Registers the battle screens ("Tessivar.Battle.UI.UIStart", "Tessivar.Battle.UI.UIVictory",
/// "Tessivar.Battle.UI.UILose", "Tessivar.Battle.UI.UITryAgain", "Tessivar.Battle.UI.UIPause",
/// "Tessivar.Battle.UI.UILoadingProgress") with the battle, encounter, UI and media types that a dungeon
/// scene and the loading-screen scene place beside them. Safe to call more than once.
void RegisterBattleUiTypes();

} // namespace Tessivar
