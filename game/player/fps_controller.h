#pragma once
// The player: turns keys, mouse, gamepad or the on-screen sticks into
// looking, walking, jumping and climbing with a capsule mover; aims a short
// ray from the eyes at interactable objects; takes damage against the
// global health and lives and starts the lost-life or game-over flow; and
// drives the body model's animation. It is a bot among the scene's bots so
// that every weapon hurts it the same way.
//
// Every frame, in this order: look (unless a dialog camera took the view),
// move, act on what the eyes aim at, copy the health into _valueLifes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_scene.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/bots/base/bots.h"
#include "game/core/held_items.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class PlayerUpgrades;
class Outline;
class SpawnPlayer;

class FPSController : public Bots {
  HL_COMPONENT(FPSController, Bots)
 public:
  // --- designer fields of the player template -----------------------------
  engine::Ref<engine::GameObject> _pointWeapon;            ///< held item seen by the world
  engine::Ref<engine::GameObject> _pointWeaponRifleHead;   ///< first-person mount, long guns
  engine::Ref<engine::GameObject> _pointWeaponPistolHead;  ///< first-person mount, pistols
  engine::Ref<engine::GameObject> _pointWeaponMeleeHead;   ///< first-person mount, melee
  engine::Ref<engine::GameObject> _bodyHand;  ///< first-person arms; shown only with a weapon panel
  engine::Ref<engine::GameObject> _cameraR;   ///< eye pivot: carries the pitch; rays start here
  engine::Ref<engine::Camera> _cameraMain;    ///< the view while nothing is held
  engine::Ref<engine::Camera> _cameraFX;      ///< second camera of the weapon view (zoom)
  engine::Ref<engine::Camera> _cameraShoot;   ///< the view while a weapon panel is open
  engine::Ref<PlayerUpgrades> _PlayerUpgrades;
  /// The held firearm and tool records on the player object.
  engine::Ref<valueWeapon> _valueWeapon;
  engine::Ref<valueTool> _valueTool;
  engine::Ref<engine::AudioListener> _SoundListener;

  // --- run-time state -------------------------------------------------------
  /// The look pad reported a drag since the controller last looked.
  static bool Moved;
  float bodyRotationX = 0;            ///< accumulated yaw, degrees
  float camRotationY = 0;             ///< accumulated pitch, degrees, -80..80, positive looks up
  engine::Vec3 moveDirection{0};      ///< velocity, m/s
  bool _Looking = true;               ///< looking and model turning are on
  engine::Ref<engine::CharacterMover> m_CharacterMover;
  engine::Ref<engine::LookPad> LookPad;
  engine::Ref<engine::WalkStick> MovePad;
  engine::Ref<SpawnPlayer> _SpawnPlayer;
  std::int32_t StateW = 0, StateS = 0, StateA = 0, StateD = 0;  ///< 1 while the key is held
  std::uint32_t layerMask = 0;        ///< every layer but "Player", "Ignore Raycast", "Skins"
  bool isClimbing = false;            ///< inside a ladder volume
  float airTime = 0;                  ///< seconds off the ground in this fall or jump
  engine::Ref<Outline> _oldOutline;   ///< the highlight this controller added last

  void _SetSpawn();
  void _SetPosition(engine::Vec3 _positionTmp);
  /// Faces the player along `yaw` (degrees) at once, looking level: the body,
  /// the look's own yaw and the eye, so the next look starts from there.
  void faceYaw(float yaw);
  /// Forgets every held key and finger; windows call it when they open.
  void _ResetControllMove();
  void ClearVostrelFingers();
  void SetAnimate(std::string AnimT) override;
  void Damage(float damageTmp, std::string weaponName) override;
  std::int32_t GetLifes() override;
  /// Loading screen, 2 s, then the scene.
  engine::Routine _LoadScene(std::string _name);

  static void registerType(engine::ClassBuilder<FPSController>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void look(const engine::InputState& input, bool mobile);
  void move(const engine::InputState& input, bool mobile);
  void actOnObjects(const engine::InputState& input, bool mobile);
  void placeAt(engine::Vec3 position);
  void readKeys(const engine::InputState& input);
  engine::Vec3 spawnPoint() const;

  engine::Vec2 lookTravel_{0, 0};  // the look pad's finger travel this frame, radii
};

}  // namespace game
