#pragma once

namespace Tessivar::MainMenu {

/// Writes the profile to the save file from a menu sequence or step. A failed write is logged as an error
/// and the caller goes on, so a full disk cannot leave the menu with its input switched off; false then.
bool SaveProfile();

} // namespace Tessivar::MainMenu
