#include "game/bots/bots_dump.h"

#include "game/bots/bot_away_from_enemy.h"
#include "game/bots/bots_name.h"
#include "game/bots/sn_maniac.h"
#include "game/core/vostrel.h"

namespace game {

nlohmann::json botsDump(engine::World&) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : Vostrel::_BotsOnScene) {
    Bots* b = r.get();
    if (!b) continue;
    const engine::Vec3 p = b->transform().position();
    engine::GameObject* target = nullptr;
    if (auto* hunter = dynamic_cast<ManiacHunter*>(b)) target = hunter->_TargetPeople.get();
    if (auto* flee = dynamic_cast<BotAwayFromEnemyV2*>(b)) target = flee->currentEnemy.get();
    const BotsName* tag = b->_BotsName.get();
    out.push_back({{"class", b->type()->name},
                   {"name", b->gameObject().name()},
                   {"label", tag ? tag->_GetName() : std::string()},
                   {"position", {p.x, p.y, p.z}},
                   {"state", b->_State},
                   {"stateBot", b->_StateBot},
                   {"lives", b->GetLifes()},
                   {"animation", b->AnimT2},
                   {"target", target ? nlohmann::json(target->name()) : nlohmann::json(nullptr)}});
  }
  return out;
}

}  // namespace game
