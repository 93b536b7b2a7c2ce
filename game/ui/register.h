#pragma once
// Interface: dialogs, messages, menus, screens and the HUD. Today: the
// menus and screens from the privacy notice to the game-over and win
// screens, the settings window, the language menu, the achievements window,
// the text binders, the ad manager with its empty provider, and the loading
// screen behind the game's interface service.

namespace game::ui {

/// Registers the module's behaviour classes and installs its interface
/// service (idempotent).
void registerTypes();
/// Puts back what the module keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::ui
