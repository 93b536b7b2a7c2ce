/*
 * Builds a JSON snapshot of the game's static state. buildStateDump copies plain values straight
 * from the statics and passes handles and record lists through three small helpers. Objects become
 * their scene path, components a path plus class name, and records whatever their own JSON
 * conversion yields. A handle that leads nowhere becomes null instead of dropping out, so the keys
 * stay the same in whatever state the game is. The world is needed only to look up live
 * components.
 */
#include "game/core/state_dump.h"

#include "engine/scene/scene.h"
#include "game/core/load_game.h"
#include "game/core/shared_statics.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

namespace game {
namespace {

using nlohmann::json;

json objectJson(const engine::GameObject* o) { return o ? json{{"object", o->path()}} : json(nullptr); }

// The controller and the bots are classes of subsystems above this one, so
// their handles are matched by owner against the scene's live components.
template <class T>
json componentJson(const engine::Ref<T>& ref, const engine::World& world) {
  // Ownership is compared through the weak pointer, so this never needs the full definition of T,
  // which vostrel.h only forward-declares for FPSController and Bots.
  const std::weak_ptr<T>& target = ref.weak();
  if (target.expired()) return nullptr;
  for (const auto& object : world.objects()) {
    for (const auto& c : object->components()) {
      // Two handles share an owner when neither orders before the other; if either test is true
      // they belong to different objects and the scan goes on.
      if (target.owner_before(c) || c.owner_before(target)) continue;
      // A destroyed component can still be held by its object's list, so a match alone does not
      // prove it is alive.
      if (c->isDestroyed()) return nullptr;
      return json{{"object", object->path()}, {"class", c->type()->name}};
    }
  }
  return nullptr;
}

template <class T>
json recordsJson(const std::vector<std::shared_ptr<T>>& list) {
  json out = json::array();
  // A null record keeps its place as null, so an index in the array equals the index in the list.
  for (const auto& r : list) out.push_back(r ? json(*r) : json(nullptr));
  return out;
}

}  // namespace

// The json object sorts its keys, so the order of these assignments does not show in the result.
json buildStateDump(engine::World& world) {
  json s = json::object();
  s["initialization"] = Vostrel::initialization;
  s["_Canvas"] = objectJson(Vostrel::_Canvas.get());
  s["_GameMode"] = Vostrel::_GameMode;
  s["_GamePause"] = Vostrel::_GamePause;
  s["_AutoShoot"] = Vostrel::_AutoShoot;
  s["_FPSController"] = componentJson(Vostrel::_FPSController, world);
  s["_Achivments"] = recordsJson(Vostrel::_Achivments);
  s["_BackPack"] = recordsJson(Vostrel::_BackPack);
  s["_Pets"] = recordsJson(Vostrel::_Pets);
  s["_SkinDictionary"] = recordsJson(Vostrel::_SkinDictionary);
  s["_HatDictionary"] = recordsJson(Vostrel::_HatDictionary);
  json bots = json::array();
  // Dead bots are kept as null: three handles with the second one destroyed give path, null, path.
  for (const auto& b : Vostrel::_BotsOnScene) bots.push_back(componentJson(b, world));
  s["_BotsOnScene"] = std::move(bots);
  s["_weaponsUpgrade"] = recordsJson(Vostrel::_weaponsUpgrade);
  json windows = json::array();
  for (const auto& w : Vostrel::_openedWindows) windows.push_back(objectJson(w.get()));
  s["_openedWindows"] = std::move(windows);
  s["_LevelPlayer"] = Vostrel::_LevelPlayer;
  s["_NamePlayer"] = Vostrel::_NamePlayer;
  s["_Volume"] = Vostrel::_Volume;
  s["_changeLevelUp"] = Vostrel::_changeLevelUp;
  s["_Money"] = Vostrel::_Money;
  s["_Lifes"] = Vostrel::_Lifes;
  s["_LifesFull"] = Vostrel::_LifesFull;
  s["_Food"] = Vostrel::_Food;
  s["_Water"] = Vostrel::_Water;
  s["_StatePlayer"] = Vostrel::_StatePlayer;
  s["_Setup_FPS_show"] = Vostrel::_Setup_FPS_show;
  s["_Setup_Sensitivity"] = Vostrel::_Setup_Sensitivity;
  s["_Language"] = Vostrel::_Language;
  s["_ChangingScene"] = Vostrel::_ChangingScene;
  s["_ClickUiTime"] = Vostrel::_ClickUiTime;
  s["_Device"] = Vostrel::_Device;

  // A braced list in which each element is a pair starting with a string becomes a JSON object,
  // not an array of arrays.
  s["MySkin"] = {{"_PrefabPlayer", MySkinStatics::_PrefabPlayer},
                 {"_PrefabPlayerHat", MySkinStatics::_PrefabPlayerHat}};
  s["LoadGame"] = {{"_TimeGame", LoadGame::_TimeGame}, {"_StartMoney", LoadGame::_StartMoney}};
  s["Translate"] = {{"_Language", Translate::_Language}, {"initialization", Translate::initialization}};
  s["VostrelTranslateConts"] = {{"_Language", VostrelTranslateConts::_Language},
                                {"initialization", VostrelTranslateConts::initialization}};
  // Whole tables go out as string arrays in which the index is the slot number; a table not yet
  // filled gives an empty array.
  s["story"] = Translate::_Translate;
  s["ui"] = VostrelTranslateConts::_Translate;
  return s;
}

}  // namespace game
