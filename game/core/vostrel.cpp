/*
 * Holds the global game state and brings a scene's services up. startUp works in two stages, each
 * behind its own flag: initializationLocal guards the services attached to one object, and the
 * static initialization guards the lists and the save, which are set up once and then carry over
 * between scenes. Modules above the core enter through the factory table startUpServices_, which
 * must be filled before startUp runs. The popup functions pass their arguments on to whichever
 * UiService is installed at the time of the call.
 */
#include "game/core/vostrel.h"

#include <utility>

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/setup_achivments.h"
#include "game/core/start_values.h"
#include "game/core/translate.h"
#include "game/core/ui_service.h"
#include "game/core/vostrel_translate_conts.h"

namespace game {

bool Vostrel::initialization = startValue(Vostrel::initialization, false);
engine::Ref<engine::GameObject> Vostrel::_Canvas = startValue(Vostrel::_Canvas);
std::string Vostrel::_GameMode = startValue(Vostrel::_GameMode, "norm");
bool Vostrel::_GamePause = startValue(Vostrel::_GamePause, false);
bool Vostrel::_AutoShoot = startValue(Vostrel::_AutoShoot, false);
engine::Ref<FPSController> Vostrel::_FPSController = startValue(Vostrel::_FPSController);
std::vector<std::shared_ptr<Achivments>> Vostrel::_Achivments = startValue(Vostrel::_Achivments);
std::vector<std::shared_ptr<BackPacks>> Vostrel::_BackPack = startValue(Vostrel::_BackPack);
std::vector<std::shared_ptr<PetClass>> Vostrel::_Pets = startValue(Vostrel::_Pets);
std::vector<std::shared_ptr<SkinClasses>> Vostrel::_SkinDictionary = startValue(Vostrel::_SkinDictionary);
std::vector<std::shared_ptr<HatClasses>> Vostrel::_HatDictionary = startValue(Vostrel::_HatDictionary);
std::vector<engine::Ref<Bots>> Vostrel::_BotsOnScene = startValue(Vostrel::_BotsOnScene);
std::vector<std::shared_ptr<weaponUpgrade>> Vostrel::_weaponsUpgrade = startValue(Vostrel::_weaponsUpgrade);
std::vector<engine::Ref<engine::GameObject>> Vostrel::_openedWindows = startValue(Vostrel::_openedWindows);
std::int32_t Vostrel::_LevelPlayer = startValue(Vostrel::_LevelPlayer, 0);
std::string Vostrel::_NamePlayer = startValue(Vostrel::_NamePlayer);
float Vostrel::_Volume = startValue(Vostrel::_Volume, 1.0f);
bool Vostrel::_changeLevelUp = startValue(Vostrel::_changeLevelUp, true);
std::int32_t Vostrel::_Money = startValue(Vostrel::_Money, 0);
std::int32_t Vostrel::_Lifes = startValue(Vostrel::_Lifes, 0);
std::int32_t Vostrel::_LifesFull = startValue(Vostrel::_LifesFull, 0);
std::int32_t Vostrel::_Food = startValue(Vostrel::_Food, 100);
std::int32_t Vostrel::_Water = startValue(Vostrel::_Water, 100);
std::string Vostrel::_StatePlayer = startValue(Vostrel::_StatePlayer, "normal");
std::int32_t Vostrel::_Setup_FPS_show = startValue(Vostrel::_Setup_FPS_show, 0);
float Vostrel::_Setup_Sensitivity = startValue(Vostrel::_Setup_Sensitivity, 1.0f);
std::string Vostrel::_Language = startValue(Vostrel::_Language);
bool Vostrel::_ChangingScene = startValue(Vostrel::_ChangingScene, false);
float Vostrel::_ClickUiTime = startValue(Vostrel::_ClickUiTime, 0);
std::string Vostrel::_Device = startValue(Vostrel::_Device, "mobile");

// A null entry marks a slot that no module has provided; startUp reports it and goes on.
std::array<Vostrel::ServiceFactory, std::size_t(Vostrel::StartUpService::Count)> Vostrel::startUpServices_{};

namespace {

// A build without the module of a service still boots, and says so once.
void reportMissingService(const engine::GameObject& object, Vostrel::StartUpService slot) {
  // Indexed by StartUpService, so the names must stand in the order of the enum.
  static constexpr const char* kNames[] = {"SetupTrader", "DetectModelsSteps"};
  static std::array<bool, std::size(kNames)> reported{};
  // Adding a service to the enum without a name here stops the build instead of reading past the
  // array.
  static_assert(std::size(kNames) == std::size_t(Vostrel::StartUpService::Count));
  // exchange returns the old value while setting the flag, so the first call for a slot gets false
  // and logs, and later ones leave here.
  if (std::exchange(reported[std::size_t(slot)], true)) return;
  engine::log::warn(object.path(),
                    std::string("start-up: no ") + kNames[std::size_t(slot)] + " in this build; skipped");
}

}  // namespace

// May be called more than once on the same object, by the scene boot and again from onStart; the
// second call changes nothing but _ChangingScene.
void Vostrel::startUp() {
  // Stands before the guard so that each call ends the scene change, even on an object that is
  // already set up.
  _ChangingScene = false;
  if (initializationLocal) return;
  // Raised before the services are attached, so a call that comes back here during their
  // initialisation returns at once.
  initializationLocal = true;

  engine::GameObject& self = gameObject();
  self.addComponent<EventManager>()->_Initialization();
  self.addComponent<Translate>()->_Initialization();
  self.addComponent<VostrelTranslateConts>()->_Initialization();
  self.addComponent<PrefabS>()->_Initialization();
  // Runs in enum order, SetupTrader and then DetectModelsSteps, whatever order the modules
  // registered in. A factory must return a service, since the result is used unchecked.
  for (std::size_t i = 0; i < startUpServices_.size(); ++i) {
    if (ServiceFactory attach = startUpServices_[i]) attach(self)->_Initialization();
    else reportMissingService(self, StartUpService(i));
  }

  // Sits ahead of the process-wide guard, so the start-up of each new object reaches it.
  SetupAchivments::Initializate();
  // In a second scene start-up ends here: money, backpack and the other statics keep the values
  // they had in the first.
  if (initialization) return;

  // _Achivments is not among the lists cleared here, because the load below merges saved progress
  // into it.
  _BackPack.clear();
  _SkinDictionary.clear();
  _HatDictionary.clear();
  _Pets.clear();
  _BotsOnScene.clear();
  _weaponsUpgrade.clear();
  // The save needs the interface table (the default player name) and the
  // achievements (progress merges into them), both ready above.
  LoadSaveClass::_LoadData();
  // Set last, so if the load throws, the flag stays false and the next object's start-up loads
  // again.
  initialization = true;
}

// Returns null when no interface is installed, so callers must check the result before using the
// popup.
engine::GameObject* Vostrel::_Message(const std::string& _textTmp, float _timeTmp, const std::string& _path) {
  return uiService().message(_textTmp, _timeTmp, _path);
}

engine::GameObject* Vostrel::_MessageGiftReward(const std::string& _textTmp, const std::string& _path) {
  return uiService().messageGiftReward(_textTmp, _path);
}

void Vostrel::_MessageDialogLeft(const std::string& _textTmp, float _timeTmp) {
  uiService().messageDialogLeft(_textTmp, _timeTmp);
}

void Vostrel::_MessageDialogRight(const std::string& _textTmp, float _timeTmp) {
  uiService().messageDialogRight(_textTmp, _timeTmp);
}

// The service is looked up on each call and not kept, so one installed later takes effect at once.
engine::GameObject* Vostrel::_CreateLoading() { return uiService().createLoading(); }

void Vostrel::registerType(engine::ClassBuilder<Vostrel>& c) {
  c.field("initializationLocal", &Vostrel::initializationLocal);
}

}  // namespace game
