#include "game/core/vostrel.h"

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/setup_achivments.h"
#include "game/core/translate.h"
#include "game/core/vostrel_translate_conts.h"

namespace game {

bool Vostrel::initialization = false;
engine::Ref<engine::GameObject> Vostrel::_Canvas;
std::string Vostrel::_GameMode = "norm";
bool Vostrel::_GamePause = false;
bool Vostrel::_AutoShoot = false;
engine::Ref<FPSController> Vostrel::_FPSController;
std::vector<std::shared_ptr<Achivments>> Vostrel::_Achivments;
std::vector<std::shared_ptr<BackPacks>> Vostrel::_BackPack;
std::vector<std::shared_ptr<PetClass>> Vostrel::_Pets;
std::vector<std::shared_ptr<SkinClasses>> Vostrel::_SkinDictionary;
std::vector<std::shared_ptr<HatClasses>> Vostrel::_HatDictionary;
std::vector<engine::Ref<Bots>> Vostrel::_BotsOnScene;
std::vector<std::shared_ptr<weaponUpgrade>> Vostrel::_weaponsUpgrade;
std::vector<engine::Ref<engine::GameObject>> Vostrel::_openedWindows;
std::int32_t Vostrel::_LevelPlayer = 0;
std::string Vostrel::_NamePlayer;
float Vostrel::_Volume = 1.0f;
bool Vostrel::_changeLevelUp = true;
std::int32_t Vostrel::_Money = 0;
std::int32_t Vostrel::_Lifes = 0;
std::int32_t Vostrel::_LifesFull = 0;
std::int32_t Vostrel::_Food = 100;
std::int32_t Vostrel::_Water = 100;
std::string Vostrel::_StatePlayer = "normal";
std::int32_t Vostrel::_Setup_FPS_show = 0;
float Vostrel::_Setup_Sensitivity = 1.0f;
std::string Vostrel::_Language;
bool Vostrel::_ChangingScene = false;
float Vostrel::_ClickUiTime = 0;
std::string Vostrel::_Device = "mobile";
Vostrel::UiHooks Vostrel::uiHooks;

namespace {

// The trader configuration and the footstep table belong to subsystems above
// this one; they are attached by their registered class names, so a build
// without them still boots (and says so once).
void attachByName(engine::GameObject& object, const char* className) {
  if (!engine::registry().find(className)) {
    static std::vector<std::string> reported;
    for (const std::string& r : reported)
      if (r == className) return;
    reported.emplace_back(className);
    engine::log::warn(object.path(), std::string("start-up: no class ") + className + " in this build; skipped");
    return;
  }
  if (engine::Component* c = object.addComponent(className)) engine::callMethod(*c, "_Initialization");
}

}  // namespace

void Vostrel::startUp() {
  _ChangingScene = false;
  if (initializationLocal) return;
  initializationLocal = true;

  engine::GameObject& self = gameObject();
  self.addComponent<EventManager>()->_Initialization();
  self.addComponent<Translate>()->_Initialization();
  self.addComponent<VostrelTranslateConts>()->_Initialization();
  self.addComponent<PrefabS>()->_Initialization();
  attachByName(self, "SetupTrader");
  attachByName(self, "DetectModelsSteps");

  SetupAchivments::Initializate();
  if (initialization) return;

  _BackPack.clear();
  _SkinDictionary.clear();
  _HatDictionary.clear();
  _Pets.clear();
  _BotsOnScene.clear();
  _weaponsUpgrade.clear();
  // The save needs the interface table (the default player name) and the
  // achievements (progress merges into them), both ready above.
  LoadSaveClass::_LoadData();
  initialization = true;
}

namespace {

void missingUi(const char* operation) {
  engine::log::warn("Vostrel", std::string(operation) + ": no interface in this build; nothing shown");
}

}  // namespace

engine::GameObject* Vostrel::_Message(const std::string& _textTmp, float _timeTmp, const std::string& _path) {
  if (uiHooks.message) return uiHooks.message(_textTmp, _timeTmp, _path);
  missingUi("_Message");
  return nullptr;
}

engine::GameObject* Vostrel::_MessageGiftReward(const std::string& _textTmp, const std::string& _path) {
  if (uiHooks.messageGiftReward) return uiHooks.messageGiftReward(_textTmp, _path);
  missingUi("_MessageGiftReward");
  return nullptr;
}

void Vostrel::_MessageDialogLeft(const std::string& _textTmp, float _timeTmp) {
  if (uiHooks.messageDialogLeft) return uiHooks.messageDialogLeft(_textTmp, _timeTmp);
  missingUi("_MessageDialogLeft");
}

void Vostrel::_MessageDialogRight(const std::string& _textTmp, float _timeTmp) {
  if (uiHooks.messageDialogRight) return uiHooks.messageDialogRight(_textTmp, _timeTmp);
  missingUi("_MessageDialogRight");
}

engine::GameObject* Vostrel::_CreateLoading() {
  if (uiHooks.createLoading) return uiHooks.createLoading();
  missingUi("_CreateLoading");
  return nullptr;
}

void Vostrel::registerType(engine::ClassBuilder<Vostrel>& c) {
  c.field("initializationLocal", &Vostrel::initializationLocal);
}

void Vostrel::resetToProcessStart() {
  initialization = false;
  _Canvas.reset();
  _GameMode = "norm";
  _GamePause = false;
  _AutoShoot = false;
  _FPSController.reset();
  _Achivments.clear();
  _BackPack.clear();
  _Pets.clear();
  _SkinDictionary.clear();
  _HatDictionary.clear();
  _BotsOnScene.clear();
  _weaponsUpgrade.clear();
  _openedWindows.clear();
  _LevelPlayer = 0;
  _NamePlayer.clear();
  _Volume = 1.0f;
  _changeLevelUp = true;
  _Money = 0;
  _Lifes = 0;
  _LifesFull = 0;
  _Food = 100;
  _Water = 100;
  _StatePlayer = "normal";
  _Setup_FPS_show = 0;
  _Setup_Sensitivity = 1.0f;
  _Language.clear();
  _ChangingScene = false;
  _ClickUiTime = 0;
  _Device = "mobile";
}

}  // namespace game
