/*
 * Makes the bot classes known to the engine, adds the "bots" section to the dump, and clears what
 * the module keeps in statics. Registration starts with the bot base and lists shared parents
 * ahead of the classes derived from them.
 */
#include "game/bots/register.h"

#include "engine/scene/scene.h"
#include "game/bots/base/register.h"
#include "game/bots/bot_away_from_enemy.h"
#include "game/bots/bot_helper.h"
#include "game/bots/bot_voice.h"
#include "game/bots/bot_walk_point_collect.h"
#include "game/bots/bots_dump.h"
#include "game/bots/bots_name.h"
#include "game/bots/bots_point.h"
#include "game/bots/canvas_enemy_lifes.h"
#include "game/bots/markers.h"
#include "game/bots/peace_bots.h"
#include "game/bots/sn_maniac.h"
#include "game/bots/solder_bot.h"
#include "game/bots/walkers.h"
#include "game/bots/wolf.h"
#include "game/bots/zones.h"

namespace game::bots {

void registerTypes() {
  // Comes first because NavBot and the classes built on it derive from the base bot.
  registerBaseTypes();
  engine::registerClass<BotHelper>();
  engine::registerClass<NavBot>();
  engine::registerClass<BotsName>();
  engine::registerClass<BotsPoint>();
  engine::registerClass<CanvasEnemyLifes>();
  engine::registerClass<ChangeMaterial>();
  engine::registerClass<BotVoice>();
  engine::registerClass<ScNeSpawnEnemy0>();
  engine::registerClass<ScNeSpawnEnemy1>();
  engine::registerClass<ScNeSpawnWolf>();
  engine::registerClass<ManiacHunter>();
  engine::registerClass<SnManiac0>();
  engine::registerClass<SnManiac1>();
  engine::registerClass<Wolf0>();
  engine::registerClass<SolderBot>();
  engine::registerClass<ManagerBotsShooting>();
  engine::registerClass<BotAwayFromEnemyV2>();
  engine::registerClass<BotWalkPointCollectV2>();
  engine::registerClass<PeaceBot>();
  engine::registerClass<PeaceBot0>();
  // PeaceBot1, 3, 4 and 5 have empty registerType bodies; their points, timer and last index are
  // declared by this class. Keep it ahead of them.
  engine::registerClass<PeaceBotPoints>();
  engine::registerClass<PeaceBot1>();
  engine::registerClass<PeaceBot2>();
  engine::registerClass<PeaceBot3>();
  engine::registerClass<PeaceBot4>();
  engine::registerClass<PeaceBot5>();
  engine::registerClass<BotAnyWalk>();
  engine::registerClass<BotGoTo>();
  engine::registerClass<BotGoToLifes>();
  engine::registerClass<MoveToTarget>();
  engine::registerClass<BotAnyDialog>();
  engine::registerClass<DeadZone>();
  engine::registerClass<CallEnemyZone>();
  engine::registerClass<HuntSwitch>();
  engine::addDumpSection("bots", botsDump);
}

void resetProcessState() {
  BotHelper::instance.reset();
  CanvasEnemyLifes::instance.reset();
  // Hunters add their name at start and take it off when they die, so the names of those still
  // alive would otherwise carry over into the next run.
  ManiacList::ListManiacs.clear();
  ManagerBotsShooting::instance.reset();
}

}  // namespace game::bots
