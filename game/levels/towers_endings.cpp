/*
 * Runs the repairs, doors, exits and staged scenes of the towers. Repairing the wire sets a flag
 * on the bunker door, which then opens for the red card; the exits mark record 3 complete, put the
 * player in the winning state and spawn the win scene. Movement and delays are coroutines, so
 * objects are held through references that are checked again after a wait, and state flags keep a
 * second use from starting the same thing twice.
 */
#include "game/levels/towers_endings.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/bots/zones.h"
#include "game/core/scene_helpers.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/items/backpack/back_pack.h"
#include "game/levels/kill_scenes.h"
#include "game/levels/level_common.h"

namespace game {

namespace {

void say(int line, float seconds) { Vostrel::_Message(Translate::text(line), seconds, ""); }

// An entry whose count has dropped to 0 counts as not having the item.
bool inBackpack(const std::string& item) {
  const BackPacks* entry = backpackEntry(item);
  return entry && entry->_Count > 0;
}

}  // namespace

// ---- ShProvodRepeat ---------------------------------------------------------------------

void ShProvodRepeat::registerType(engine::ClassBuilder<ShProvodRepeat>& c) {
  c.field("_matBreak", &ShProvodRepeat::_matBreak)
      .field("_matRepeat", &ShProvodRepeat::_matRepeat)
      .field("_ShDoorBunker0", &ShProvodRepeat::_ShDoorBunker0)
      .field("_Electro", &ShProvodRepeat::_Electro)
      .field("_State", &ShProvodRepeat::_State);
}

void ShProvodRepeat::_Action() {
  if (_State == 1) return;
  // Both items are checked before either is taken: with tape but no wire the player sees text 40
  // and keeps the tape.
  if (!inBackpack("electrical_tape") || !inBackpack("conductive_wire")) {
    say(40, 3);
    return;
  }
  if (engine::GameObject* sparks = _Electro.get()) sparks->setActive(false);
  BackPack::_DeleteItem("electrical_tape", 1, false);
  BackPack::_DeleteItem("conductive_wire", 1, false);
  _State = 1;
  // This flag is what the bunker door asks for first; until it is set, using the door only shows
  // text 41.
  if (ShDoorBunker0* door = _ShDoorBunker0.get()) door->_Electro = true;
  // The new look is optional. Without a renderer or the material the repair still stands, since
  // _State and the door are already set.
  if (auto* look = getComponent<engine::MeshRenderer>())
    if (auto m = world().resources().load<engine::MaterialAsset>(_matRepeat)) look->setMaterial(0, m);
}

// ---- ShDoorBunker0 ----------------------------------------------------------------------

void ShDoorBunker0::registerType(engine::ClassBuilder<ShDoorBunker0>& c) {
  c.field("_Electro", &ShDoorBunker0::_Electro)
      .field("_StateDoor", &ShDoorBunker0::_StateDoor)
      .field("_Sound", &ShDoorBunker0::_Sound)
      .field("_door1", &ShDoorBunker0::_door1)
      .field("_door2", &ShDoorBunker0::_door2);
}

void ShDoorBunker0::onStart() {
  if (engine::GameObject* sound = _Sound.get()) sound->setActive(false);
}

// Power is asked for before the card, so a player holding the red card at a dead door is told
// about the power. The card is only compared here, not used up.
void ShDoorBunker0::_Action() {
  if (!_Electro) {
    say(41, 3);
    return;
  }
  if (toolInHand() != "card_red") {
    say(42, 2);
    return;
  }
  if (_StateDoor != 0) return;
  _StateDoor = 1;
  // The door's own box is where the player presses it; it stands in the
  // doorway, so it goes once the door opens (a second use does nothing).
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
  if (engine::GameObject* sound = _Sound.get()) sound->setActive(true);
  // Both leaves run for the same time, and only the first is told to switch the sound off, so that
  // happens once.
  startRoutine(swing(_door1, 90, true));
  startRoutine(swing(_door2, 270, false));
}

// Turns a leaf evenly from its present heading to toHeading, taking the numbers as they are and
// not the shorter way round: from 0 to 270 it stands at 135 halfway. The tilt (x and z) comes from
// this object, not from the leaf.
engine::Routine ShDoorBunker0::swing(engine::Ref<engine::GameObject> leaf, float toHeading, bool soundOff) {
  if (!leaf) co_return;
  const float from = leaf->transform().eulerAngles().y;
  const engine::Vec3 own = transform().eulerAngles();
  float elapsed = 0;
  while (elapsed < kSwingSeconds) {
    // The leaf can be destroyed while the routine waits for the next frame, so it is checked on
    // each pass.
    if (!leaf) co_return;
    elapsed += world().time().deltaTime;
    // The last frame usually overshoots the swing time; the clamp keeps the leaf from turning past
    // its heading.
    const float t = std::clamp(elapsed / kSwingSeconds, 0.f, 1.f);
    leaf->transform().setEulerAngles({own.x, from + (toHeading - from) * t, own.z});
    co_await engine::NextFrame{};
  }
  if (leaf) leaf->transform().setEulerAngles({own.x, toHeading, own.z});
  if (soundOff)
    if (engine::GameObject* sound = _Sound.get()) sound->setActive(false);
}

// ---- ShDoorProvoloka --------------------------------------------------------------------

void ShDoorProvoloka::registerType(engine::ClassBuilder<ShDoorProvoloka>& c) {
  c.field("_Door", &ShDoorProvoloka::_Door)
      .field("_ShDoorProvoloka", &ShDoorProvoloka::_ShDoorProvoloka)
      .field("_distanceX", &ShDoorProvoloka::_distanceX)
      .field("_distanceY", &ShDoorProvoloka::_distanceY)
      .field("_distanceZ", &ShDoorProvoloka::_distanceZ)
      .field("_StateDoor", &ShDoorProvoloka::_StateDoor)
      .field("_Audio", &ShDoorProvoloka::_Audio)
      .method("StartMoving", &ShDoorProvoloka::StartMoving);
}

void ShDoorProvoloka::onStart() {
  if (engine::GameObject* audio = _Audio.get()) audio->setActive(false);
}

void ShDoorProvoloka::_Action() {
  if (toolInHand() != "card_yellow") {
    say(39, 2);
    return;
  }
  if (_StateDoor != 0) return;
  // The linked panel is marked as used too, so its own _Action() stops at the state check and the
  // door does not slide a second time.
  if (ShDoorProvoloka* other = _ShDoorProvoloka.get()) other->_StateDoor = 1;
  _StateDoor = 1;
  StartMoving(kSlideSeconds);
}

void ShDoorProvoloka::StartMoving(float duration) { startRoutine(slide(duration)); }

// Slides the door by the three distances, added to its world position at the start. Time is added
// after the wait, so the first pass leaves the door where it is: with a duration of 2 s and frames
// of 0.5 s the passes stand at 0, 0.25, 0.5 and 0.75 of the way.
engine::Routine ShDoorProvoloka::slide(float duration) {
  engine::GameObject* door = _Door.get();
  if (!door) co_return;
  // The raw pointer is used only up to the first wait; after that the reference tells whether the
  // door still exists.
  engine::Ref<engine::GameObject> leaf(door);
  if (engine::GameObject* audio = _Audio.get()) audio->setActive(true);
  const engine::Vec3 from = door->transform().position();
  const engine::Vec3 to = from + engine::Vec3(_distanceX, _distanceY, _distanceZ);
  float elapsed = 0;
  while (elapsed < duration) {
    if (!leaf) co_return;
    leaf->transform().setPosition(glm::mix(from, to, std::clamp(elapsed / std::max(duration, 1e-4f), 0.f, 1.f)));
    co_await engine::NextFrame{};
    elapsed += world().time().deltaTime;
  }
  // The loop ends before it reaches the full distance, so this line completes the slide. With a
  // duration of 0 the loop is skipped and the door jumps here at once.
  if (leaf) leaf->transform().setPosition(to);
  if (engine::GameObject* audio = _Audio.get()) audio->setActive(false);
}

// ---- the exits --------------------------------------------------------------------------

void ShTriggerWinBunker0::registerType(engine::ClassBuilder<ShTriggerWinBunker0>& c) {
  c.field("_State", &ShTriggerWinBunker0::_State);
}

void ShTriggerWinBunker0::onStart() { _Achiv3 = achievementRecord(3); }

// Works once, and only for a collider tagged "Player". The winning state set here also makes a
// CarPolice0::use() that is still waiting give up, so the win scene is not spawned twice.
void ShTriggerWinBunker0::onTriggerEnter(engine::Collider& other) {
  if (_State != 0 || !other.gameObject().compareTag("Player")) return;
  _State = 1;
  Vostrel::_StatePlayer = StatePlayerConst::_Win;
  // Tries again when the record was not there yet in onStart(); with none at all the win scene
  // still plays.
  if (!_Achiv3) _Achiv3 = achievementRecord(3);
  if (_Achiv3) _Achiv3->_Completed = true;
  spawnTemplate(world(), kWinScene, engine::Vec3(0));
}

void CarPolice0::_Action() { startRoutine(use()); }

engine::Routine CarPolice0::use() {
  co_await engine::WaitSeconds{kUseDelay};
  // Checked after the wait, because a win or an opened window may have come in between. Of two
  // quick uses, the second finds the winning state set by the first and stops.
  if (Vostrel::_StatePlayer == StatePlayerConst::_Win || !Vostrel::_openedWindows.empty()) co_return;
  spawnTemplate(world(), "Sounds/Standart/clickObject", transform().position());
  completeAchievement(3, true);
  Vostrel::_StatePlayer = StatePlayerConst::_Win;
  spawnTemplate(world(), kWinScene, engine::Vec3(0));
  // The staging has a car of its own that drives off.
  gameObject().setActive(false);
}

// ---- the police -------------------------------------------------------------------------

void SnOldPhone::registerType(engine::ClassBuilder<SnOldPhone>& c) { c.field("_State", &SnOldPhone::_State); }

// calling_ covers the short wait during which _State is still 0, so pressing again does not start
// a second call.
void SnOldPhone::_Action() {
  if (_State != 0 || calling_) return;
  calling_ = true;
  startRoutine(call());
}

engine::Routine SnOldPhone::call() {
  co_await engine::WaitSeconds{kUseDelay};
  // Released before the window check: if a window is open the call is dropped, _State stays 0 and
  // the phone can be used again.
  calling_ = false;
  if (!Vostrel::_openedWindows.empty()) co_return;
  _State = 1;
  spawnTemplate(world(), kArrival, engine::Vec3(0));
}

void PromoPolice0script::registerType(engine::ClassBuilder<PromoPolice0script>& c) {
  c.field("Camera", &PromoPolice0script::Camera);
}

void PromoPolice0script::onStart() {
  showControls(false);
  playBlackWhite(world());
  startRoutine(_StartEnd());
}

engine::Routine PromoPolice0script::_StartEnd() {
  co_await engine::WaitSeconds{5};
  // The fade starts just before the scene's camera goes off, at the moment the view changes.
  playBlackWhite(world());
  if (engine::GameObject* camera = Camera.get()) camera->setActive(false);
  showControls(true);
}

// ---- the staged scenes ------------------------------------------------------------------

void WolfKill0::registerType(engine::ClassBuilder<WolfKill0>& c) { c.field("_Camera", &WolfKill0::_Camera); }

// The two routines run side by side: the camera is pushed at 1.8 s and the scene ends at 4 s,
// which leaves 2.2 s for the camera to fall.
void WolfKill0::onStart() {
  beginKillScene(gameObject());
  spawnTemplate(world(), "Engine/UI/CanvasBlood", engine::Vec3(0));
  startRoutine(_SetCamera());
  startRoutine(_showEnd());
}

engine::Routine WolfKill0::_SetCamera() {
  co_await engine::WaitSeconds{1.8f};
  engine::GameObject* camera = _Camera.get();
  if (!camera) co_return;
  auto* body = camera->getComponent<engine::Rigidbody>();
  // A body is added only when the camera has none, so one set up in the template keeps its
  // settings.
  if (!body) body = camera->addComponent<engine::Rigidbody>();
  // The minus sign pushes the camera backwards, away from where it looks. An impulse acts once:
  // with a mass of 1 it changes the speed by 3.
  body->addForce(-3.f * camera->transform().forward(), engine::physics::ForceMode::Impulse);
}

engine::Routine WolfKill0::_showEnd() {
  co_await engine::WaitSeconds{4};
  endKillScene(*this, &gameObject());
}

void _ScNeWin3::onStart() {
  // The override replaces the base's onStart(), so the shared win staging runs only because it is
  // called here.
  WinScene::onStart();
  startRoutine(_ShowEnd());
}

engine::Routine _ScNeWin3::_ShowEnd() {
  co_await engine::WaitSeconds{9};
  // The load has its own delay, so "Win" is requested about 9.1 s after the start.
  startRoutine(loadSceneAfter(world(), "Win", 0.1f));
}

void _ScNeWin666::onStart() {
  WinScene::onStart();
  startRoutine(_LoadScene("Win"));
}

// The name is taken by value because the routine sleeps for 13 s; a reference to the caller's
// temporary string would be dangling by then.
engine::Routine _ScNeWin666::_LoadScene(std::string _name) {
  co_await engine::WaitSeconds{13};
  startRoutine(loadSceneAfter(world(), std::move(_name), 0.11f));
}

}  // namespace game
