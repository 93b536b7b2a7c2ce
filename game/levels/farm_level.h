#pragma once
// The neighbour's farm: the two openings (a bubble over the player), the
// level scripts of Olivia's and Liam's sets and of the free farm, the
// minivan that ran out of gas, and the volumes where Emma and Ava make
// their remarks until the hunt starts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/bots/walkers.h"
#include "game/core/records.h"
#include "game/items/interactable_object.h"
#include "game/levels/towers_level.h"

namespace game {

/// Olivia at the farm (8 s): the bubble says story line 34 for 7 s.
class StartGameHorror2 : public BubbleIntro {
  HL_COMPONENT(StartGameHorror2, BubbleIntro)
 public:
  static void registerType(engine::ClassBuilder<StartGameHorror2>&) {}

 protected:
  float length() const override { return 8; }
  float bubbleSeconds() const override { return 7; }
  int line() const override { return 34; }
};

/// Liam at the farm (8 s): the bubble says story line 44 for 7 s.
class StartGameHorror2Achiv4 : public BubbleIntro {
  HL_COMPONENT(StartGameHorror2Achiv4, BubbleIntro)
 public:
  static void registerType(engine::ClassBuilder<StartGameHorror2Achiv4>&) {}

 protected:
  float length() const override { return 8; }
  float bubbleSeconds() const override { return 7; }
  int line() const override { return 44; }
};

/// Olivia's farm: a fuel can on each of the three kinds of marker, the blue
/// key in one of the house's containers 10-17, the green key in one of the
/// cellar's 18-20. The maniac comes with the loader.
class ScNeLevel2 : public engine::Behaviour {
  HL_COMPONENT(ScNeLevel2, engine::Behaviour)
 public:
  static const std::vector<std::int32_t>& houseContainers();  ///< 10..17
  static void registerType(engine::ClassBuilder<ScNeLevel2>&) {}

 protected:
  void onStart() override;
};

/// Liam's farm: the van and both companions (ids 5, 22, 23) leave, the spawn
/// moves to `_NewSpawn`, the glock goes into the gun safe (21) and the blue
/// key into one of 10-17. Once every enemy is dead, story line 46 reminds
/// the player every 30 s of game time to walk out into the fog.
class ScNeLevel2Achiv4 : public engine::Behaviour {
  HL_COMPONENT(ScNeLevel2Achiv4, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _NewSpawn;
  float StateShowMessage = 0;  ///< game time of the last reminder

  static constexpr float kReminderInterval = 30;
  static constexpr float kReminderSeconds = 8;
  static constexpr int kReminderLine = 46;
  static const std::vector<std::int32_t>& hiddenIds();  ///< 5, 22, 23
  static void registerType(engine::ClassBuilder<ScNeLevel2Achiv4>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

/// The free farm's script: nothing to place, nothing to end.
class ScNeLevel3 : public engine::Behaviour {
  HL_COMPONENT(ScNeLevel3, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<ScNeLevel3>&) {}
};

/// The van that ran out of gas: three uses with a fuel can in hand pour
/// them in ("Need gas n/3"); the use after the third wins.
class CarHippieVanGame2 : public interactableObject {
  HL_COMPONENT(CarHippieVanGame2, interactableObject)
 public:
  std::int32_t _State_CarBenzin = 0;         ///< cans poured in, 0..3
  engine::Ref<engine::GameObject> _message;  ///< the van's message on screen, if any
  std::shared_ptr<Achivments> _Achiv1;       ///< achievement 1, found on the first frame

  static constexpr std::int32_t kCans = 3;
  static constexpr const char* kWinScene = "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/1/PromoWin";

  void _Action() override;
  engine::Routine _UseCar();
  static void registerType(engine::ClassBuilder<CarHippieVanGame2>& c);

 protected:
  void onStart() override;
};

/// A volume where one companion (the bot named by story line `who()`)
/// makes one of two remarks each time she walks in, until the hunt starts.
class CompanionRemarks : public engine::Behaviour {
  HL_COMPONENT(CompanionRemarks, engine::Behaviour)
 public:
  engine::Ref<BotAnyDialog> _BotAnyDialog;  ///< the last remark made
  std::int32_t _State = 0;                        ///< 1 once the hunt has started

  static constexpr float kRemarkSeconds = 5;
  static void registerType(engine::ClassBuilder<CompanionRemarks>& c);

 protected:
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  virtual int who() const { return -1; }
  virtual std::vector<int> lines() const { return {}; }
};

/// Emma (story line 7) on the porch: "Where is the owner!" or "Why isn't the
/// owner greeting us?" (12, 13).
class SNTriggerSay0 : public CompanionRemarks {
  HL_COMPONENT(SNTriggerSay0, CompanionRemarks)
 public:
  static void registerType(engine::ClassBuilder<SNTriggerSay0>&) {}

 protected:
  int who() const override { return 7; }
  std::vector<int> lines() const override { return {12, 13}; }
};

/// Ava (story line 8) at the van's rear: lines 15 or 16.
class SNTriggerSay1 : public CompanionRemarks {
  HL_COMPONENT(SNTriggerSay1, CompanionRemarks)
 public:
  static void registerType(engine::ClassBuilder<SNTriggerSay1>&) {}

 protected:
  int who() const override { return 8; }
  std::vector<int> lines() const override { return {15, 16}; }
};

}  // namespace game
