#include "game/player/fps_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "game/core/player_options.h"
#include "game/core/prefab_s.h"
#include "game/core/rooms.h"
#include "game/core/shared_statics.h"
#include "game/core/start_values.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "engine/anim/anim.h"
#include "engine/render/render_scene.h"
#include "game/core/event_manager.h"
#include "game/core/spawn_player.h"
#include "game/player/buttob_jump.h"
#include "game/player/canvas_controll.h"
#include "game/player/interactable.h"
#include "game/player/look_blocker.h"
#include "game/player/outline.h"
#include "game/player/player_guide.h"
#include "game/player/player_upgrades.h"
#include "game/player/window_rules.h"

namespace game {

bool FPSController::Moved = startValue(FPSController::Moved, false);

namespace {

constexpr float kStepOffset = 0.36f;     // highest step walked up without a jump, m
constexpr float kTurnRate = 33.f;        // view interpolation factor per second
constexpr float kHeadRoom = 2.2f;        // a jump stops under anything closer above the feet, m
constexpr float kActionReach = 3.f;      // eye ray length, m
constexpr float kFallFloor = -100.f;     // below this the player is put back on the spawn point
constexpr float kModelTurn = 6.f;        // radians per second the body model turns toward the view

const engine::InputState* inputOf(const engine::World& w) { return w.service<engine::InputState>(); }

// Creates an instance of the template at `path` through the scene's
// template cache (or the store when there is none); nothing when missing.
engine::GameObject* spawnTemplate(engine::World& world, const std::string& path) {
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(path) : world.resources().load<engine::Template>(path);
  if (!t) return nullptr;
  return world.instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
}

}  // namespace

void FPSController::registerType(engine::ClassBuilder<FPSController>& c) {
  c.field("_pointWeapon", &FPSController::_pointWeapon)
      .field("_pointWeaponRifleHead", &FPSController::_pointWeaponRifleHead)
      .field("_pointWeaponPistolHead", &FPSController::_pointWeaponPistolHead)
      .field("_pointWeaponMeleeHead", &FPSController::_pointWeaponMeleeHead)
      .field("_bodyHand", &FPSController::_bodyHand)
      .field("_cameraR", &FPSController::_cameraR)
      .field("_cameraMain", &FPSController::_cameraMain)
      .field("_cameraFX", &FPSController::_cameraFX)
      .field("_cameraShoot", &FPSController::_cameraShoot)
      .field("_PlayerUpgrades", &FPSController::_PlayerUpgrades)
      .field("_valueWeapon", &FPSController::_valueWeapon)
      .field("_valueTool", &FPSController::_valueTool)
      .field("_SoundListener", &FPSController::_SoundListener)
      .field("bodyRotationX", &FPSController::bodyRotationX)
      .field("camRotationY", &FPSController::camRotationY)
      .field("moveDirection", &FPSController::moveDirection)
      .field("_Looking", &FPSController::_Looking)
      .field("StateW", &FPSController::StateW)
      .field("StateS", &FPSController::StateS)
      .field("StateA", &FPSController::StateA)
      .field("StateD", &FPSController::StateD)
      .field("isClimbing", &FPSController::isClimbing)
      .field("airTime", &FPSController::airTime)
      .method("_SetSpawn", &FPSController::_SetSpawn)
      .method("_ResetControllMove", &FPSController::_ResetControllMove)
      .method("ClearVostrelFingers", &FPSController::ClearVostrelFingers)
      .method("SetAnimate", &FPSController::SetAnimate)
      .implements<IDamageable>();
}

void FPSController::onStart() {
  Vostrel::_BotsOnScene.emplace_back(this);
  Vostrel::_FPSController = engine::Ref<FPSController>(this);
  RoomsFollower::follow(gameObject());

  if (_cameraShoot) _cameraShoot->setEnabled(false);
  for (engine::Camera* eye : {_cameraMain.get(), _cameraShoot.get()})
    if (eye) eye->fieldOfView = PlayerOptions::fieldOfView;
  if (_bodyHand) _bodyHand->setActive(false);

  if (_Model) _AnimationController = engine::Ref<engine::Animator>(_Model->getComponent<engine::Animator>());
  m_CharacterMover = engine::Ref<engine::CharacterMover>(getComponent<engine::CharacterMover>());
  if (m_CharacterMover) m_CharacterMover->setStepOffset(kStepOffset);
  else engine::log::warn(gameObject().path(), "FPSController: no character mover on the player");

  _SetSpawn();

  LookPad = engine::Ref<engine::LookPad>(world().findObjectOfType<engine::LookPad>());
  MovePad = engine::Ref<engine::WalkStick>(world().findObjectOfType<engine::WalkStick>());
  // Every processed drag marks the pad as moved; a press or a release clears it.
  if (LookPad)
    LookPad->addListener([](engine::OnScreenStick::Event e) { Moved = e == engine::OnScreenStick::Event::Dragged; });

  layerMask = ~engine::layers::mask({"Player", "Ignore Raycast", "Skins"});
}

void FPSController::onDestroy() {
  if (Vostrel::_FPSController == this) Vostrel::_FPSController.reset();
}

engine::Vec3 FPSController::spawnPoint() const {
  return _SpawnPlayer ? _SpawnPlayer->transform().position() : engine::Vec3(0);
}

void FPSController::placeAt(engine::Vec3 position) {
  // The mover is switched off around a teleport so that it does not sweep
  // the capsule through everything between the two places.
  if (m_CharacterMover) m_CharacterMover->setEnabled(false);
  transform().setPosition(position);
  if (m_CharacterMover) m_CharacterMover->setEnabled(true);
}

void FPSController::_SetSpawn() {
  _SpawnPlayer = engine::Ref<SpawnPlayer>(world().findObjectOfType<SpawnPlayer>());
  if (!_SpawnPlayer) engine::log::warn(gameObject().path(), "FPSController: the scene has no SpawnPlayer");
  placeAt(spawnPoint() + engine::Vec3(0, 1, 0));
  isClimbing = false;
  const engine::Vec3 here = transform().position();
  if (IPlayerGuide* guide = world().findObjectOfType<IPlayerGuide>()) {
    guide->_TeleporteT(here);
  } else {
    auto t = world().resources().load<engine::Template>("Engine/LoadWorld/BotHelper");
    if (t) world().instantiate(*t, here, engine::Quat(1, 0, 0, 0));
  }
}

void FPSController::_SetPosition(engine::Vec3 _positionTmp) {
  placeAt(_positionTmp);
  isClimbing = false;
  if (IPlayerGuide* guide = world().findObjectOfType<IPlayerGuide>()) guide->_TeleporteT(transform().position());
}

void FPSController::faceYaw(float yaw) {
  bodyRotationX = yaw;
  camRotationY = 0;
  transform().setRotation(engine::fromEuler({0, yaw, 0}));
  if (_cameraR) _cameraR->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
}

void FPSController::ClearVostrelFingers() {
  if (LookPad) LookPad->release();
  if (MovePad) MovePad->release();
}

void FPSController::_ResetControllMove() {
  ClearVostrelFingers();
  StateW = StateS = StateA = StateD = 0;
}

std::int32_t FPSController::GetLifes() { return Vostrel::_LifesFull; }

void FPSController::onUpdate() {
  const engine::InputState* input = inputOf(world());
  static const engine::InputState none;
  const engine::InputState& in = input ? *input : none;
  const bool mobile = isMobile();
  // The look pad's travel is this frame's alone: a finger that moves while
  // looking is off (paused, a window, a dialog camera) turns nothing later.
  lookTravel_ = LookPad ? LookPad->takeTravel() : engine::Vec2(0, 0);
  if (_Looking) look(in, mobile);
  move(in, mobile);
  actOnObjects(in, mobile);
  _valueLifes = Vostrel::_LifesFull;
}

void FPSController::look(const engine::InputState& input, bool mobile) {
  if (Vostrel::_GamePause) return;
  if (lookBlocked()) return;

  const float sensitivity = Vostrel::_Setup_Sensitivity;
  if (!mobile) {
    // The mouse and the right stick together, in the engine's raw look units.
    const engine::Vec2 raw = input.axis(engine::Axis::Look);
    const float invert = PlayerOptions::invertLook ? -1.f : 1.f;
    bodyRotationX += raw.x * sensitivity * 30.f / 10.f;
    camRotationY += invert * raw.y * sensitivity * 30.f / 10.f;
  } else if (Moved) {
    Moved = false;
    if (LookPad) {
      // The view follows the finger's travel (30 degrees a pad radius at
      // sensitivity 1), so a drag turns as far whether it arrives in two
      // events or thirty, at any frame rate.
      const engine::Vec2 d = lookTravel_;
      bodyRotationX += d.x * sensitivity * 30.f;
      camRotationY += d.y * sensitivity * 30.f;
    }
  } else if (LookPad) {
    // Without a new drag the pad is let go, so the view turns only while the
    // finger moves.
    LookPad->release();
  }
  camRotationY = std::clamp(camRotationY, -80.f, 80.f);

  const float dt = world().time().deltaTime;
  const float t = std::min(dt * kTurnRate, 1.f);
  const engine::Quat yaw = engine::fromEuler({0, bodyRotationX, 0});
  transform().setRotation(engine::slerpClamped(transform().rotation(), yaw, t));
  if (_cameraR) {
    // The game counts pitch upward; the engine's pitch looks down.
    const engine::Quat pitch = engine::fromEuler({-camRotationY, 0, 0});
    engine::Transform& eye = _cameraR->transform();
    eye.setLocalRotation(engine::slerpClamped(eye.localRotation(), pitch, t));
  }

  if (transform().position().y < kFallFloor) placeAt(spawnPoint() + engine::Vec3(0, 1.3f, 0));
}

void FPSController::readKeys(const engine::InputState& input) {
  auto edge = [&input](const char* key, std::int32_t& state) {
    if (input.keyDown(key)) state = 1;
    if (input.keyUp(key)) state = 0;
  };
  const engine::InputBindings& b = input.bindings();
  edge(b.walkForward.c_str(), StateW);
  edge(b.walkBack.c_str(), StateS);
  edge(b.walkLeft.c_str(), StateA);
  edge(b.walkRight.c_str(), StateD);
}

void FPSController::move(const engine::InputState& input, bool mobile) {
  const float dt = world().time().deltaTime;
  engine::Vec2 v{0, 0};
  if (Vostrel::_StatePlayer == StatePlayerConst::_Death) {
    if (MovePad) MovePad->release();
    StateW = StateS = StateA = StateD = 0;
  } else if (!mobile) {
    // A paused game does not see key edges at all: a key let go during a
    // pause still counts as held until a window resets the controls.
    if (!Vostrel::_GamePause) {
      readKeys(input);
      v = {float(StateD) - float(StateA), float(StateW) - float(StateS)};
      const engine::InputBindings& b = input.bindings();
      const engine::Vec2 stick{input.gamepadAxis(engine::GamepadAxis::LeftX),
                               -input.gamepadAxis(engine::GamepadAxis::LeftY)};
      if (glm::length(stick) > b.stickDeadZone) v += stick;
    }
  } else if (MovePad) {
    v = MovePad->direction();
  }

  // Full speed in every direction, however far the stick is pushed.
  const float len = glm::length(v);
  v = len > 0.00001f ? v / len : engine::Vec2(0, 0);
  SetAnimate(glm::dot(v, v) < 1e-10f ? "idle" : "walk");

  // The boost lasts its time in frames played: a paused game reads the
  // speed without spending it.
  float speed = 4.f;
  if (PlayerUpgrades* stats = _PlayerUpgrades.get())
    speed = !Vostrel::_GamePause ? stats->_GetStartSpeed()
                                 : stats->_Speed + (stats->_SpeedBoostTime > 0 ? stats->_SpeedBoost : 0.f);

  engine::Transform& self = transform();
  if (isClimbing) {
    // On a ladder, pushing forward climbs.
    moveDirection = self.transformDirection({v.x, v.y, 0}) * speed;
  } else {
    const engine::Vec3 flat = self.transformDirection({v.x, 0, v.y}) * speed;
    moveDirection.x = flat.x;
    moveDirection.z = flat.z;
  }

  const bool grounded = m_CharacterMover && m_CharacterMover->isGrounded();
  if (!isClimbing) {
    ButtobJump* jump = ButtobJump::instance.get();
    if (grounded) {
      isJumping = false;
      // The ground ends the fall: a speed kept from it would make the next
      // step off a ledge drop in one frame and the next fall hurt more.
      moveDirection.y = 0;
      if (jump && jump->_clickJump) {
        jump->_clickJump = false;
        isJumping = true;
        moveDirection.y = _PlayerUpgrades ? _PlayerUpgrades->_GetStartJump() : 0.f;
      }
      if (airTime > 1.f) Damage((airTime - 1.f) * 30.f, "");
      airTime = 0;
    } else {
      // A press in the air is dropped, so presses never queue for the landing.
      if (jump) jump->_clickJump = false;
      SetAnimate("jump");
      airTime += dt;
      moveDirection.y += dt * 2.f * engine::physicsGravity(world()).y;
    }
  }

  if (isJumping) {
    if (engine::physicsRay(world(), self.position(), self.up(), kHeadRoom, layerMask)) {
      isJumping = false;
      moveDirection.y = 0;
    }
  }

  if (m_CharacterMover) m_CharacterMover->move(moveDirection * dt);

  FPSController* registered = Vostrel::_FPSController.get();
  if (registered && registered->_Looking) {
    if (_Model) {
      engine::Transform& model = _Model->transform();
      const engine::Quat target = engine::lookRotation(self.forward());
      model.setRotation(engine::rotateTowards(model.rotation(), target, glm::degrees(kModelTurn * dt)));
    }
  } else {
    SetAnimate("idle");
  }
}

void FPSController::actOnObjects(const engine::InputState& input, bool mobile) {
  CanvasControll* controls = CanvasControll::instance.get();
  if (!mobile && controls) controls->_HideButtonClick();
  if (!_cameraR) return;
  const engine::Transform& eye = _cameraR->transform();
  engine::GameObject* hit = engine::physicsRayObject(world(), eye.position(), eye.forward(), kActionReach, layerMask);
  if (!hit) return;
  engine::Component* found = hit->find(IInteractable::staticType());
  IInteractable* interactable = engine::GameObject::castTo<IInteractable>(found);
  if (!interactable) return;
  engine::GameObject* highlightObject = interactable->highlightObject();

  if (!mobile) {
    if (controls) controls->_ShowButtonClick();
    const bool windowTookInput = !Vostrel::_openedWindows.empty() || uiTookInputRecently(world());
    if (input.actionDown(engine::Action::Interact) && !windowTookInput) interactable->_Action();
    if (highlightObject) {
      if (Outline* existing = highlightObject->getComponent<Outline>()) existing->_TimeDelete = 0.2f;
      else _oldOutline = engine::Ref<Outline>(highlightObject->addComponent<Outline>());
    }
    if (_oldOutline) _oldOutline->_TimeDelete = 0.2f;
  } else {
    const float distance = glm::length(found->transform().position() - transform().position());
    if (distance <= kActionReach && highlightObject && !highlightObject->getComponent<Outline>())
      _oldOutline = engine::Ref<Outline>(highlightObject->addComponent<Outline>());
  }
}

void FPSController::SetAnimate(std::string AnimT) {
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  const bool holding = (_valueWeapon && _valueWeapon->holdsWeapon()) || (_valueTool && _valueTool->holdsTool());
  if (holding) {
    if (AnimT == "idle") AnimT = "idleWeapon";
    else if (AnimT == "walk") AnimT = "walkWeapon";
  }
  setOnlyParameter(AnimT);
}

void FPSController::Damage(float damageTmp, std::string) {
  if (Vostrel::_StatePlayer != StatePlayerConst::_Norm) return;
  // Counted wide and held within the int range, so no hit can wrap the health.
  const std::int64_t health = std::int64_t(Vostrel::_LifesFull) - truncatedDamage(damageTmp);
  Vostrel::_LifesFull = std::int32_t(std::max<std::int64_t>(health, std::numeric_limits<std::int32_t>::min()));
  spawnTemplate(world(), "Engine/UI/CanvasBlood");
  EventManager::TriggerEvent("changeLifes");
  if (Vostrel::_LifesFull > 0) return;

  Vostrel::_Lifes -= 1;
  Vostrel::_StatePlayer = std::string(StatePlayerConst::_Death);
  EventManager::TriggerEvent("changeLifes");
  if (Vostrel::_FPSController) Vostrel::_FPSController->_SetSpawn();
  Vostrel::_GamePause = true;
  if (Vostrel::_Lifes <= 0) {
    startRoutine(_LoadScene("GameOver"));
    return;
  }
  spawnTemplate(world(), "Engine/UI/CanvasLifeMinus");
  _State = 0;
  if (CanvasControll::instance) CanvasControll::instance->_Show();
}

engine::Routine FPSController::_LoadScene(std::string _name) {
  Vostrel::_ChangingScene = true;
  Vostrel::_CreateLoading();
  co_await engine::WaitSeconds{2.f};
  world().loadScene(_name);
}

}  // namespace game
