/*
 * Makes the items module known to the engine. registerTypes() enters the behaviour classes, the
 * "doors" dump section and the trader's start-up service, partly through the catalogue's and the
 * markers' own register functions. resetProcessState() clears what readItem() keeps between calls.
 */
#include "game/items/fruit_sources.h"
#include "game/items/register.h"

#include "engine/scene/scene.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/backpack/back_pack_once.h"
#include "game/items/backpack/item_back_pack.h"
#include "game/items/backpack/object_is_back_pack.h"
#include "game/items/box.h"
#include "game/items/catalogue/items.h"
#include "game/items/coin.h"
#include "game/items/containers/canvas_object_to_open.h"
#include "game/items/containers/object_to_open.h"
#include "game/items/doors/door.h"
#include "game/items/doors/doors_dump.h"
#include "game/items/doors/lock_by_key.h"
#include "game/items/doors/windows_break.h"
#include "game/items/interactable_object.h"
#include "game/items/key_help.h"
#include "game/items/spawn/markers.h"
#include "game/items/spawn/object_find_spawn.h"
#include "game/items/spawn/rigidbody_object_spawn.h"
#include "game/items/trade/setup_trader.h"
#include "game/items/trade/trade_objects.h"
#include "game/items/trade/trader.h"

namespace game::items {

void registerTypes() {
  // Bases stand ahead of the classes built on them: interactableObject before Objects here,
  // FruitSource before its two sources further down. Keep that order when adding a class.
  engine::registerClass<interactableObject>();
  engine::registerClass<Objects>();
  engine::registerClass<KeyHelp>();
  engine::registerClass<coin>();
  engine::registerClass<box>();
  registerCatalogue();
  engine::registerClass<BackPack>();
  engine::registerClass<ItemBackPack>();
  engine::registerClass<BackPackOnce>();
  engine::registerClass<ObjectIsBackPack>();
  // ObjectFindSpawn looks its marker kind up in the registry by name, so these must be registered
  // before a level using it starts.
  registerMarkers();
  engine::registerClass<ObjectFindSpawn>();
  engine::registerClass<RigidbodyObjectSpawn>();
  engine::registerClass<Door>();
  engine::registerClass<LockByKey>();
  engine::registerClass<windowsBreak>();
  engine::registerClass<ObjectToOpen>();
  engine::registerClass<UniversalOpenObject>();
  engine::registerClass<Vendings>();
  engine::registerClass<RubbishBin>();
  engine::registerClass<FileCabinet>();
  engine::registerClass<trashCanTest>();
  engine::registerClass<CanvasObjectToOpen>();
  engine::registerClass<CanvasObjectToOpenItem>();
  engine::addDumpSection("doors", doorsDump);
  engine::registerClass<SetupTrader>();
  engine::registerClass<Trader>();
  engine::registerClass<TraderItem>();
  engine::registerClass<TradeItemTrader>();
  engine::registerClass<EnterTrader>();
  engine::registerClass<TradeObjects>();
  engine::registerClass<text3Dprice>();
  engine::registerClass<FruitSource>();
  engine::registerClass<apple_tree>();
  engine::registerClass<raspberry_bush>();
  // The template argument gives the class and the enum value gives the slot it fills, so the two
  // have to be changed together.
  Vostrel::provideStartUpService<SetupTrader>(Vostrel::StartUpService::SetupTrader);
}

// Afterwards a bad template name is warned about again, and the next readItem() that finds its
// template creates a fresh holder.
void resetProcessState() { forgetItemReads(); }

}  // namespace game::items
