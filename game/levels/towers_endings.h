#pragma once
// The towers' ways out and the devices on the way: the power cable that is
// repaired with wire and tape, the bunker's blast door (power, then the red
// card in hand), the yard's sliding gate with its two linked readers (the
// yellow card in hand), the exit at the foot of the bunker stair, the old
// telephone that calls the police, the police arrival and the police car.
// Both escapes complete achievement 3. Also the towers' staged scenes: the
// wolf's kill and the two win scenes (the drive-off, 9 s; the descent, 13 s).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/core/records.h"
#include "game/items/interactable_object.h"
#include "game/items/objects.h"
#include "game/levels/win_scenes.h"

namespace game {

class ShDoorBunker0;

/// The broken power cable on the generator shed: with wire and tape in the
/// backpack a use repairs it (one of each used), the sparks stop and the
/// bunker door has power.
class ShProvodRepeat : public interactableObject {
  HL_COMPONENT(ShProvodRepeat, interactableObject)
 public:
  std::string _matBreak;   ///< material of the broken cable
  std::string _matRepeat;  ///< material of the taped cable
  engine::Ref<ShDoorBunker0> _ShDoorBunker0;  ///< the door it powers
  engine::Ref<engine::GameObject> _Electro;   ///< the sparks
  std::int32_t _State = 0;                    ///< 1 once repaired

  void _Action() override;
  static void registerType(engine::ClassBuilder<ShProvodRepeat>& c);
};

/// The bunker's blast door: without power it says so; with power and the
/// red card in hand both leaves swing open over 10 s (to headings 90 and
/// 270); with another tool it asks for the red card.
class ShDoorBunker0 : public interactableObject {
  HL_COMPONENT(ShDoorBunker0, interactableObject)
 public:
  bool _Electro = false;           ///< power restored
  std::int32_t _StateDoor = 0;     ///< 0 closed, 1 opening or open
  engine::Ref<engine::GameObject> _Sound;  ///< the rumble, off until the swing
  engine::Ref<engine::GameObject> _door1;
  engine::Ref<engine::GameObject> _door2;

  static constexpr float kSwingSeconds = 10;

  void _Action() override;
  engine::Routine swing(engine::Ref<engine::GameObject> leaf, float toHeading, bool soundOff);
  static void registerType(engine::ClassBuilder<ShDoorBunker0>& c);

 protected:
  void onStart() override;
};

/// A reader of the yard's sliding gate: with the yellow card in hand the
/// gate slides open over 3 s; the linked reader on the other side counts it
/// open too.
class ShDoorProvoloka : public interactableObject {
  HL_COMPONENT(ShDoorProvoloka, interactableObject)
 public:
  engine::Ref<engine::GameObject> _Door;              ///< the leaf that slides
  engine::Ref<ShDoorProvoloka> _ShDoorProvoloka;      ///< the linked reader
  float _distanceX = 0, _distanceY = 0, _distanceZ = 0;  ///< the slide
  std::int32_t _StateDoor = 0;                        ///< 1 once opened
  engine::Ref<engine::GameObject> _Audio;             ///< the sliding sound, off at rest

  static constexpr float kSlideSeconds = 3;

  void _Action() override;
  void StartMoving(float duration);
  static void registerType(engine::ClassBuilder<ShDoorProvoloka>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine slide(float duration);
};

/// The foot of the bunker stair: the player walking in wins (achievement 3).
class ShTriggerWinBunker0 : public engine::Behaviour {
  HL_COMPONENT(ShTriggerWinBunker0, engine::Behaviour)
 public:
  std::int32_t _State = 0;                ///< 1 once fired
  std::shared_ptr<Achivments> _Achiv3;    ///< found on the first frame

  static constexpr const char* kWinScene = "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/3/PromoWinBunker0";
  static void registerType(engine::ClassBuilder<ShTriggerWinBunker0>& c);

 protected:
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
};

/// The police car at the main gate: a use wins (achievement 3; a repeat
/// gives no level).
class CarPolice0 : public Objects {
  HL_COMPONENT(CarPolice0, Objects)
 public:
  static constexpr const char* kWinScene = "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/3/PromoWin3Police";
  void _Action() override;
  static void registerType(engine::ClassBuilder<CarPolice0>&) {}

 private:
  engine::Routine use();
};

/// The old telephone in the radio room: the first use with no window open
/// calls the police.
class SnOldPhone : public interactableObject {
  HL_COMPONENT(SnOldPhone, interactableObject)
 public:
  std::int32_t _State = 0;  ///< 1 once used
  static constexpr const char* kArrival = "_HollowLanterns/Scenes/GameHorror/Promo/PromoPolice0/PromoPolice0";
  void _Action() override;
  static void registerType(engine::ClassBuilder<SnOldPhone>& c);

 private:
  engine::Routine call();
  bool calling_ = false;
};

/// The police arrival: 5 s through its own camera with the controls hidden.
class PromoPolice0script : public engine::Behaviour {
  HL_COMPONENT(PromoPolice0script, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Camera;  ///< the scene's own camera
  static void registerType(engine::ClassBuilder<PromoPolice0script>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine _StartEnd();
};

/// The wolf's kill: the kill scene's first steps and blood; 1.8 s in its
/// camera falls backward; 4 s in the life-lost screen (or the game over).
class WolfKill0 : public engine::Behaviour {
  HL_COMPONENT(WolfKill0, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Camera;  ///< the cutscene's camera
  static void registerType(engine::ClassBuilder<WolfKill0>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine _SetCamera();
  engine::Routine _showEnd();
};

/// The drive-off: "Win" 9 s after it appeared.
class _ScNeWin3 : public WinScene {
  HL_COMPONENT(_ScNeWin3, WinScene)
 public:
  static void registerType(engine::ClassBuilder<_ScNeWin3>&) {}

 protected:
  void onStart() override;

 private:
  engine::Routine _ShowEnd();
};

/// The descent: "Win" 13 s after it appeared.
class _ScNeWin666 : public WinScene {
  HL_COMPONENT(_ScNeWin666, WinScene)
 public:
  static void registerType(engine::ClassBuilder<_ScNeWin666>&) {}

 protected:
  void onStart() override;

 private:
  engine::Routine _LoadScene(std::string _name);
};

}  // namespace game
