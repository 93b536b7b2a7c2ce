#pragma once
// The escapes of the mansion (and the exit of the farm that works the same
// way): the minivan that needs fuel, its wheel and its key; the companion
// who carries the key; the exits that open once every enemy is dead.
// Each ending completes its achievement and brings in its win scene.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/bots/base/bots.h"
#include "game/core/records.h"
#include "game/items/interactable_object.h"

namespace game {

/// The minivan: each use does one step with the tool in hand: fuel, then
/// the wheel (lost the first time the player went more than 40 m away),
/// then the car key, which wins.
class CarHippieVan : public interactableObject {
  HL_COMPONENT(CarHippieVan, interactableObject)
 public:
  engine::Ref<engine::GameObject> _Wheel;    ///< the wheel on the van
  bool _State_CarBenzin = false;             ///< fuel is in
  bool _State_Wheel = true;                  ///< the wheel is on
  engine::Ref<engine::GameObject> _message;  ///< the van's message on screen, if any
  std::shared_ptr<Achivments> _Achiv0;       ///< achievement 0, found on the first frame
  std::int32_t _StateHideWheel = 0;          ///< 1 once the wheel was lost

  static constexpr float kWheelLostDistance = 40;  ///< m from the van
  static constexpr const char* kWinScene = "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/0/PromoWin0Car";

  void _Action() override;
  engine::Routine _UseCar();
  static void registerType(engine::ClassBuilder<CarHippieVan>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  /// Story line `line` for 2 s, unless a message of the van is on screen.
  void say(int line);
};

/// Rides on a companion: when the companion's lives reach 0 the car key
/// drops at its feet.
class ShKeyCar0 : public ChangeLifesEvent {
  HL_COMPONENT(ShKeyCar0, ChangeLifesEvent)
 public:
  void _ChangeLifes(std::int32_t _Lifes) override;
  static void registerType(engine::ClassBuilder<ShKeyCar0>&) {}

 protected:
  void onStart() override;

 private:
  bool dropped_ = false;
};

/// A way out that works only once every enemy of the level is dead: the
/// player walking in completes the achievement and brings the win scene.
class HuntExit : public engine::Behaviour {
  HL_COMPONENT(HuntExit, engine::Behaviour)
 public:
  std::int32_t _State = 0;  ///< 1 once fired
  static void registerType(engine::ClassBuilder<HuntExit>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  virtual std::int32_t achievement() const { return -1; }
  virtual const char* winScene() const { return ""; }
  virtual bool setsWin() const { return false; }
};

/// Liam at the mansion: Freddy defeated (achievement 2). The player state
/// stays as it is.
class Win0achiv2 : public HuntExit {
  HL_COMPONENT(Win0achiv2, HuntExit)
 public:
  static void registerType(engine::ClassBuilder<Win0achiv2>&) {}

 protected:
  std::int32_t achievement() const override { return 2; }
  const char* winScene() const override { return "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/2/PromoWin2"; }
};

/// Liam at the farm: into the fog once Jason is dead (achievement 4).
class Win0achiv4 : public HuntExit {
  HL_COMPONENT(Win0achiv4, HuntExit)
 public:
  static void registerType(engine::ClassBuilder<Win0achiv4>&) {}

 protected:
  std::int32_t achievement() const override { return 4; }
  const char* winScene() const override { return "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/4/PromoWin4"; }
  bool setsWin() const override { return true; }
};

}  // namespace game
