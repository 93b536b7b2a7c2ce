#pragma once
// The global game state and the per-scene start-up step.
//
// Every game-wide value is a static field of Vostrel, read and written
// directly by every subsystem. A Vostrel behaviour sits on the object that
// carries the services of one scene; its start-up step (run on its first
// frame, and directly by the scene boot) attaches those services once per
// object and, once per process, builds the global lists and loads the save.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/records.h"

namespace game {

// Defined by the player and the bot base; held here only by weak handle.
class FPSController;
class Bots;

/// A per-scene service of a module above the core (the trader
/// configuration, the footstep table) that every start-up step attaches to
/// its object and initialises at once.
struct ISceneService {
  HL_INTERFACE(ISceneService)
  virtual ~ISceneService() = default;
  virtual void _Initialization() = 0;
};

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

  /// The services of the modules above the core, in the order the start-up
  /// step attaches them (after the template cache).
  enum class StartUpService { SetupTrader, DetectModelsSteps, Count };
  /// The module that owns T (a behaviour implementing ISceneService)
  /// provides it for `slot`, from its register function. A slot nobody
  /// provides is skipped (once said in the log).
  template <class T>
  static void provideStartUpService(StartUpService slot) {
    static_assert(std::is_base_of_v<ISceneService, T> && std::is_base_of_v<engine::Component, T>);
    startUpServices_[std::size_t(slot)] = [](engine::GameObject& o) -> ISceneService* { return o.addComponent<T>(); };
  }

  // --- popups and the loading screen -----------------------------------
  // The interface module provides these (UiService, ui_service.h); until it
  // is in the build they log and create nothing.
  static engine::GameObject* _Message(const std::string& _textTmp, float _timeTmp, const std::string& _path);
  static engine::GameObject* _MessageGiftReward(const std::string& _textTmp, const std::string& _path);
  static void _MessageDialogLeft(const std::string& _textTmp, float _timeTmp);
  static void _MessageDialogRight(const std::string& _textTmp, float _timeTmp);
  static engine::GameObject* _CreateLoading();

  static void registerType(engine::ClassBuilder<Vostrel>& c);

 protected:
  void onStart() override { startUp(); }

 private:
  using ServiceFactory = ISceneService* (*)(engine::GameObject&);
  static std::array<ServiceFactory, std::size_t(StartUpService::Count)> startUpServices_;
};

/// How long a popup message (Vostrel::_Message) stays on screen, in seconds.
constexpr float kMessageSeconds = 2.f;
/// True when the game runs with touch controls (Vostrel::_Device "mobile").
inline bool isMobile() { return Vostrel::_Device == "mobile"; }

}  // namespace game
