/*
 * Plays the player's death from the step into a volume to the life-lost screen or game over. A
 * volume spawns a cutscene, whose onStart calls beginKillScene; the blow event then starts a
 * delayed endKillScene. The count in Vostrel::_Lifes links the two ends: it drops at the beginning
 * and decides the outcome at the end.
 */
#include "game/levels/kill_scenes.h"

#include "game/bots/sn_maniac.h"
#include "game/bots/zones.h"
#include "game/core/event_manager.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/levels/level_common.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {
/// The ray that finds the floor starts this far above the scene's pivot, so
/// that a pivot lying on the floor's surface still finds it.
constexpr float kFloorProbeLift = 0.5f;
constexpr const char* kManiac0 = "_HollowLanterns/Bots/Maniac0";
}  // namespace

void beginKillScene(engine::GameObject& scene) {
  engine::World& world = scene.world();
  setPlayerHearing(false);
  playBlackWhite(world);
  showControls(false);
  Vostrel::_StatePlayer = StatePlayerConst::_Death;
  // Lowered before the event, so listeners to "changeLifes" read the new count. With one life left
  // it becomes 0 here, and endKillScene takes the game-over path.
  Vostrel::_Lifes -= 1;
  EventManager::TriggerEvent("changeLifes");
  if (FPSController* player = Vostrel::_FPSController.get()) player->_SetSpawn();
  const engine::Vec3 from = scene.transform().position() + engine::Vec3(0, kFloorProbeLift, 0);
  const std::uint32_t mask = engine::layers::kAll & ~(1u << engine::layers::kIgnoreRaycast);
  // Only the scene is moved to the hit point; with no floor below, it stays at the height where it
  // was spawned.
  if (auto hit = engine::physicsRay(world, from, engine::Vec3(0, -1, 0), engine::physics::kUnlimited, mask))
    scene.transform().setPosition(hit->point);
}

void endKillScene(engine::Behaviour& owner, engine::GameObject* remove) {
  // On game over the controls and the sound stay off and the cutscene is not removed, as its
  // component runs the loading routine.
  if (Vostrel::_Lifes <= 0) {
    owner.startRoutine(loadSceneAfter(owner.world(), "GameOver", 2));
    return;
  }
  // When the life-lost screen does not open, the life is handed back directly, so play goes on
  // without it.
  if (!openLifeLost(owner.world())) lifeBack();
  showControls(true);
  setPlayerHearing(true);
  if (remove) removeObject(*remove);
}

// ---- the cutscene ------------------------------------------------------------------

void Maniac0kill0::onStart() { beginKillScene(gameObject()); }

void ShManiac0Camera0::registerType(engine::ClassBuilder<ShManiac0Camera0>& c) {
  c.field("_Camera", &ShManiac0Camera0::_Camera)
      .field("_MainObject", &ShManiac0Camera0::_MainObject)
      .method("_SetCamera", &ShManiac0Camera0::_SetCamera);
}

void ShManiac0Camera0::_SetCamera() {
  // The blow lands once, however often the clip passes its event.
  if (struck_) return;
  struck_ = true;
  spawnTemplate(world(), "Engine/UI/CanvasBlood", engine::Vec3(0));
  if (engine::GameObject* camera = _Camera.get())
    if (!camera->getComponent<engine::Rigidbody>()) camera->addComponent<engine::Rigidbody>();
  startRoutine(_showEnd());
}

engine::Routine ShManiac0Camera0::_showEnd() {
  co_await engine::WaitSeconds{kEndDelay};
  endKillScene(*this, _MainObject.get());
}

engine::Routine ShManiac0Camera0::_LoadScene(std::string _name) { return loadSceneAfter(world(), std::move(_name), 2); }

// ---- kill volumes --------------------------------------------------------------------

void KillTrigger::registerType(engine::ClassBuilder<KillTrigger>& c) { c.field("_State", &KillTrigger::_State); }

void KillTrigger::onTriggerEnter(engine::Collider& other) {
  if (_State != 0 || !other.gameObject().compareTag("Player")) return;
  // Asked before _State is set, so a volume that is harmless now stays armed for a later entry.
  const std::string path = cutscene();
  if (path.empty()) return;
  _State = 1;
  // Read before the cutscene's first frame, which sends the player back to the spawn.
  const engine::Vec3 at = Vostrel::_FPSController ? Vostrel::_FPSController->transform().position()
                                                  : other.gameObject().transform().position();
  spawnTemplate(world(), path, at);
  startRoutine(_reset());
}

// The skull message comes 1 s after the entry and the volume is armed again at 2 s; entries in
// between are ignored.
engine::Routine KillTrigger::_reset() {
  co_await engine::WaitSeconds{1};
  Vostrel::_Message(Translate::text(21), 3, "_HollowLanterns/UI/skull");
  co_await engine::WaitSeconds{1};
  _State = 0;
}

std::string TriggerKillSh::cutscene() const {
  const auto& living = ManiacList::ListManiacs;
  if (living.empty()) return {};
  // Only the first name counts: with Jason second in the list, the first maniac's cutscene plays.
  return living.front() == "Jason" ? kCutscene1 : kCutscene0;
}

void TriggerDeathSnHome3::registerType(engine::ClassBuilder<TriggerDeathSnHome3>& c) {
  c.field("_State", &TriggerDeathSnHome3::_State);
}

void TriggerDeathSnHome3::onTriggerEnter(engine::Collider& other) {
  if (_State != 0 || !other.gameObject().compareTag("Player")) return;
  // Nothing here sets it back, so later entries do nothing.
  _State = 1;
  spawnTemplate(world(), kScene, engine::Vec3(0));
  spawnAtMarker(world(), kManiac0, "ScNeSpawnEnemy0");
}

}  // namespace game
