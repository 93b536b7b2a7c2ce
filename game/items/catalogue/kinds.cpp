/*
 * Implements what using an item from the backpack does, one action per kind. Consumables change a
 * shared Vostrel level or the speed boost and end in consumeOne; things taken in hand set up the
 * held tool or weapon, add a panel where they need one and return the unchanged backpack count.
 * The small helpers look the player up on every call, so nothing here holds on to a player between
 * uses.
 */
#include "game/items/catalogue/kinds.h"

#include <algorithm>

#include "game/core/event_manager.h"
#include "game/core/held_items.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/weapon_type_text.h"
#include "game/player/fps_controller.h"
#include "game/player/player_upgrades.h"

namespace game {

namespace {

constexpr int kTextInUse = 22;          // "Item already in use"
constexpr int kTextSpeed = 49;          // "Increases speed"
constexpr int kTextHunger = 72;         // "Satisfies hunger"
constexpr int kTextThirst = 73;         // "Satisfies thirst"
constexpr int kTextMedkit = 97;         // "Medkit"
constexpr int kTextBinoculars = 104;    // "Binoculars"
constexpr std::int32_t kFull = 100;     // food, water and health are full at 100
constexpr float kAmmoBoostSpeed = 2.f;  // m/s
constexpr float kAmmoBoostTime = 10.f;  // s

// Null while there is no player or it has no upgrades, so callers must test the result.
PlayerUpgrades* playerStatistics() {
  FPSController* player = Vostrel::_FPSController.get();
  return player ? player->_PlayerUpgrades.get() : nullptr;
}

valueTool* heldTool() {
  FPSController* player = Vostrel::_FPSController.get();
  return player ? player->_valueTool.get() : nullptr;
}

void boost(float speed, float seconds) {
  if (PlayerUpgrades* stats = playerStatistics()) stats->_SetSpeedBoost(speed, seconds);
}

// Instantiates a tool's panel and makes it the held tool's panel.
void createToolPanel(const std::string& path) {
  if (!PrefabS::instance) return;
  auto t = PrefabS::instance->_Load(path);
  engine::World* world = engine::World::current();
  if (!t || !world) return;
  engine::GameObject* panel = world->instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  // The panel is found among the new object's children and tied to the tool held at this moment,
  // so the tool has to be in hand before this runs.
  if (valueTool* tool = heldTool()) tool->_toolCanvas = engine::Ref<toolCanvas>(panel->getComponentInChildren<toolCanvas>());
}

}  // namespace

std::int32_t FoodItem::_ActionInBackpack() {
  // Capped before the event goes out, so listeners read the final level: 95 plus 8 gives 100.
  Vostrel::_Food = std::min(Vostrel::_Food + food, kFull);
  EventManager::TriggerEvent("changeFood");
  if (boostTime > 0) boost(boostSpeed, boostTime);
  playSound("Sounds/Standart/Eating", engine::Vec3(0));
  return consumeOne();
}

std::string FoodItem::_GetInfoAboutItem() { return boostTime > 0 ? uiText(kTextSpeed) + uiText(kTextHunger) : uiText(kTextHunger); }

std::int32_t DrinkItem::_ActionInBackpack() {
  Vostrel::_Water = std::min(Vostrel::_Water + water, kFull);
  EventManager::TriggerEvent("changeWater");
  // Unlike ammunition, a drink does not check for a running boost and is consumed either way.
  boost(boostSpeed, boostTime);
  playSound("Sounds/Standart/Driking", engine::Vec3(0));
  return consumeOne();
}

std::string DrinkItem::_GetInfoAboutItem() { return uiText(kTextSpeed) + uiText(kTextThirst); }

std::int32_t MedkitItem::_ActionInBackpack() {
  // The 40 points stop at full health: 75 becomes 100, not 115. A unit is used up even when health
  // is already full.
  Vostrel::_LifesFull = std::min(Vostrel::_LifesFull + kHeal, kFull);
  EventManager::TriggerEvent("changeLifes");
  FPSController* player = Vostrel::_FPSController.get();
  playSound("Sounds/Standart/click", player ? player->transform().position() : engine::Vec3(0));
  return consumeOne();
}

std::string MedkitItem::_GetInfoAboutItem() { return uiText(kTextMedkit); }

std::int32_t FirearmItem::_ActionInBackpack() {
  _SetWeapon();
  _createShootCanvas();
  return _GetCountInBackPack();
}

std::int32_t SniperItem::_ActionInBackpack() {
  // The firearm steps come first, and their count is kept as the result because the zoom panel
  // changes nothing in the backpack.
  const std::int32_t count = FirearmItem::_ActionInBackpack();
  _createShootCanvasSnipers();
  return count;
}

std::int32_t AmmoItem::_ActionInBackpack() {
  PlayerUpgrades* stats = playerStatistics();
  // A boost still running refuses the box: the player gets the "in use" message and the count
  // comes back without a unit being spent.
  if (!stats || stats->_SpeedBoost <= 0) {
    boost(kAmmoBoostSpeed, kAmmoBoostTime);
    return consumeOne();
  }
  Vostrel::_Message(uiText(kTextInUse), 2.f, "");
  return _GetCountInBackPack();
}

std::string AmmoItem::_GetInfoAboutItem() { return weaponTypeText(weaponType); }

std::int32_t ToolItem::_ActionInBackpack() {
  _SetTool(0);
  return _GetCountInBackPack();
}

std::int32_t MeleeItem::_ActionInBackpack() {
  // Runs before createToolPanel, which attaches its panel to whatever tool is held by then.
  _SetTool(damage);
  createToolPanel("UI/toolWeaponCanvas");
  return _GetCountInBackPack();
}

std::int32_t BinocularsItem::_ActionInBackpack() {
  _SetToolViewFirst();
  valueTool* tool = heldTool();
  // Reuses the panel the held tool already has, so repeated use does not stack panels.
  if (!tool || !tool->_toolCanvas) createToolPanel("UI/BinokolCanvas");
  return _GetCountInBackPack();
}

std::string BinocularsItem::_GetInfoAboutItem() { return uiText(kTextBinoculars); }

}  // namespace game
