#pragma once

namespace TopDown {

/// Registers the manager and glue components ("TopDown.LevelManager", "TopDown.GameManager",
/// "TopDown.GUIManager", "TopDown.LoadingScreen", "TopDown.TriggerRelay", "TopDown.FollowCamera",
/// "TopDown.FollowCameraZoom") and their enumerations, with the character, physics and render types
/// that content placing them needs.
void RegisterManagersTypes();

} // namespace TopDown
