#pragma once
// The global game state and the per-scene start-up step.
//
// Every game-wide value is a static field of Vostrel, read and written
// directly by every subsystem. A Vostrel behaviour sits on the object that
// carries the services of one scene; its start-up step (run on its first
// frame, and directly by the scene boot) attaches those services once per
// object and, once per process, builds the global lists and loads the save.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/records.h"

namespace game {

// Defined by the player and bot subsystems; held here only by weak handle.
class FPSController;
class Bots;

class Vostrel : public engine::Behaviour {
  HL_COMPONENT(Vostrel, engine::Behaviour)
 public:
  /// This object has already attached and initialised its per-scene services.
  bool initializationLocal = false;

  // --- the global state, in declaration order ---------------------------
  static bool initialization;  ///< the once-per-process part of start-up is done
  static engine::Ref<engine::GameObject> _Canvas;  ///< main canvas of the scene
  static std::string _GameMode;                    ///< a GameModeStates value
  static bool _GamePause;
  static bool _AutoShoot;  ///< automatic-fire preference; persisted
  static engine::Ref<FPSController> _FPSController;
  static std::vector<std::shared_ptr<Achivments>> _Achivments;
  static std::vector<std::shared_ptr<BackPacks>> _BackPack;
  static std::vector<std::shared_ptr<PetClass>> _Pets;
  static std::vector<std::shared_ptr<SkinClasses>> _SkinDictionary;
  static std::vector<std::shared_ptr<HatClasses>> _HatDictionary;
  static std::vector<engine::Ref<Bots>> _BotsOnScene;
  static std::vector<std::shared_ptr<weaponUpgrade>> _weaponsUpgrade;
  static std::vector<engine::Ref<engine::GameObject>> _openedWindows;
  static std::int32_t _LevelPlayer;
  static std::string _NamePlayer;
  static float _Volume;  ///< master volume 0..1
  static bool _changeLevelUp;
  static std::int32_t _Money;
  static std::int32_t _Lifes;      ///< lives left in this game
  static std::int32_t _LifesFull;  ///< health of the current life, full at 100
  static std::int32_t _Food;
  static std::int32_t _Water;
  static std::string _StatePlayer;  ///< a StatePlayerConst value
  static std::int32_t _Setup_FPS_show;
  static float _Setup_Sensitivity;
  static std::string _Language;  ///< chosen language; "" means the device's
  static bool _ChangingScene;
  static float _ClickUiTime;  ///< engine time of the last in-game button press
  static std::string _Device;  ///< "mobile" selects touch controls

  /// The start-up step: attaches the scene's services once per object (event
  /// bus, story table, interface table, template cache, trader
  /// configuration, footstep table, in this order), builds the achievements
  /// once per process, and once per process creates the lists and loads the
  /// save store.
  void startUp();

  // --- popups and the loading screen -----------------------------------
  // The interface subsystem provides these; until it has installed its
  // functions (uiHooks) they log and create nothing.
  struct UiHooks {
    std::function<engine::GameObject*(const std::string& text, float seconds, const std::string& iconPath)> message;
    std::function<engine::GameObject*(const std::string& text, const std::string& iconPath)> messageGiftReward;
    std::function<void(const std::string& text, float seconds)> messageDialogLeft;
    std::function<void(const std::string& text, float seconds)> messageDialogRight;
    std::function<engine::GameObject*()> createLoading;
  };
  static UiHooks uiHooks;

  static engine::GameObject* _Message(const std::string& _textTmp, float _timeTmp, const std::string& _path);
  static engine::GameObject* _MessageGiftReward(const std::string& _textTmp, const std::string& _path);
  static void _MessageDialogLeft(const std::string& _textTmp, float _timeTmp);
  static void _MessageDialogRight(const std::string& _textTmp, float _timeTmp);
  static engine::GameObject* _CreateLoading();

  static void registerType(engine::ClassBuilder<Vostrel>& c);

  /// Puts every static field back to its value at process start (the game
  /// never does; tests start each case from a fresh process state).
  static void resetToProcessStart();

 protected:
  void onStart() override { startUp(); }
};

}  // namespace game
