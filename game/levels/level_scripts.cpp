/*
 * Stages the two mansion levels. Both place their items as soon as they start and leave the
 * enemies to a coroutine with fixed waits, so nothing here blocks a frame. The second level also
 * moves the player's spawn first, and watches the shotgun shells in each update to decide when its
 * second maniac speeds up.
 */
#include "game/levels/level_scripts.h"

#include "engine/nav/nav_scene.h"
#include "game/bots/sn_maniac.h"
#include "game/combat/damage.h"
#include "game/core/object_id.h"
#include "game/core/spawn_player.h"
#include "game/core/vostrel.h"
#include "game/levels/level_common.h"
#include "game/player/fps_controller.h"

namespace game {

void moveSpawnTo(engine::World& world, engine::GameObject& to) {
  if (SpawnPlayer* spawn = world.findObjectOfType<SpawnPlayer>())
    spawn->transform().setPositionAndRotation(to.transform().position(), to.transform().rotation());
  // The player stands on the new spawn facing the way it faces (a lost life
  // later puts them back on it without turning them).
  if (FPSController* player = Vostrel::_FPSController.get()) {
    // The marker has moved by now; _SetSpawn() is given no position, so the order matters. Without
    // a player only the marker moves.
    player->_SetSpawn();
    player->faceYaw(engine::toEuler(to.transform().rotation()).y);
  }
}

// ---- ScNeLevel0 ------------------------------------------------------------------

void ScNeLevel0::onStart() {
  placeOnMarker(world(), "fuelCanister", "fuelCanisterPoint");
  placeOnMarker(world(), "wheel", "wheelPoint");
  placeOnMarker(world(), "key_blue", "keyBluePoint");
  startRoutine(enemies());
}

engine::Routine ScNeLevel0::enemies() {
  co_await engine::WaitSeconds{kManiacDelay};
  spawnAtMarker(world(), "_HollowLanterns/Bots/Maniac0", "ScNeSpawnEnemy0");
}

// ---- ScNeLevel02 -----------------------------------------------------------------

void ScNeLevel02::registerType(engine::ClassBuilder<ScNeLevel02>& c) {
  c.field("_NewSpawn", &ScNeLevel02::_NewSpawn).field("_StateAmmo", &ScNeLevel02::_StateAmmo);
}

void ScNeLevel02::onStart() {
  if (engine::GameObject* to = _NewSpawn.get()) moveSpawnTo(world(), *to);
  // The two lists share no number, so the key and the shells never end up in the same numbered
  // object.
  placeInContainer(world(), "key_blue", 1, {10, 11, 12, 13, 19, 21, 22, 23, 24});
  placeInContainer(world(), "ammo_shotguns", 12, {25, 2, 1, 0, 26, 9, 8, 7});
  startRoutine(enemies());
}

// The waits add up: the second maniac comes 125 s after the start (35 + 90). The victim is looked
// up only after the first wait, and when it is missing the maniacs come all the same.
engine::Routine ScNeLevel02::enemies() {
  co_await engine::WaitSeconds{kVictimDelay};
  if (engine::GameObject* victim = ObjectId::GetObjectById(20)) {
    // The word class makes Damage name the type even where a member or function of that name would
    // hide it.
    if (auto* box = victim->getComponent<class Damage>()) {
      box->_SetDamage(kVictimDamage, transform().position());
      if (!box->_FXSound.empty()) spawnTemplate(world(), box->_FXSound, victim->transform().position());
    }
  }
  spawnAtMarker(world(), "_HollowLanterns/Bots/Maniac0", "ScNeSpawnEnemy0");
  co_await engine::WaitSeconds{kSecondManiacDelay};
  spawnAtMarker(world(), "_HollowLanterns/Bots/Maniac1", "ScNeSpawnEnemy1");
}

// _StateAmmo only moves forward. Picking up 12 shells turns -1 into 1, and a count of 0 then turns
// 1 into 2, after which neither branch applies.
void ScNeLevel02::onUpdate() {
  const BackPacks* shells = backpackEntry("ammo_shotguns");
  if (!shells) return;
  if (_StateAmmo == -1 && shells->_Count > 0) {
    _StateAmmo = 1;
  } else if (_StateAmmo == 1 && shells->_Count <= 0) {
    SnManiac1* jason = world().findObjectOfType<SnManiac1>();
    // The state stays 1 while there is no SnManiac1, so shells spent before he arrives still
    // count: the check repeats until he is found.
    if (!jason) return;
    _StateAmmo = 2;
    jason->_ValueSpeed = kFastSpeed;
    if (engine::NavAgent* agent = jason->_NavigationAgent.get()) agent->speed = kFastSpeed;
  }
}

}  // namespace game
