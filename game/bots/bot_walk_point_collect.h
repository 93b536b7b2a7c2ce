#pragma once
// A bot that collects the items of the given names lying in the level and
// carries each to the object named "FinalPoint", raising "FinalPointAction"
// at every delivery.
//
// States: -1 searching, 0 choosing, 1 walking to an item, 2 search again,
// 3 carrying to the drop point, 4 nothing to collect.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/bots/nav_bot.h"

namespace game {

class Objects;

class BotWalkPointCollectV2 : public NavBot {
  HL_COMPONENT(BotWalkPointCollectV2, NavBot)
 public:
  std::vector<std::string> _searchObjectsName;
  std::vector<engine::Ref<Objects>> _searchObjects;
  engine::Ref<engine::GameObject> _GoToObject;
  engine::Ref<engine::GameObject> _FinalPoint;
  bool _ObjectInHand = false;

  engine::Routine _GetAllObjects();
  static void registerType(engine::ClassBuilder<BotWalkPointCollectV2>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void searchAgain();
};

}  // namespace game
