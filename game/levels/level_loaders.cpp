/*
 * Takes a location scene from its loading screen to a running level, and passes on the start of
 * the hunt. The base loader runs one timed routine for its subclasses too; they replace only
 * levelFor(), so the waits, the clean-up and the order of spawning are shared. The hunt itself is
 * one event, "StartEnemyGame": a trigger volume raises it, and the listeners react to it in
 * started().
 */
#include "game/levels/level_loaders.h"

#include "game/bots/sn_maniac.h"
#include "game/core/event_manager.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"
#include "game/bots/zones.h"
#include "game/items/backpack/back_pack.h"
#include "game/levels/level_common.h"
#include "game/ui/dialogs.h"

namespace game {

// Another name for the bots' list and no copy, so the clear() in onStart() empties what the bots
// read.
std::vector<std::string>& ShLoadGame::ListManiacs = ManiacList::ListManiacs;

namespace {
constexpr float kLoadingSeconds = 0.5f;
constexpr float kLevelDelay = 0.1f;
}  // namespace

// ---- ShLoadGame ------------------------------------------------------------------

void ShLoadGame::registerType(engine::ClassBuilder<ShLoadGame>& c) { c.field("_Loading", &ShLoadGame::_Loading); }

const std::vector<std::string>& ShLoadGame::questItems() {
  static const std::vector<std::string> items = {
      "key_car0",        "fuelCanister", "wheel",        "key_blue",      "key_green",
      "ammo_shotguns",   "sawed_gun",    "card_yellow",  "conductive_wire", "electrical_tape",
      "glock_17",        "ammo_pistols", "card_red"};
  return items;
}

void ShLoadGame::_ClearItems() {
  for (const std::string& item : questItems()) BackPack::_DeleteItem(item, 0, true);
}

// The list is emptied before the routine starts, so a maniac that load() brings in 0.6 s later
// (0.5 + 0.1) meets a list without names from an earlier run.
void ShLoadGame::onStart() {
  _Loading = Vostrel::_CreateLoading();
  ListManiacs.clear();
  startRoutine(load());
}

engine::Routine ShLoadGame::load() {
  co_await engine::WaitSeconds{kLoadingSeconds};
  if (engine::GameObject* loading = _Loading.get()) removeObject(*loading);
  playBlackWhite(world());
  // Has to come before the level exists: shells left in the backpack would make ScNeLevel02
  // believe that the player has already had some.
  _ClearItems();
  co_await engine::WaitSeconds{kLevelDelay};
  const LevelChoice choice = levelFor(SelectCharacterCStatics::_SelectIdCharacter);
  // An id without a level ends here, with the loading screen gone and the quest items already
  // cleared.
  if (choice.level.empty()) co_return;
  spawnTemplate(world(), choice.level, engine::Vec3(0));
  // Comes after the level, because a marker that is part of the level template can only be found
  // once that is instantiated.
  if (!choice.maniac.empty()) spawnAtMarker(world(), choice.maniac, "ScNeSpawnEnemy0");
}

// Character 1 gets the Achiv2 level without a maniac; character 2 gets an empty choice, at which
// load() stops.
LevelChoice ShLoadGame::levelFor(int character) const {
  if (character == 0) return {"_HollowLanterns/Levels/0/Achiv0/Game0", ""};
  if (character == 1) return {"_HollowLanterns/Levels/0/Achiv2/Game0", ""};
  return {};
}

LevelChoice ShLoadGame1::levelFor(int) const { return {"_HollowLanterns/Levels/1/Achiv3/Game0", ""}; }

LevelChoice ShLoadGame2::levelFor(int character) const {
  if (character == 0) return {"_HollowLanterns/Levels/2/Achiv1/Game0", "_HollowLanterns/Bots/Maniac0"};
  if (character == 1) return {"_HollowLanterns/Levels/2/Achiv4/Game0", "_HollowLanterns/Bots/Maniac1"};
  return {};
}

LevelChoice ShLoadGame3::levelFor(int) const { return {"_HollowLanterns/Levels/2/Game0", "_HollowLanterns/Bots/Maniac0"}; }

// ---- ScNeMain ----------------------------------------------------------------------

void ScNeMain::registerType(engine::ClassBuilder<ScNeMain>& c) { c.method("_Load", &ScNeMain::_Load); }

engine::Routine ScNeMain::_LoadScene(std::string _name) { return loadSceneAfter(world(), std::move(_name), 0.1f); }

void ScNeMain::_Load(std::string _name) { startRoutine(_LoadScene(std::move(_name))); }

// ---- the listeners of the hunt -----------------------------------------------------

void HuntListener::onStart() {
  // The lambda calls the virtual started(), so a subclass overrides that alone and keeps this
  // registration.
  EventManager::StartListening("StartEnemyGame", EventManager::listen(this, [this](const EventPayload&) { started(); }));
}

void DestroyAfterStartGame::started() { removeObject(gameObject()); }

void ShStopDialogAfterStart::registerType(engine::ClassBuilder<ShStopDialogAfterStart>& c) {
  c.field("_AnyDialog", &ShStopDialogAfterStart::_AnyDialog);
}

void ShStopDialogAfterStart::started() {
  if (ui::AnyDialog* dialog = _AnyDialog.get()) dialog->_StopDialogs();
  removeObject(gameObject());
}

// ---- TriggerEnemyEnter ---------------------------------------------------------------

void TriggerEnemyEnter::registerType(engine::ClassBuilder<TriggerEnemyEnter>& c) {
  c.field("_StateStart", &TriggerEnemyEnter::_StateStart);
}

void TriggerEnemyEnter::onTriggerEnter(engine::Collider& other) {
  if (_StateStart || !other.gameObject().compareTag("BotEnemy")) return;
  // Set before the event goes out, so a second hunter entering this volume does not raise it
  // again. The flag belongs to this volume; another volume has its own.
  _StateStart = true;
  EventManager::TriggerEvent("StartEnemyGame");
}

}  // namespace game
