#pragma once

namespace Engine {

/// Registers the UI components and enumerations ("Engine.Canvas", "Engine.Button", ...) so that authored
/// content can place them and templates holding them can be copied. Safe to call more than once.
void RegisterUiTypes();

} // namespace Engine
