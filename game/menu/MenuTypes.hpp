#pragma once

namespace Tessivar {

/// Registers the menu's components and their authored rows ("Tessivar.MainMenu.UIElementItem", ...), and
/// the engine, framework, battle and data types they are authored with, so that menu content can be loaded
/// and copied.
/// Safe to call more than once.
void RegisterMenuTypes();

} // namespace Tessivar
