#pragma once
// Interface: dialogs, messages, menus, screens and the HUD.

namespace game::ui {

/// Registers the module's behaviour classes (idempotent).
void registerTypes();
/// Puts back what the module keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::ui
