#pragma once
// What the weapon and tool panels do to the player: the weapon view (the
// shooting camera and the first-person arms instead of the plain view), the
// body drawn only as a shadow while the arms show, and clearing whatever
// hangs under the four weapon mounts.
#include <string>

#include "engine/scene/scene.h"

namespace engine {
class Animator;
}

namespace game {

class FPSController;

/// The scene's player controller, or none.
FPSController* heldPlayer();
/// On: the shooting camera draws and the arms show; off: the plain view.
void setWeaponView(FPSController& player, bool on);
/// The body model casts its shadow only (on) or draws as usual (off): MySkin's switch.
void setBodyShadowsOnly(FPSController& player, bool on);
/// Deactivates, detaches and removes every child of `parent`.
void removeChildren(engine::GameObject* parent);
/// Removes every child of the four mounts, body mount first.
void clearWeaponMounts(FPSController& player);
/// What a firing or melee panel does as it goes: the plain view again,
/// the mounts emptied, the body drawn as usual, and the panel's own object
/// `panel` removed.
void closeWeaponPanel(FPSController& player, engine::GameObject& panel);
/// The animation controller of the first-person arms, or none.
engine::Animator* armsAnimator(FPSController& player);
/// An instance of the template at `path` through the scene's template
/// cache, at `position` with no rotation; none when there is no template.
engine::GameObject* spawnCached(const std::string& path, engine::Vec3 position);
/// The layer index of `name`; -1 for an unknown name.
int layerNamed(const char* name);
/// Where the player stands (the origin without a player).
engine::Vec3 playerPosition();

}  // namespace game
