#include "game/bots/bot_walk_point_collect.h"

#include "game/core/event_manager.h"
#include "game/items/objects.h"

namespace game {

void BotWalkPointCollectV2::registerType(engine::ClassBuilder<BotWalkPointCollectV2>& c) {
  c.field("_searchObjectsName", &BotWalkPointCollectV2::_searchObjectsName)
      .field("_GoToObject", &BotWalkPointCollectV2::_GoToObject)
      .field("_FinalPoint", &BotWalkPointCollectV2::_FinalPoint)
      .field("_ObjectInHand", &BotWalkPointCollectV2::_ObjectInHand);
}

void BotWalkPointCollectV2::onStart() {
  NavBot::onStart();
  _FinalPoint = engine::Ref<engine::GameObject>(world().find("FinalPoint"));
  if (!_FinalPoint) logOnce("final", "no object named FinalPoint: nothing is delivered");
  _State = -1;
  startRoutine(_GetAllObjects());
}

engine::Routine BotWalkPointCollectV2::_GetAllObjects() {
  co_await engine::WaitSeconds{1};
  _searchObjects.clear();
  for (Objects* o : world().findObjectsOfType<Objects>())
    for (const std::string& name : _searchObjectsName)
      if (o->_Name == name) _searchObjects.emplace_back(o);
  _State = _searchObjects.empty() ? 4 : 0;
}

void BotWalkPointCollectV2::searchAgain() {
  SetAnimate("idle");
  _State = -1;
  startRoutine(_GetAllObjects());
}

void BotWalkPointCollectV2::onUpdate() {
  switch (_State) {
    case 0: {
      if (_ObjectInHand) {
        _State = 3;
        break;
      }
      if (_searchObjects.empty()) {
        _State = 4;
        break;
      }
      const int pick = world().random().range(0, int(_searchObjects.size()));
      Objects* item = _searchObjects[size_t(pick)].get();
      if (item && _CheckPath(item->transform().position())) {
        _GoToObject = engine::Ref<engine::GameObject>(&item->gameObject());
        goTo(item->transform().position());
        _State = 1;
      } else {
        searchAgain();
      }
      break;
    }
    case 1: {
      SetAnimate("walk");
      engine::GameObject* item = _GoToObject.get();
      if (!item) {
        _State = 2;
        break;
      }
      goTo(item->transform().position());
      if (distanceTo(item->transform().position()) < 2.f) {
        item->setActive(false);
        item->destroy();
        _ObjectInHand = true;
        _State = 3;
      }
      break;
    }
    case 2:
      searchAgain();
      break;
    case 3: {
      SetAnimate("walk");
      engine::GameObject* drop = _FinalPoint.get();
      if (!drop) break;
      goTo(drop->transform().position());
      if (distanceTo(drop->transform().position()) < 2.f) {
        _State = 2;
        EventManager::TriggerEvent("FinalPointAction");
        _ObjectInHand = false;
      }
      break;
    }
    case 4:
      SetAnimate("idle");
      break;
    default:
      break;
  }
}

}  // namespace game
