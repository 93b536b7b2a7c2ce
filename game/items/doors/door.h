#pragma once
// A door leaf that swings about its hinge (the object's pivot) about the
// vertical axis. The player swings it open or shut with a tap or the action
// key; a bot or a pet walking into its trigger volume opens it and it shuts
// again 0.5 s later. While a swing runs the leaf's collision volume is off,
// so nobody sticks in the moving leaf.
//
// A NavObstacle on the leaf (optional) keeps the navigation mesh closed
// while the door is shut: it is switched off as an opening swing starts and
// on again when a closing swing ends.
//
// Yaw: AngleY is the closed yaw read on the first frame; open is AngleY +
// Angle. A swing always turns the short way between where the leaf stands
// and its target, so a door authored near 0/360 never sweeps the long way
// round through the wall.
#include "engine/nav/nav_scene.h"
#include "engine/physics/physics_scene.h"
#include "game/items/interactable_object.h"

namespace game {

class Door : public interactableObject {
  HL_COMPONENT(Door, interactableObject)
 public:
  static constexpr float kSwingSeconds = 0.1f;   ///< one swing, s
  static constexpr float kBotCloseDelay = 0.5f;  ///< a bot's door shuts this long after it entered, s
  static constexpr const char* kSound = "Sounds/Standart/Door";

  // --- designer-set ---------------------------------------------------------
  float Angle = 90.f;  ///< how far the door turns when open, degrees (the sign gives the side)
  bool Open = false;   ///< the door stands open

  // --- run time ---------------------------------------------------------------
  float AngleY = 0.f;                     ///< the closed yaw, degrees, read on the first frame
  engine::Ref<engine::GameObject> _sound;  ///< the door sound playing now, or none
  engine::Ref<engine::BoxCollider> _boxCollider;  ///< the leaf's own (solid) box

  /// A tap or the action key: toggles after 0.05 s, unless a window is open
  /// or world clicks are blocked.
  void _Action() override;
  void _OpenDoor();
  void _CloseDoor();
  /// Plays the door sound unless one of this door is still playing.
  void _SoundDoor();

  engine::Routine _OpenDoorPlayer();
  engine::Routine OpenClose();
  engine::Routine OpenDoorSmooth();
  engine::Routine CloseDoorSmooth();
  engine::Routine _CloseDoorAfterBot();

  /// The yaw the leaf shows now, degrees in [0, 360).
  float yaw() const;

  static void registerType(engine::ClassBuilder<Door>& c);

 protected:
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  /// Turns the leaf to `target` over kSwingSeconds, its box off meanwhile.
  engine::Routine swing(float target);
  void setYaw(float yaw);
  /// The navigation mesh passes an open door and not a shut one.
  void blockPath(bool block);
  engine::Ref<engine::NavObstacle> obstacle_;
};

}  // namespace game
